#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace ui {

class Component;

using StyleMap = QHash<QString, QVariant>;

// The style sheet: rules under selectors, matched against components.
//
// Selectors: "global"; a type ("Button", and "spark.components.Button" means the same: the
// package is dropped); a style name (".CALLOUT_BTN_SEX"); a type with style names and a
// pseudo-state ("ButtonBarButton:upAndSelected"); and descendant chains of these
// ("ActionBar Button"). A type matches the component's class and its base classes.
//
// A component's style resolves in this order: its own style; the matching rules, the most
// specific first (a type counts 1, a style name or pseudo-state 10, each part of a chain adds
// its own; on a tie the rule for the more derived type, then the later rule, wins); for an
// inheriting style the parent's value; the "global" rule.
class StyleManager {
public:
    static StyleManager& instance();

    // Adds rules under `selector`; a selector already declared keeps its other styles.
    void setStyles(const QString& selector, const StyleMap& styles);
    // Declares `styles` under `selector` only when the selector holds no rules yet (how
    // components install their defaults beneath an application's style sheet). Returns whether
    // it declared them.
    bool declareIfAbsent(const QString& selector, const StyleMap& styles);
    bool hasSelector(const QString& selector) const;
    StyleMap styles(const QString& selector) const;
    // Back to the theme alone (tests).
    void resetToTheme();

    static bool isInheriting(const QString& styleName);

    // Resolution steps used by Component::getStyle.
    bool lookupRules(const Component& component, const QString& name, QVariant* value) const;
    QVariant globalStyle(const QString& name) const;

    // Moves with every change of the rules, which can alter a resolved style anywhere. A change
    // that only a component and its subtree can see (own styles, style names, a new parent, a
    // pseudo-state) stamps just those components instead (Component::styleVersion), so building
    // a screen does not make every other component resolve its styles again.
    static quint64 generation() { return s_generation; }
    static void bumpGeneration() { s_generation = ++s_changes; }
    // A stamp later than every generation and stamp so far, for a component's own change.
    static quint64 nextStamp() { return ++s_changes; }

private:
    struct SimpleSelector {
        QString type;
        QStringList classes;
        QString pseudo;
    };
    struct Selector {
        std::vector<SimpleSelector> chain;
        int specificity = 0;
        QString key;
    };
    struct Declaration {
        Selector selector;
        StyleMap styles;
        int order = 0;
    };

    StyleManager();
    static Selector parse(const QString& text);
    static bool matches(const SimpleSelector& s, const Component& c);
    static bool matches(const Selector& s, const Component& c, int* typeRank);
    Declaration* find(const QString& key);
    const Declaration* find(const QString& key) const;
    void changed();

    // The declarations that set a style, by its name, in declaration order: a lookup weighs
    // those alone instead of every rule. Made again after every change of the rules.
    const std::vector<std::size_t>* declaring(const QString& name) const;

    std::vector<Declaration> m_declarations;
    mutable QHash<QString, std::vector<std::size_t>> m_declaring;
    mutable bool m_declaringValid = false;
    StyleMap m_global;
    int m_nextOrder = 0;
    bool m_quiet = false;
    inline static quint64 s_generation = 1;
    inline static quint64 s_changes = 1; // generations and stamps handed out so far
};

// Installs the theme's defaults: global text styles, chrome colour, corner radius and the
// components' default skins.
void installTheme(StyleManager& manager);

} // namespace ui
