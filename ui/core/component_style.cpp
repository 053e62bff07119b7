// Component: own styles, style lookup with its cache, style names and the notices of a change.
#include "ui/core/component.h"

#include "ui/style/style_manager.h"
#include "ui/style/style_values.h"

#include <QEvent>

using namespace Qt::StringLiterals;

namespace ui {

void Component::setStyle(const QString& name, const QVariant& value) {
    m_styles.insert(name, value);
    StyleManager::bumpGeneration();
    notifyStyleChange(name, StyleManager::isInheriting(name));
}

void Component::clearStyle(const QString& name) {
    if (!m_styles.remove(name))
        return;
    StyleManager::bumpGeneration();
    notifyStyleChange(name, StyleManager::isInheriting(name));
}

QVariant Component::getStyle(const QString& name) const {
    const quint64 generation = StyleManager::generation();
    if (m_styleCacheGeneration != generation) {
        m_styleCache.clear();
        m_styleCacheGeneration = generation;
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

void Component::setStyleName(const QString& names) {
    m_styleNames = names.split(u' ', Qt::SkipEmptyParts);
    StyleManager::bumpGeneration();
    notifyStyleChange(QString(), true);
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

void Component::styleChanged(const QString&) {
    invalidateSize();
    invalidateDisplayList();
}

bool Component::event(QEvent* event) {
    // A new parent brings other inherited values and may make other style rules match.
    if (event->type() == QEvent::ParentChange) {
        StyleManager::bumpGeneration();
        notifyStyleChange(QString(), true);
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
