#include "runtime/amf/amf_externals.h"

#include "runtime/amf/amf3.h"

namespace runtime::amf {

using namespace Qt::StringLiterals;

namespace {

// Collections and the proxy write one value: the source array, or the proxied object.
const QStringList& wrapperClasses() {
    static const QStringList names{u"flex.messaging.io.ArrayCollection"_s,
                                   u"flex.messaging.io.ArrayList"_s,
                                   u"flex.messaging.io.ObjectProxy"_s};
    return names;
}

// The small-message forms of the messaging classes and the message class each stands for.
struct SmallMessage {
    QString alias;
    QString messageClass;
};
const QList<SmallMessage>& smallMessages() {
    static const QList<SmallMessage> forms{
        {u"DSK"_s, u"flex.messaging.messages.AcknowledgeMessage"_s},
        {u"DSA"_s, u"flex.messaging.messages.AsyncMessage"_s},
        {u"DSC"_s, u"flex.messaging.messages.CommandMessage"_s},
    };
    return forms;
}

// A run of flag bytes: each byte's high bit says another byte follows.
QList<quint8> readFlags(ByteReader& in) {
    QList<quint8> flags;
    while (!in.failed()) {
        const quint8 byte = in.u8("message flags");
        flags.append(byte);
        if (!(byte & 0x80))
            break;
    }
    return flags;
}

// A 16-byte message id in its text form, e.g. "0A1B2C3D-...".
Value uidText(const Value& bytes) {
    const auto data = bytes.byteArray();
    if (!data || data->size() != 16)
        return Value::null();
    const QString hex = QString::fromLatin1(data->toHex().toUpper());
    return hex.mid(0, 8) + u'-' + hex.mid(8, 4) + u'-' + hex.mid(12, 4) + u'-' + hex.mid(16, 4) +
           u'-' + hex.mid(20, 12);
}

// Reads one level of a message's flagged fields: `names[i][bit]` is the member that the bit of
// flag byte i brings. Bits 0 to 5 beyond the known ones carry values of later versions, which
// are read and dropped; bit 6 carries a value only where it is known, bit 7 continues the flags.
void readFlaggedFields(Amf3Reader& in, ObjectData& object, const QList<QStringList>& names) {
    const QList<quint8> flags = readFlags(in.input());
    for (qsizetype i = 0; i < flags.size() && !in.input().failed(); ++i) {
        const QStringList known = i < names.size() ? names[i] : QStringList();
        for (int bit = 0; bit < 7; ++bit) {
            if (!(flags[i] & (1 << bit)) || (bit == 6 && known.size() < 7))
                continue;
            const Value v = in.read();
            if (bit < known.size())
                object.set(known[bit], v);
        }
    }
}

void readSmallMessage(Amf3Reader& in, const QString& alias, ObjectData& object) {
    // The common fields of every message, then those of asynchronous messages.
    readFlaggedFields(in, object,
                      {{u"body"_s, u"clientId"_s, u"destination"_s, u"headers"_s, u"messageId"_s,
                        u"timestamp"_s, u"timeToLive"_s},
                       {u"clientIdBytes"_s, u"messageIdBytes"_s}});
    readFlaggedFields(in, object, {{u"correlationId"_s, u"correlationIdBytes"_s}});
    if (alias == u"DSC")
        readFlaggedFields(in, object, {{u"operation"_s}});
    else if (alias == u"DSK")
        readFlaggedFields(in, object, {});
    // Ids sent as bytes replace their text form, as the messaging classes do.
    for (const auto& [bytesName, textName] : {std::pair{u"clientIdBytes"_s, u"clientId"_s},
                                              {u"messageIdBytes"_s, u"messageId"_s},
                                              {u"correlationIdBytes"_s, u"correlationId"_s}}) {
        if (const Value* raw = object.find(bytesName)) {
            const Value text = uidText(*raw);
            const QString& name =
                bytesName; // by name: clang 14 cannot capture a structured binding
            object.members.removeIf([&name](const Member& m) { return m.first == name; });
            object.set(textName, text);
        }
    }
}

} // namespace

bool isKnownExternal(const QString& className) {
    if (wrapperClasses().contains(className))
        return true;
    for (const SmallMessage& form : smallMessages())
        if (form.alias == className)
            return true;
    return false;
}

void readExternal(Amf3Reader& in, const QString& className, ObjectData& object) {
    if (wrapperClasses().contains(className)) {
        object.externalizable = true;
        object.external = in.read();
        return;
    }
    for (const SmallMessage& form : smallMessages()) {
        if (form.alias == className) {
            object.className = form.messageClass;
            readSmallMessage(in, className, object);
            return;
        }
    }
    in.input().fail(u"AMF3: unknown externalizable class "_s + className);
}

void writeExternal(Amf3Writer& out, const ObjectData& object) {
    if (wrapperClasses().contains(object.className))
        out.write(object.external);
    else
        out.fail(u"AMF3: cannot write externalizable class "_s + object.className);
}

} // namespace runtime::amf
