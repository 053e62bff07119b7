// Component: own styles, style lookup with its cache, style names and the notices of a change.
#include "ui/core/component.h"

#include "ui/style/style_manager.h"
#include "ui/style/style_values.h"

#include <QEvent>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ui {

// An own style reaches this component, and its subtree when it is inherited.
void Component::setStyle(const QString& name, const QVariant& value) {
    m_styles.insert(name, value);
    notifyStyleChange(name, StyleManager::isInheriting(name), StyleManager::nextStamp());
}

void Component::clearStyle(const QString& name) {
    if (!m_styles.remove(name))
        return;
    notifyStyleChange(name, StyleManager::isInheriting(name), StyleManager::nextStamp());
}

quint64 Component::styleVersion() const {
    return std::max(StyleManager::generation(), m_styleStamp);
}

QVariant Component::getStyle(const QString& name) const {
    const quint64 version = styleVersion();
    if (m_styleCacheGeneration != version) {
        m_styleCache.clear();
        m_styleCacheGeneration = version;
    }
    auto it = m_styleCache.constFind(name);
    if (it != m_styleCache.constEnd())
        return *it;
    const QVariant value = resolveStyle(name);
    m_styleCache.insert(name, value);
    return value;
}

QVariant Component::resolveStyle(const QString& name) const {
    auto own = m_styles.constFind(name);
    if (own != m_styles.constEnd())
        return *own;
    const StyleManager& manager = StyleManager::instance();
    QVariant value;
    if (manager.lookupRules(*this, name, &value))
        return value;
    if (StyleManager::isInheriting(name)) {
        if (const Component* parent = parentComponent())
            return parent->getStyle(name);
    }
    return manager.globalStyle(name);
}

double Component::styleNumber(const QString& name, double fallback) const {
    return style::toNumber(getStyle(name), fallback);
}

std::optional<quint32> Component::styleColor(const QString& name) const {
    return style::toColor(getStyle(name));
}

QString Component::styleText(const QString& name) const {
    return style::toText(getStyle(name));
}

// Descendant selectors read the style names of ancestors: the whole subtree may match otherwise.
void Component::setStyleName(const QString& names) {
    m_styleNames = names.split(u' ', Qt::SkipEmptyParts);
    notifyStyleChange(QString(), true, StyleManager::nextStamp());
}

QStringList Component::typeNames() const {
    static QHash<const QMetaObject*, QStringList> cache;
    const QMetaObject* meta = metaObject();
    auto it = cache.constFind(meta);
    if (it != cache.constEnd())
        return *it;
    QStringList names;
    for (const QMetaObject* m = meta; m && m != &QWidget::staticMetaObject; m = m->superClass()) {
        QString name = QString::fromLatin1(m->className());
        const qsizetype colons = name.lastIndexOf(u"::"_s);
        if (colons >= 0)
            name = name.mid(colons + 2);
        names << name;
    }
    cache.insert(meta, names);
    return names;
}

void Component::notifyStyleChange(const QString& name, bool subtree) {
    styleChanged(name);
    if (!subtree)
        return;
    const auto children = findChildren<Component*>(Qt::FindDirectChildrenOnly);
    for (Component* child : children)
        child->notifyStyleChange(name, true);
}

// The same, for a change that only this component (and its subtree) can see: their resolved
// styles are stamped as out of date.
void Component::notifyStyleChange(const QString& name, bool subtree, quint64 stamp) {
    m_styleStamp = stamp;
    styleChanged(name);
    if (!subtree)
        return;
    const auto children = findChildren<Component*>(Qt::FindDirectChildrenOnly);
    for (Component* child : children)
        child->notifyStyleChange(name, true, stamp);
}

void Component::stylesMayMatchOtherwise() {
    stampStyles(StyleManager::nextStamp());
}

void Component::stampStyles(quint64 stamp) {
    m_styleStamp = stamp;
    const auto children = findChildren<Component*>(Qt::FindDirectChildrenOnly);
    for (Component* child : children)
        child->stampStyles(stamp);
}

void Component::styleChanged(const QString&) {
    invalidateSize();
    invalidateDisplayList();
}

bool Component::event(QEvent* event) {
    // A new parent brings other inherited values and may make other style rules match.
    if (event->type() == QEvent::ParentChange) {
        notifyStyleChange(QString(), true, StyleManager::nextStamp());
        // The widget's place was in the old parent: the new one's layout places it anew.
        m_geometryPending = true;
        m_geometryDeferred = false;
    }
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
        paintingTreeChanged(event->type());
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

} // namespace ui
