/*
 * Holds what skins share: the host, the view state, the ordered content and the chrome tint.
 * Before attach, a state request is just remembered and styles read as invalid values; attach
 * loads the styles, finishes initialization and enters the state. After that, changes to content
 * or state ask the host for a new layout, and that pass stores the size and tint used in painting.
 * The helpers at the end build overrides that a state applies.
 */
#include "ui/skins/skin.h"

#include "ui/core/component.h"
#include "ui/style/style_values.h"

#include <QPainter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ui {

Skin::Skin() = default;
Skin::~Skin() = default;

// The host is set first because getStyle and relayout have nothing to work on without it. The
// state is entered last, so elements made during initialization exist when its overrides look them
// up.
void Skin::attach(Component* host) {
    m_host = host;
    m_states.setOwnerName(u"skin of "_s + (host ? host->objectName() : QString()));
    stylesChanged(QString());
    initializationComplete();
    const QString state = m_pendingState;
    m_pendingState.clear();
    if (!state.isEmpty() || !m_states.stateNames().isEmpty())
        m_states.setCurrentState(state);
    relayout();
}

QVariant Skin::getStyle(const QString& name) const {
    return m_host ? m_host->getStyle(name) : QVariant();
}

QString Skin::currentState() const {
    return m_host ? m_states.currentState() : m_pendingState;
}

void Skin::setCurrentState(const QString& name) {
    if (!m_host) {
        m_pendingState = name;
        return;
    }
    // Asking for the current state again costs no layout.
    if (name == m_states.currentState())
        return;
    m_states.setCurrentState(name);
    relayout();
}

quint32 Skin::paintedColor(const QString& elementName, quint32 rgb) const {
    return colorizeExclusions().contains(elementName) ? rgb : m_offset.apply(rgb);
}

// Alpha moves nothing, so a repaint is enough.
void Skin::setAlpha(double alpha) {
    m_alpha = alpha;
    changed();
}

QStringList Skin::contentNames() const {
    QStringList names;
    for (const SkinElement* e : m_content)
        names << e->name();
    return names;
}

SkinElement* Skin::element(const QString& name) const {
    for (SkinElement* e : m_content) {
        if (e->name() == name)
            return e;
    }
    return nullptr;
}

void Skin::addElement(SkinElement* element) {
    insertElementAt(element, int(m_content.size()));
}

// Removing first keeps an element from appearing twice. The index counts the list after that
// removal: with A, B, C, inserting A at 2 gives B, C, A.
void Skin::insertElementAt(SkinElement* element, int index) {
    removeElement(element);
    index = std::clamp(index, 0, int(m_content.size()));
    m_content.insert(m_content.begin() + index, element);
    relayout();
}

void Skin::insertElementAfter(const SkinElement* anchor, SkinElement* element) {
    const int at = indexOf(anchor);
    insertElementAt(element, at < 0 ? int(m_content.size()) : at + 1);
}

// Takes the element out of the drawing order without deleting it; ownership stays in m_owned, so
// it can be added again.
void Skin::removeElement(SkinElement* element) {
    const auto before = m_content.size();
    std::erase(m_content, element);
    if (m_content.size() != before)
        relayout();
}

int Skin::indexOf(const SkinElement* element) const {
    auto it = std::find(m_content.begin(), m_content.end(), element);
    return it == m_content.end() ? -1 : int(it - m_content.begin());
}

void Skin::setExplicitMinSize(double width, double height) {
    m_explicitMinWidth = width;
    m_explicitMinHeight = height;
}

void Skin::changed() const {
    if (m_host)
        m_host->update();
}

// Does nothing without a host, as in a constructor; attach asks for a layout at its end.
void Skin::relayout() const {
    if (m_host) {
        m_host->invalidateSize();
        m_host->invalidateDisplayList();
    }
}

Measurement Skin::measure() const {
    BasicLayout layout;
    Measurement m = layout.measure({m_content.begin(), m_content.end()});
    // The explicit minimum raises the preferred width but replaces the minimum: content 80 wide
    // with a minimum of 50 stays 80 and may shrink to 50.
    if (isSet(m_explicitMinWidth)) {
        m.width = std::max(m.width, m_explicitMinWidth);
        m.minWidth = m_explicitMinWidth;
    }
    if (isSet(m_explicitMinHeight)) {
        m.height = std::max(m.height, m_explicitMinHeight);
        m.minHeight = m_explicitMinHeight;
    }
    return m;
}

void Skin::readChromeColor() {
    if (!m_useChromeColor)
        return;
    const quint32 chrome = style::toColor(getStyle(u"chromeColor"_s)).value_or(kNeutralChrome);
    // A tinted skin must also take in a return to neutral, or the old offset would stay.
    if (chrome != kNeutralChrome || m_colorized) {
        m_offset = ColorOffset::fromChrome(chrome);
        m_colorized = true;
    }
}

void Skin::updateDisplayList(double width, double height) {
    m_size = QSizeF(width, height);
    readChromeColor();
    BasicLayout layout;
    layout.arrange({m_content.begin(), m_content.end()}, width, height);
}

void Skin::stylesChanged(const QString&) {}

// Content order is paint order, so later elements cover earlier ones.
void Skin::paint(QPainter& painter) const {
    const QStringList excluded = colorizeExclusions();
    for (const SkinElement* e : m_content)
        e->paint(painter, excluded.contains(e->name()) ? ColorOffset() : m_offset);
}

AddSkinElement::AddSkinElement(Skin* skin, std::function<SkinElement*()> element,
                               std::function<SkinElement*()> after)
    : m_skin(skin)
    , m_element(std::move(element))
    , m_after(std::move(after)) {}

void AddSkinElement::apply() {
    m_added = m_element ? m_element() : nullptr;
    if (m_added)
        m_skin->insertElementAfter(m_after ? m_after() : nullptr, m_added);
}

// The element found on entering is remembered, so the same one is taken out without calling the
// function again.
void AddSkinElement::remove() {
    if (m_added)
        m_skin->removeElement(m_added);
    m_added = nullptr;
}

namespace {

template <class T>
std::unique_ptr<Override> entryOverride(std::function<GradientEntry*()> entry,
                                        T GradientEntry::*field, T value) {
    // The entry is looked up at each read and write, not held, so its element may be created late.
    // With no entry, a read gives T{} and a write is dropped.
    return std::make_unique<SetProperty<T>>(
        [entry, field]() -> T {
            GradientEntry* e = entry();
            return e ? e->*field : T{};
        },
        [entry, field](const T& v) {
            if (GradientEntry* e = entry())
                e->*field = v;
        },
        [value] { return value; });
}

} // namespace

std::unique_ptr<Override> setEntryColor(std::function<GradientEntry*()> entry, quint32 color) {
    return entryOverride<quint32>(std::move(entry), &GradientEntry::color, color);
}

std::unique_ptr<Override> setEntryAlpha(std::function<GradientEntry*()> entry, double alpha) {
    return entryOverride<double>(std::move(entry), &GradientEntry::alpha, alpha);
}

// The skin is held by plain pointer and must still exist when the override reads or writes it.
std::unique_ptr<Override> setSkinAlpha(Skin* skin, double alpha) {
    return std::make_unique<SetProperty<double>>([skin] { return skin->alpha(); },
                                                 [skin](const double& a) { skin->setAlpha(a); },
                                                 [alpha] { return alpha; });
}

} // namespace ui
