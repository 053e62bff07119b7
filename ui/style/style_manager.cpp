/*
 * Stores the style sheet's rules and finds the one that gives a component a named style. setStyles
 * parses a selector and files its styles under a normalised key, merging them into an earlier
 * declaration with the same key; "global" is kept apart. lookupRules takes the declarations that
 * set the style from an index by name, tests each against the component and its ancestors, and
 * keeps the strongest. Every change of the rules ends in changed(), which drops the index, moves
 * the generation and, unless quiet, notifies the existing components.
 */
#include "ui/style/style_manager.h"

#include "ui/core/component.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSet>

using namespace Qt::StringLiterals;

namespace ui {

namespace {

const QString kGlobal = u"global"_s;

// The styles a component takes from its ancestors when it has none of its own.
const QSet<QString>& inheritingStyles() {
    static const QSet<QString> names = {u"color"_s,
                                        u"fontFamily"_s,
                                        u"fontSize"_s,
                                        u"fontWeight"_s,
                                        u"fontStyle"_s,
                                        u"textAlign"_s,
                                        u"textDecoration"_s,
                                        u"lineThrough"_s,
                                        u"lineHeight"_s,
                                        u"letterSpacing"_s,
                                        u"chromeColor"_s,
                                        u"symbolColor"_s,
                                        u"focusColor"_s,
                                        u"interactionMode"_s,
                                        u"contentBackgroundColor"_s,
                                        u"contentBackgroundAlpha"_s,
                                        u"downColor"_s,
                                        u"selectionColor"_s,
                                        u"alternatingItemColors"_s,
                                        u"rollOverColor"_s,
                                        u"locale"_s,
                                        u"direction"_s,
                                        u"textShadowColor"_s,
                                        u"textShadowAlpha"_s};
    return names;
}

} // namespace

StyleManager& StyleManager::instance() {
    static StyleManager manager;
    return manager;
}

StyleManager::StyleManager() {
    // Nothing can use the styles before the manager exists: install without notifying.
    m_quiet = true;
    // The manager passes itself because instance() is still initialising its static here and must
    // not be entered again.
    installTheme(*this);
    m_quiet = false;
}

bool StyleManager::isInheriting(const QString& styleName) {
    return inheritingStyles().contains(styleName);
}

// Gives the chain from the outermost ancestor to the component itself, with its specificity and
// key. "spark.components.Button:up" becomes the key "Button:up" with specificity 1 + 10 = 11;
// "ActionBar .titleDisplay" also weighs 11, 1 for the type and 10 for the style name.
StyleManager::Selector StyleManager::parse(const QString& text) {
    Selector selector;
    static const QRegularExpression blanks(u"\\s+"_s);
    const QStringList parts = text.trimmed().split(blanks, Qt::SkipEmptyParts);
    QStringList keyParts;
    for (const QString& part : parts) {
        SimpleSelector simple;
        QString rest = part;
        const qsizetype colon = rest.indexOf(u':');
        if (colon >= 0) {
            simple.pseudo = rest.mid(colon + 1);
            rest = rest.left(colon);
        }
        QStringList pieces = rest.split(u'.');
        // "spark.components.Button.CLASS" cannot be told apart from a package; a type is
        // written either alone or with its package, classes follow a type-less "." form or a
        // capitalised type, as in the client's style sheet.
        QString type;
        QStringList classes;
        if (rest.startsWith(u'.')) {
            classes = pieces.mid(1);
        } else {
            // The last capitalised piece is the type; pieces after it are style names.
            int typeIndex = int(pieces.size()) - 1;
            // The search stops at the first capitalised piece, so "spark.components.Button.BIG"
            // has the type Button and the style name BIG. With no capitalised piece, the last
            // piece is the type.
            for (int i = 0; i < pieces.size(); ++i) {
                if (!pieces[i].isEmpty() && pieces[i].front().isUpper()) {
                    typeIndex = i;
                    break;
                }
            }
            type = pieces.value(typeIndex);
            classes = pieces.mid(typeIndex + 1);
        }
        // "*" is kept as an empty type, which matches any component and adds nothing to the
        // specificity.
        if (type == u"*"_s)
            type.clear();
        simple.type = type;
        simple.classes = classes;
        selector.specificity += (simple.type.isEmpty() ? 0 : 1) + 10 * int(classes.size()) +
                                (simple.pseudo.isEmpty() ? 0 : 10);
        // Built from the parsed parts and not from the text, so different spellings of one
        // selector share a declaration. Style names keep their written order: ".a.b" and ".b.a"
        // are two keys.
        QString key = simple.type;
        for (const QString& c : classes)
            key += u'.' + c;
        if (!simple.pseudo.isEmpty())
            key += u':' + simple.pseudo;
        keyParts << key;
        selector.chain.push_back(std::move(simple));
    }
    selector.key = keyParts.join(u' ');
    return selector;
}

// The pointer leads into the vector, so it holds only until a declaration is added or the rules
// are cleared.
StyleManager::Declaration* StyleManager::find(const QString& key) {
    for (Declaration& d : m_declarations) {
        if (d.selector.key == key)
            return &d;
    }
    return nullptr;
}

const StyleManager::Declaration* StyleManager::find(const QString& key) const {
    return const_cast<StyleManager*>(this)->find(key);
}

void StyleManager::setStyles(const QString& selector, const StyleMap& styles) {
    if (selector.trimmed() == kGlobal) {
        m_global.insert(styles);
        changed();
        return;
    }
    Selector parsed = parse(selector);
    if (Declaration* existing = find(parsed.key)) {
        // New values replace old ones of the same name. The declaration keeps its first order, so
        // styles merged in later gain no advantage in a tie.
        existing->styles.insert(styles);
    } else {
        m_declarations.push_back({std::move(parsed), styles, m_nextOrder++});
    }
    changed();
}

bool StyleManager::declareIfAbsent(const QString& selector, const StyleMap& styles) {
    // The test is for the selector as a whole: if it holds even one style, none of the given ones
    // is added.
    if (hasSelector(selector))
        return false;
    setStyles(selector, styles);
    return true;
}

bool StyleManager::hasSelector(const QString& selector) const {
    if (selector.trimmed() == kGlobal)
        return !m_global.isEmpty();
    const Declaration* d = find(parse(selector).key);
    return d && !d->styles.isEmpty();
}

StyleMap StyleManager::styles(const QString& selector) const {
    if (selector.trimmed() == kGlobal)
        return m_global;
    const Declaration* d = find(parse(selector).key);
    return d ? d->styles : StyleMap();
}

void StyleManager::resetToTheme() {
    m_declarations.clear();
    m_global.clear();
    m_nextOrder = 0;
    // The index still holds positions in the cleared vector; the first setStyles in here drops it
    // before any component is notified.
    installTheme(*this);
    changed();
}

bool StyleManager::matches(const SimpleSelector& s, const Component& c) {
    if (!s.type.isEmpty() && !c.typeNames().contains(s.type))
        return false;
    for (const QString& cls : s.classes) {
        if (!c.styleNames().contains(cls))
            return false;
    }
    return s.pseudo.isEmpty() || s.pseudo == c.pseudoState();
}

bool StyleManager::matches(const Selector& s, const Component& c, int* typeRank) {
    // The last part must match the component itself; only the parts before it are sought among the
    // ancestors.
    if (s.chain.empty() || !matches(s.chain.back(), c))
        return false;
    // Each earlier part must match an ancestor, nearer parts nearer.
    const Component* ancestor = c.parentComponent();
    // Each part takes the nearest ancestor that matches, and the search goes on above it, so one
    // ancestor never serves two parts. Taking the nearest leaves the most ancestors for the
    // remaining parts, so no possible match is missed.
    for (auto it = s.chain.rbegin() + 1; it != s.chain.rend(); ++it) {
        while (ancestor && !matches(*it, *ancestor))
            ancestor = ancestor->parentComponent();
        if (!ancestor)
            return false;
        ancestor = ancestor->parentComponent();
    }
    // The earlier the type stands in typeNames, the higher the rank: of three names the first
    // gives 3 and the last 1. A selector without a type gives 0.
    const QString& type = s.chain.back().type;
    *typeRank = type.isEmpty() ? 0 : int(c.typeNames().size() - c.typeNames().indexOf(type));
    return true;
}

// Writes to value only when a rule matches; on false the caller's variable is untouched.
bool StyleManager::lookupRules(const Component& component, const QString& name,
                               QVariant* value) const {
    const std::vector<std::size_t>* candidates = declaring(name);
    if (!candidates)
        return false;
    const Declaration* best = nullptr;
    int bestRank = 0;
    for (const std::size_t index : *candidates) {
        const Declaration& d = m_declarations[index];
        int rank = 0;
        if (!matches(d.selector, component, &rank))
            continue;
        // Specificity decides first, then type rank, then order. For a button in an actionGroup,
        // ".actionGroup Button" weighs 11 and beats "Button" with 1, whichever was declared first.
        if (!best || d.selector.specificity > best->selector.specificity ||
            (d.selector.specificity == best->selector.specificity &&
             (rank > bestRank || (rank == bestRank && d.order > best->order)))) {
            best = &d;
            bestRank = rank;
        }
    }
    if (!best)
        return false;
    *value = best->styles.value(name);
    return true;
}

const std::vector<std::size_t>* StyleManager::declaring(const QString& name) const {
    // Rebuilt by the first lookup after a change, so a run of setStyles calls without lookups
    // between them costs one rebuild. The result points into the index and holds until the next
    // rebuild.
    if (!m_declaringValid) {
        m_declaring.clear();
        for (std::size_t i = 0; i < m_declarations.size(); ++i) {
            for (auto it = m_declarations[i].styles.cbegin(); it != m_declarations[i].styles.cend();
                 ++it)
                m_declaring[it.key()].push_back(i);
        }
        m_declaringValid = true;
    }
    const auto it = m_declaring.constFind(name);
    return it == m_declaring.cend() ? nullptr : &*it;
}

QVariant StyleManager::globalStyle(const QString& name) const {
    return m_global.value(name);
}

void StyleManager::changed() {
    // The index and the generation come before the notices, since a notified component may resolve
    // its styles at once.
    m_declaringValid = false;
    bumpGeneration();
    // The cast also gives null for a plain QCoreApplication, which has no widgets to notify.
    if (m_quiet || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    const auto widgets = QApplication::allWidgets();
    for (QWidget* w : widgets) {
        if (auto* c = qobject_cast<Component*>(w))
            c->notifyStyleChange(QString(), false);
    }
}

} // namespace ui
