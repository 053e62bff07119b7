#include "tests/support/amf_vectors.h"

#include "tests/support/json_value.h"

#include <QFile>

#include <limits>

namespace testing_support {

using namespace Qt::StringLiterals;
using runtime::Value;

namespace {

QByteArray hexBytes(const Value& text) {
    return QByteArray::fromHex(text.string().toLatin1());
}

double taggedNumber(const Value& v) {
    if (v.isNumber())
        return v.number();
    const QString text = v.string();
    if (text == u"NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (text == u"Infinity")
        return std::numeric_limits<double>::infinity();
    return -std::numeric_limits<double>::infinity(); // "-Infinity"
}

AmfVectors load() {
    AmfVectors vectors;
    QFile file(QStringLiteral(ZOVANTE_FIXTURE_DIR "/amf-vectors.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        vectors.error = u"cannot open "_s + file.fileName();
        return vectors;
    }
    const Value root = parseJson(QString::fromUtf8(file.readAll()), &vectors.error);
    if (!vectors.error.isNull())
        return vectors;
    for (const QString& group : {u"amf0"_s, u"amf3"_s, u"amf3_decode_only"_s}) {
        const Value list = root[group];
        for (qsizetype i = 0; i < list.length(); ++i) {
            const Value entry = list.at(i);
            const bool amf0 = group == u"amf0" || entry["encoding"].string() == u"amf0";
            vectors.values.append(
                {group, entry["name"].string(),
                 amf0 ? runtime::amf::Encoding::Amf0 : runtime::amf::Encoding::Amf3,
                 hexBytes(entry["hex"]), fromTagged(entry["value"]),
                 entry["use"].string() == u"both"});
        }
    }
    const Value remoting = root["remoting"];
    for (qsizetype i = 0; i < remoting.length(); ++i) {
        const Value entry = remoting.at(i);
        RemotingVector v;
        v.name = entry["name"].string();
        v.request = entry["kind"].string() == u"request";
        v.target = entry["target"].string();
        v.response = entry["response"].string();
        const Value args = entry["args"];
        for (qsizetype a = 0; a < args.length(); ++a)
            v.arguments.append(fromTagged(args.at(a)));
        v.result = entry["result"].string();
        v.value = fromTagged(entry["value"]);
        v.bytes = hexBytes(entry["hex"]);
        vectors.remoting.append(v);
    }
    return vectors;
}

} // namespace

const AmfVectors& amfVectors() {
    static const AmfVectors vectors = load();
    return vectors;
}

const AmfValueVector* findAmfVector(const QString& group, const QString& name) {
    for (const AmfValueVector& v : amfVectors().values)
        if (v.group == group && v.name == name)
            return &v;
    return nullptr;
}

Value fromTagged(const Value& json) {
    if (!json.isObject())
        return json; // strings and booleans stand for themselves
    const QString tag = json["t"].string();
    if (tag == u"undefined")
        return Value::undefined();
    if (tag == u"null")
        return Value::null();
    if (tag == u"number")
        return taggedNumber(json["v"]);
    if (tag == u"date")
        return Value::date(json["ms"].number());
    if (tag == u"bytes")
        return Value::bytes(hexBytes(json["hex"]));
    if (tag == u"array") {
        Value array = Value::array();
        const Value dense = json["dense"];
        for (qsizetype i = 0; i < dense.length(); ++i)
            array.append(fromTagged(dense.at(i)));
        if (const auto assoc = json["assoc"].objectData())
            for (const runtime::Member& m : assoc->members)
                array.set(m.first, fromTagged(m.second));
        return array;
    }
    if (tag == u"object") {
        Value object = Value::object(json["class"].string());
        if (json.hasMember(u"external"_s)) {
            object.objectData()->externalizable = true;
            object.objectData()->external = fromTagged(json["external"]);
        } else if (const auto members = json["members"].objectData()) {
            for (const runtime::Member& m : members->members)
                object.set(m.first, fromTagged(m.second));
        }
        return object;
    }
    return json;
}

} // namespace testing_support
