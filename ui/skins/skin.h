#pragma once

#include "ui/core/view_states.h"
#include "ui/graphics/paint.h"
#include "ui/layout/layouts.h"
#include "ui/skins/skin_elements.h"

#include <QMetaType>
#include <QStringList>

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

class QPainter;

namespace ui {

class Component;

// A skin draws a component: an ordered list of elements (layers, a label, artwork) placed by
// their constraints, with view states that add and remove elements and change their paint. It
// takes every style from its host component. With chrome colouring on, each layout pass reads
// the host's chromeColor: when it is not the neutral 0xCCCCCC (or the skin was tinted before),
// every painted colour moves per channel by the chrome colour's channel minus 0xCC, limited to
// 0..255, alpha unchanged; the elements named by colorizeExclusions() keep their colours.
class Skin {
public:
    static constexpr quint32 kNeutralChrome = 0xCCCCCC;

    Skin();
    virtual ~Skin();
    Skin(const Skin&) = delete;
    Skin& operator=(const Skin&) = delete;

    Component* host() const { return m_host; }
    // Attaches the skin to its host: the skin now takes the host's styles (all of them changed),
    // completes its initialization and enters its first state.
    void attach(Component* host);
    QVariant getStyle(const QString& name) const;

    // --- View states ------------------------------------------------------------------------
    ViewStates& states() { return m_states; }
    QString currentState() const;
    void setCurrentState(const QString& name);

    // --- Chrome colouring -------------------------------------------------------------------
    bool useChromeColor() const { return m_useChromeColor; }
    void setUseChromeColor(bool use) { m_useChromeColor = use; }
    virtual QStringList colorizeExclusions() const { return {}; }
    ColorOffset colorOffset() const { return m_offset; }
    bool isColorized() const { return m_colorized; }
    // The colour as painted: tinted unless `elementName` is excluded.
    quint32 paintedColor(const QString& elementName, quint32 rgb) const;

    double alpha() const { return m_alpha; }
    void setAlpha(double alpha);

    // --- Content ----------------------------------------------------------------------------
    const std::vector<SkinElement*>& content() const { return m_content; }
    QStringList contentNames() const;
    SkinElement* element(const QString& name) const;
    double explicitMinWidth() const { return m_explicitMinWidth; }
    double explicitMinHeight() const { return m_explicitMinHeight; }
    QSizeF size() const { return m_size; }

    // --- Steps the host component drives --------------------------------------------------------
    virtual void initializationComplete() {}
    // Preferred and minimum size of the skin for its current content.
    virtual Measurement measure() const;
    // The layout pass: chrome colouring is read, then the content is placed.
    virtual void updateDisplayList(double width, double height);
    // A style of the host changed; the empty name means all of them.
    virtual void stylesChanged(const QString& name);
    virtual void paint(QPainter& painter) const;

protected:
    // Creates an element the skin owns for its whole life; it is not in the content until added.
    template <class E, class... Args>
    E* make(Args&&... args) {
        auto owned = std::make_unique<E>(std::forward<Args>(args)...);
        E* raw = owned.get();
        m_owned.push_back(std::move(owned));
        return raw;
    }
    void addElement(SkinElement* element);
    void insertElementAt(SkinElement* element, int index);
    void insertElementAfter(const SkinElement* anchor, SkinElement* element);
    void removeElement(SkinElement* element);
    int indexOf(const SkinElement* element) const;
    void setExplicitMinSize(double width, double height);
    // Something drawn changed: the host repaints.
    void changed() const;
    // Something placed changed: the host lays out again.
    void relayout() const;
    void readChromeColor();

private:
    friend class AddSkinElement;

    Component* m_host = nullptr;
    ViewStates m_states;
    QString m_pendingState;
    bool m_useChromeColor = false;
    bool m_colorized = false;
    ColorOffset m_offset;
    double m_alpha = 1;
    double m_explicitMinWidth = kUnset;
    double m_explicitMinHeight = kUnset;
    QSizeF m_size;
    std::vector<SkinElement*> m_content;
    std::vector<std::unique_ptr<SkinElement>> m_owned;
};

// Adds an element to a skin while the state is shown, directly after another element (or at
// the end when that one is not in the content); leaving the state takes it out. The element is
// obtained when the state is entered, so a skin can create it the first time it is needed.
class AddSkinElement : public Override {
public:
    AddSkinElement(Skin* skin, std::function<SkinElement*()> element,
                   std::function<SkinElement*()> after);
    void apply() override;
    void remove() override;

private:
    Skin* m_skin;
    std::function<SkinElement*()> m_element;
    std::function<SkinElement*()> m_after;
    SkinElement* m_added = nullptr;
};

// Overrides of one gradient entry of a skin element while a state is shown. The entry is looked
// up when the state is entered; an element that does not exist is left alone.
std::unique_ptr<Override> setEntryColor(std::function<GradientEntry*()> entry, quint32 color);
std::unique_ptr<Override> setEntryAlpha(std::function<GradientEntry*()> entry, double alpha);
// The alpha of the whole skin while a state is shown.
std::unique_ptr<Override> setSkinAlpha(Skin* skin, double alpha);

// A skin class as a style value (the skinClass style): makes skins of one type. Two values are
// equal when they make the same type.
class SkinClass {
public:
    SkinClass() = default;
    template <class S>
    static SkinClass of() {
        SkinClass c;
        c.m_type = std::type_index(typeid(S));
        c.m_factory = [] { return std::unique_ptr<Skin>(new S); };
        return c;
    }
    bool isNull() const { return !m_factory; }
    std::unique_ptr<Skin> create() const { return m_factory ? m_factory() : nullptr; }
    template <class S>
    bool is() const {
        return m_type == std::type_index(typeid(S));
    }
    bool operator==(const SkinClass& other) const { return m_type == other.m_type; }

private:
    std::type_index m_type = std::type_index(typeid(void));
    std::function<std::unique_ptr<Skin>()> m_factory;
};

} // namespace ui

Q_DECLARE_METATYPE(ui::SkinClass)
