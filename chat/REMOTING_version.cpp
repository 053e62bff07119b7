// The version check: is a newer client offered, and where.
#include "chat/REMOTING.h"
#include "chat/remoting_answers.h"
#include "chat/remoting_call.h"
#include "model/AppModel.h"
#include "model/Model.h"
#include "model/UserModel.h"

#include <cmath>

namespace chat {

using namespace Qt::StringLiterals;
using namespace answers;
using model::Model;
using runtime::Value;

namespace {

// DEFAULT_VER < APK_VER as the script compares them: texts by UTF-16 code units, a number (or
// a boolean) against the running version read as a number, never true when either is NaN.
bool isNewer(const QString& running, const Value& offered) {
    if (offered.isNumber() || offered.isBoolean() || offered.isDate()) {
        const double mine = Value(running).asNumber();
        const double theirs = offered.isDate() ? offered.dateMs() : offered.asNumber();
        return !std::isnan(mine) && !std::isnan(theirs) && mine < theirs;
    }
    return running < offered.toScriptString();
}

} // namespace

void REMOTING::VER() {
    DEV(u"VER"_s);
    if (!gatesOpen())
        return;
    CallRoads roads;
    roads.answer = [app = APP](const Value& answer) {
        const Value offered = answer[u"APK_VER"_s];
        if (!offered.toBoolean())
            return;
        if (isMalformedText(offered)) {
            raise(Model::ACT_272);
            return;
        }
        if (!isNewer(app->DEFAULT_VER, offered)) {
            raise(Model::ACT_270);
            return;
        }
        Value record = Value::object();
        for (const QString& field : {u"APK_VER"_s, u"APK_URL"_s, u"APK_VER_TITLE"_s, u"APK_MEMO"_s})
            record.set(field, answer[field]);
        raise(Model::ACT_271, record);
    };
    // Every failure of the version check is the one key ACT_272.
    roads.fault = [] { raise(Model::ACT_272); };
    roads.callFailed = roads.fault;
    roads.securityError = roads.fault;
    roads.setUpError = roads.fault;
    send({gateway(kAppGateway),
          kVersionService,
          {APP->DEFAULT_VER, USER->FID, APP->DEFAULT_LANG, APP->OS, APP->OS_VER}},
         std::move(roads));
}

} // namespace chat
