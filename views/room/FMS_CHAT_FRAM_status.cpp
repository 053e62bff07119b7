// The chat server's status in the room (CHAT_STAT): ready, refused lines, the viewer put out or
// named twice; and the room's video-status text (RETURN_VIDEO_STAT) that the host line over the
// video shows. Every refusal is shown twice: as a grey line that stays in the chat list and as a
// dialog the viewer closes.
#include "views/room/FMS_CHAT_FRAM.h"

#include "comps/Comp.h"
#include "model/FmsModel.h"
#include "model/Model.h"
#include "model/UserModel.h"
#include "runtime/value.h"

#include <QHash>

#include <cmath>

using namespace Qt::StringLiterals;
using model::Model;

namespace views {

namespace {

QString priceText(double price) {
    return runtime::Value(price).toScriptString();
}

} // namespace

QString FMS_CHAT_FRAM::CHAT_STAT(const std::shared_ptr<model::FmsModel>& fms, const QString& code) {
    if (code.isEmpty())
        return u"0"_s;
    auto notice = [this](const QString& text) { comps::Comp::ALERT1_MSG_OPEN(this, text, {}); };
    auto dialog = [this](const QString& text) { comps::Comp::ALERT_FMS_MSG_OPEN(this, text); };
    auto lineThenNotice = [&](const QString& text) {
        systemLine(fms, text);
        notice(text);
    };
    auto noticeThenLine = [&](const QString& text) {
        notice(text);
        systemLine(fms, text);
    };

    if (code == u"999") {
        SET_CURRENTSTATE(u"DEFAULT"_s, u""_s);
        systemLine(fms, AS_091.GET());
    } else if (code == u"111") {
        systemLine(fms, AS_092.GET());
        SET_CURRENTSTATE(u"DEFAULT"_s, u""_s);
        resize();
        comps::Comp::LOADING_CLOSE();
        // Paid entry chosen on the pay prompt: in the free video area the confirmation of the
        // one-to-many show opens by itself.
        if (Model::PAY_AUTO == u"1" && fms->PAY5 == 3) {
            SET_CURRENTSTATE(u"PAY2_CHECK"_s, u""_s);
            comps::Comp::ALERT_PAY2_CONFORM_MSG_OPEN(this, AS_093A.GET() + priceText(fms->PAY6) +
                                                               AS_093B.GET());
        }
    } else if (code == u"-101") {
        lineThenNotice(AS_094.GET());
    } else if (code == u"-406") {
        lineThenNotice(AS_095A.GET() + MOOD2_TITLE_DEFAULT + AS_095B.GET());
    } else if (code == u"-405") {
        lineThenNotice(AS_096A.GET() + MOOD2_TITLE_DEFAULT + AS_096B.GET());
    } else if (code == u"-4040") {
        lineThenNotice(AS_097.GET());
    } else if (code == u"-404") {
        lineThenNotice(AS_098A.GET() + MOOD1_TITLE_DEFAULT + AS_098B.GET());
    } else if (code == u"-403") {
        lineThenNotice(AS_099A.GET() + MOOD1_TITLE_DEFAULT + AS_099B.GET());
    } else if (code == u"-402") {
        noticeThenLine(AS_100.GET());
    } else if (code == u"-401") {
        noticeThenLine(AS_101.GET());
    } else if (code == u"-660") {
        noticeThenLine(AS_102.GET());
    } else if (code == u"-666") {
        dialog(AS_103.GET());
        systemLine(fms, AS_103.GET());
    } else if (code == u"-777" || code == u"-888") {
        // Put out of the room, or named twice: the room's connection ends, the view stays open
        // with the dialog until the viewer leaves.
        const QString text = code == u"-777" ? AS_104.GET() : AS_105.GET();
        dialog(text);
        systemLine(fms, text);
        Model::FMS->RESET();
    }
    return code;
}

QString FMS_CHAT_FRAM::RETURN_VIDEO_STAT() {
    const QString& kind = Model::USER->LTYPE;
    if (kind == u"A" || kind == u"AA")
        return u""_s;
    static const QHash<QString, const model::LANGModel*> texts = {
        {u"0"_s, &AS_113},    {u"200"_s, &AS_114}, {u"110"_s, &AS_115}, {u"112"_s, &AS_116},
        {u"113"_s, &AS_117},  {u"114"_s, &AS_118}, {u"115"_s, &AS_119}, {u"-204"_s, &AS_120},
        {u"-205"_s, &AS_121}, {u"116"_s, &AS_122}, {u"117"_s, &AS_123}, {u"-222"_s, &AS_125},
        {u"-233"_s, &AS_126},
    };
    const auto text = texts.constFind(FMS_DATA ? FMS_DATA->ALERT_STAT : QString());
    return text == texts.cend() ? u""_s : (*text)->GET();
}

void FMS_CHAT_FRAM::SET_VIDEO_TITLE() {
    static const model::LANGModel* const titles[] = {&AS_106, &AS_107, &AS_108, &AS_109,
                                                     &AS_110, &AS_111, &AS_112};
    const double kind = FMS_DATA ? FMS_DATA->PAY5 : 0;
    if (kind >= 0 && kind < std::size(titles) && kind == std::floor(kind))
        DEV(titles[std::size_t(kind)]->GET());
}

} // namespace views
