#pragma once

#include "runtime/value.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace runtime {

// The client object of a connection: the methods a server may call on it by name, each with
// the bounds of its argument count. A call within the bounds runs the method with the arguments
// as they came (the method supplies defaults for optional ones left off) and its return value
// is the call's result. A call outside the bounds is refused before the method runs, as the
// runtime refuses a function call with too few or too many arguments.
class NetClient {
public:
    using Method = std::function<Value(const QList<Value>& arguments)>;

    // Adds or replaces the method `name`; `maxArguments` -1 means without upper bound.
    void addMethod(const QString& name, int minArguments, int maxArguments, Method method);
    bool hasMethod(const QString& name) const { return m_methods.contains(name); }

    struct Outcome {
        enum class Kind { Called, NoSuchMethod, TooFewArguments, TooManyArguments };
        Kind kind = Kind::NoSuchMethod;
        Value result; // the method's return value when called
        bool called() const { return kind == Kind::Called; }
    };
    Outcome invoke(const QString& name, const QList<Value>& arguments) const;

private:
    struct Entry {
        int minArguments = 0;
        int maxArguments = -1;
        Method method;
    };
    QHash<QString, Entry> m_methods;
};

} // namespace runtime
