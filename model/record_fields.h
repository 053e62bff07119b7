#pragma once

#include "runtime/value.h"

#include <QString>

// How the records copy a field from a source object: the property of the same name, converted
// to the field's type. A missing property or null gives the null text, 0 for the integer
// types, NaN for doubles and null for arrays.
namespace model {

inline void takeField(QString& field, const runtime::Value& source, const QString& name) {
    field = source[name].asText();
}

inline void takeField(quint32& field, const runtime::Value& source, const QString& name) {
    field = source[name].toUint32();
}

inline void takeField(qint32& field, const runtime::Value& source, const QString& name) {
    field = source[name].toInt32();
}

inline void takeField(double& field, const runtime::Value& source, const QString& name) {
    field = source[name].asNumber();
}

// Arrays: the source's array itself (shared: a change through one record shows in the other);
// anything else is no array.
inline void takeField(runtime::Value& field, const runtime::Value& source, const QString& name) {
    const runtime::Value value = source[name];
    field = value.isArray() ? value : runtime::Value::null();
}

} // namespace model

// Copies the field named like the member, so the name in the source cannot drift from it.
#define ZOVANTE_TAKE_FIELD(source, FIELD) ::model::takeField(FIELD, source, QStringLiteral(#FIELD))
