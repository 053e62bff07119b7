#include "ui/text/user_input_limit.h"

namespace ui {

QString limitUserInput(const QString& text, const TextRestriction& restriction, int maxChars,
                       qsizetype keptLength) {
    QString t = restriction.filter(text);
    if (maxChars <= 0)
        return t;
    const qsizetype room = maxChars - keptLength;
    if (room <= 0)
        return {};
    if (t.size() > room) {
        t.truncate(room);
        if (!t.isEmpty() && t.back().isHighSurrogate())
            t.chop(1);
    }
    return t;
}

} // namespace ui
