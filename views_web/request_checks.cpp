#include "views_web/request_checks.h"

#include "model/Model.h"

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;

namespace views_web {

Value element(const Value& payload, int index) {
    if (!payload.isArray() || index >= payload.length())
        return Value::undefined();
    return payload.at(index);
}

std::optional<qsizetype> textLength(const Value& payload, int index) {
    const Value v = element(payload, index);
    if (!v.isString())
        return std::nullopt;
    return v.string().size();
}

namespace {

// A length test fails for a missing element or one without a length.
bool lengthWithin(const Value& payload, int index, qsizetype min, qsizetype max) {
    const auto length = textLength(payload, index);
    return length && *length >= min && *length <= max;
}

} // namespace

bool signInAccepted(const Value& pair) {
    return !pair.isNullOrUndefined() && lengthWithin(pair, 0, 2, 24) &&
           lengthWithin(pair, 1, 2, 34);
}

bool accountRequestAccepted(const QString& command, const Value& v) {
    if (v.isNullOrUndefined())
        return false;
    if (command == Model::CON_143) {
        // Display name 1 to 24 characters; sex index 1 or 0.
        const Value sex = element(v, 4);
        return lengthWithin(v, 3, 1, 24) &&
               (sex.looseEquals(Value(1)) || sex.looseEquals(Value(0)));
    }
    if (command == Model::CON_146) {
        // E-mail 6 to 100 characters; any phone text, the empty one included.
        return lengthWithin(v, 5, 6, 100) && textLength(v, 6).has_value();
    }
    if (command == Model::CON_109) {
        // An account of 1 to 24 characters, or any text in the password place (the recovery
        // form leaves it empty and sends the e-mail instead).
        return lengthWithin(v, 0, 1, 24) || textLength(v, 1).has_value();
    }
    if (command == Model::CON_118 || command == Model::CON_139) {
        // Account and (old) password 1 to 24 characters each; the new or repeated password is
        // the form's to check.
        return lengthWithin(v, 0, 1, 24) && lengthWithin(v, 1, 1, 24);
    }
    return false;
}

bool hasMemberActionCode(const Value& request, const QStringList& codes) {
    if (request.isNullOrUndefined())
        return false;
    const Value code = element(request, 3);
    for (const QString& c : codes) {
        if (code.looseEquals(Value(c)))
            return true;
    }
    return false;
}

const QStringList& reportCodes() {
    static const QStringList codes = {u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s,
                                      u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"10"_s};
    return codes;
}

const QStringList& giftCodes() {
    static const QStringList codes = {u"50"_s, u"100"_s, u"150"_s, u"200"_s, u"300"_s, u"500"_s};
    return codes;
}

} // namespace views_web
