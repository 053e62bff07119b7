#pragma once

#include "runtime/value.h"

#include <QString>

namespace model {

// One chat line: time, sender's sex and name, colour (six hex digits), text, addressee, the
// automatic-addressee flag, mood, music, sender's address, mood and sign words, room, host id,
// member id and the addressee's sex.
class SayModel : public runtime::HostObject {
public:
    // Every field empty; with a source object, every field is copied from it.
    explicit SayModel(const runtime::Value& source = runtime::Value::null());

    QString LTIME = QStringLiteral("");
    QString SEX = QStringLiteral("");
    QString NAME = QStringLiteral("");
    QString COLOR = QStringLiteral("");
    QString SAY = QStringLiteral("");
    QString TONAME = QStringLiteral("");
    QString AUTOTO = QStringLiteral("");
    QString MOOD = QStringLiteral("");
    QString MUSIC = QStringLiteral("");
    QString IP = QStringLiteral("");
    QString WORD_MOOD = QStringLiteral("");
    QString WORD_SIGN = QStringLiteral("");
    QString ROOM = QStringLiteral("");
    QString AID = QStringLiteral("");
    QString MID = QStringLiteral("");
    QString TSEX = QStringLiteral("");
};

} // namespace model
