// What became of the viewer's paid-show actions and what the media server says of the sign-in
// to the room and of the host's shows (Handler_MSG_PAY): notices and pay prompts, the banner
// under the video, the message over it, the host's photo, the busy overlay, grey lines in the
// chat list and the view state. The handler raises nothing itself; the viewer's choices in the
// dialogs it opens travel on as the dialogs' commands.
#include "views/room/FMS_CHAT_FRAM.h"

#include "comps/Comp.h"
#include "model/FmsModel.h"
#include "model/Model.h"
#include "model/UserModel.h"
#include "runtime/value.h"

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;

namespace views {

namespace {

// A value joined into a text: numbers as the script writes them, nothing for a missing one.
QString joined(const Value& value) {
    return value.isNullOrUndefined() ? u""_s : value.toScriptString();
}

QString joined(double number) {
    return Value(number).toScriptString();
}

// The number of a "MSG_PAY_nnn" key; 0 for any other text.
int payKeyNumber(const QString& type) {
    static const QString prefix = u"MSG_PAY_"_s;
    return type.startsWith(prefix) ? QStringView(type).mid(prefix.size()).toInt() : 0;
}

} // namespace

void FMS_CHAT_FRAM::Handler_MSG_PAY(runtime::Event& e) {
    const QString type = e.type();
    const Value value = Model::getValue(type);
    model::FmsModel& fms = *FMS_DATA;

    auto state = [this](const QString& name, const QString& message = u""_s) {
        SET_CURRENTSTATE(name, message);
    };
    auto notice = [this](const QString& text) { comps::Comp::ALERT1_MSG_OPEN(this, text, {}); };
    auto signInNotice = [this](const QString& text) {
        // Signing in from the notice comes back to this host's room.
        Model::PUT = u"FMS_CHAT_FRAM"_s;
        Model::PUT_DATA = FMS_DATA->AID;
        comps::Comp::ALERT2_MSG_OPEN(this, text);
    };
    auto payPrompt = [this](const QString& text) { comps::Comp::ALERT_PAY_MSG_OPEN(this, text); };
    auto line = [this](const QString& text) { systemLine(Model::FMS, text); };
    auto bothWatchOneToMany = [&] { return Model::USER->VIEW == 2 && fms.VIEW == 2; };
    // The room reports a running show again with every paid minute. Right after the show's own
    // report that only brings the totals up to date; after any other room event, which may have
    // changed the screen, the report shows the show again.
    auto isPaidMinute = [this](const QString& show, const QString& key) {
        return m_runningShow == show && LAST_EVET == key;
    };

    switch (payKeyNumber(type)) {
    case 100:
        notice(AS_029.GET());
        break;
    case 101:
        state(u"DEFAULT"_s);
        payPrompt(AS_030.GET());
        break;
    case 102:
        state(u"DEFAULT"_s);
        payPrompt(AS_031.GET());
        break;
    case 103:
        notice(AS_032.GET());
        state(u"PAY3"_s);
        break;
    case 104:
        state(u"INIT"_s, AS_033.GET());
        notice(AS_034.GET());
        break;
    case 105:
        state(u"INIT"_s, AS_035.GET());
        notice(AS_036.GET());
        break;
    case 106:
        state(u"INIT"_s, AS_037.GET());
        notice(AS_038.GET());
        break;
    case 110:
        signInNotice(AS_039.GET());
        break;
    case 111:
        signInNotice(AS_040.GET());
        break;
    case 113:
        notice(AS_041A.GET() + MOOD2_TITLE_DEFAULT + AS_041B.GET());
        break;
    case 114:
        notice(AS_042A.GET() + MOOD2_TITLE_DEFAULT + AS_042B.GET());
        break;
    case 120:
        line(AS_043.GET());
        TOP_MSG_SHOW(AS_044.GET());
        break;
    case 121: {
        const QString host = joined(value);
        line(AS_045A.GET() + host + AS_045B.GET());
        TOP_MSG_SHOW(AS_046A.GET() + host + AS_046B.GET());
        state(u"INIT"_s, AS_047A.GET() + host + AS_047B.GET());
        break;
    }
    case 122:
        TOP_MSG_SHOW(AS_048.GET());
        break;
    case 123:
        TOP_MSG_SHOW(AS_049.GET());
        break;
    case 124:
        TOP_MSG_SHOW(AS_050.GET());
        break;
    case 125:
        notice(AS_051.GET());
        break;
    case 126:
        TOP_MSG_SHOW(AS_052.GET());
        break;
    case 127:
        notice(AS_053.GET());
        break;
    case 128:
        notice(AS_054.GET());
        break;
    // The room's own connection id, whatever the key carries.
    case 129:
        notice(AS_055A.GET() + fms.CONNECT_ID + AS_055B.GET());
        break;
    case 130:
        notice(AS_056A.GET() + fms.CONNECT_ID + AS_056B.GET());
        break;
    case 131:
        notice(AS_057A.GET() + joined(value) + AS_057B.GET());
        break;
    case 138:
        VIDEO1_MSG_CLOSE();
        VIDEO_PHOTO_OPEN();
        TOP_MSG_SHOW(AS_058.GET());
        state(u"DEFAULT"_s);
        break;
    case 142:
        VIDEO1_MSG_CLOSE();
        VIDEO_PHOTO_CLOSE();
        TOP_MSG_SHOW(AS_060.GET());
        state(u"DEFAULT"_s);
        break;
    case 143:
        // The room repeats it while the free video runs: shown once per run.
        if (LAST_EVET == Model::MSG_PAY_143)
            break;
        VIDEO1_MSG_CLOSE();
        VIDEO_PHOTO_CLOSE();
        TOP_MSG_SHOW(AS_061.GET());
        state(u"DEFAULT"_s);
        break;
    case 146:
        TOP_MSG_SHOW(u"["_s + fms.NAME + AS_065A.GET() + joined(value) + AS_065B.GET());
        LOADING_CLOSE();
        state(u"DEFAULT"_s);
        break;
    case 147:
        TOP_MSG_SHOW(AS_066.GET());
        LOADING_OPEN(AS_067.GET());
        state(u"PAY2_CHECK"_s);
        break;
    case 148:
        TOP_MSG_SHOW(AS_068.GET());
        state(u"PAY2"_s);
        LOADING_CLOSE();
        break;
    case 149:
        if (isPaidMinute(u"PAY2"_s, Model::MSG_PAY_149)) {
            state(u"PAY2"_s); // the new totals
            break;
        }
        VIDEO_PHOTO_CLOSE();
        if (bothWatchOneToMany())
            VIDEO1_MSG_CLOSE();
        TOP_MSG_SHOW(AS_069.GET());
        state(u"PAY2"_s);
        m_runningShow = u"PAY2"_s;
        break;
    case 151:
        TOP_MSG_SHOW(AS_071A.GET() + fms.NAME + AS_071B.GET() + MOOD2_TITLE_DEFAULT +
                     AS_071C.GET() + joined(fms.ALERT_STAT_TIME) + AS_071D.GET());
        break;
    case 152:
        if (LAST_EVET == Model::MSG_PAY_152)
            break;
        VIDEO_PHOTO_OPEN();
        VIDEO1_MSG_SHOW(AS_072.GET());
        TOP_MSG_SHOW(AS_073.GET());
        break;
    case 155:
        LOADING_OPEN(AS_074.GET());
        break;
    case 156:
        state(u"PAY3"_s);
        LOADING_CLOSE();
        break;
    case 157:
        if (isPaidMinute(u"PAY3"_s, Model::MSG_PAY_157)) {
            state(u"PAY3"_s); // the new totals
            break;
        }
        VIDEO_PHOTO_CLOSE();
        if (bothWatchOneToMany())
            VIDEO1_MSG_CLOSE();
        TOP_MSG_SHOW(AS_075.GET());
        state(u"PAY3"_s);
        m_runningShow = u"PAY3"_s;
        break;
    case 159:
        VIDEO_PHOTO_OPEN();
        TOP_MSG_SHOW(AS_077.GET());
        VIDEO1_MSG_SHOW(AS_078.GET());
        state(u"DEFAULT_BUSY"_s);
        break;
    case 163:
        state(u"DEFAULT"_s);
        TOP_MSG_SHOW(AS_080.GET());
        LOADING_CLOSE();
        break;
    case 164:
        TOP_MSG_SHOW(AS_081.GET());
        break;
    case 165:
        comps::Comp::ALERT_FMS_MSG_OPEN(this, AS_082A.GET() + fms.NAME + AS_082B.GET());
        break;
    default:
        break;
    }
    LAST_EVET = type;
}

} // namespace views
