#include "app/configuration.h"

#include "model/AppModel.h"
#include "model/UserModel.h"

using namespace Qt::StringLiterals;

namespace app {

void writeConfiguration(model::AppModel& app, model::UserModel& user, const QString& serviceBase,
                        const QString& photoBase) {
    const QString site = u"?FID="_s + kSiteNumber;
    app.VERSION = u"ZOVANTE"_s;
    user.FID = kSiteNumber;
    app.OS = u"ios"_s;
    app.OS_VER = u"2.4"_s;
    app.DEFAULT_VER = u"000053"_s;
    app.DEFAULT_VER_TITLE = u"v0.0.53"_s;
    app.WEB_URL = serviceBase + u"/"_s + site;
    app.PHP_URL = serviceBase;
    app.A_PH_URL = photoBase;
    app.PAY_URL = serviceBase + u"/APK/APP/pay.phtml"_s + site;
    app.RULE_URL = serviceBase + u"/APK/APP/rule.phtml"_s + site;
    app.DOC_URL = serviceBase + u"/APK/APP/app.phtml"_s + site;
}

} // namespace app
