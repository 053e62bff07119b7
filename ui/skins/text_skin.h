#pragma once

#include "ui/skins/skin.h"
#include "ui/text/label.h"

#include <QPointer>

namespace ui {

class TextField;
class TextInput;

// The base of text-input skins: it makes the editable field
// `textDisplay`, the border `border` (an instance of `borderClass`, drawn stretched) and, while
// the host shows its prompt (a state whose name contains "WithPrompt"), the prompt label
// `promptDisplay`. It fills the background with the host's contentBackgroundColor and
// contentBackgroundAlpha, inset by layoutBorderSize (0 without a visible border) with corners of
// layoutCornerEllipseSize. Its measured size is never smaller than the default size.
class TextSkinBase : public Skin {
public:
    TextSkinBase();
    ~TextSkinBase() override;

    TextInput* hostComponent = nullptr;
    TextField* textDisplay = nullptr;
    QPointer<Label> promptDisplay;
    SkinGraphic* border = nullptr;

    ImageSource borderClass;
    double layoutCornerEllipseSize = 0;
    double layoutBorderSize = 1;
    double measuredDefaultWidth = 300;
    double measuredDefaultHeight = 33;

    // What measure() found; the host takes the larger of these and the default size.
    double measuredWidth = 0;
    double measuredHeight = 0;

    // Makes the parts; subclasses run the base first.
    virtual void createChildren();
    // Sets measuredWidth and measuredHeight (the base asks for nothing).
    virtual void measure();
    // Places the parts (the base places the border over the whole skin).
    virtual void layoutContents(double unscaledWidth, double unscaledHeight);

    // The host's state changed (prompt shown or not, enabled or not).
    void hostStateChanged(const QString& state);
    // Asks the host for a new layout.
    void invalidateDisplayList() const { relayout(); }

    // Skin
    void initializationComplete() override;
    Measurement measure() const override;
    void updateDisplayList(double width, double height) override;
    void stylesChanged(const QString& name) override;
    void paint(QPainter& painter) const override;

protected:
    // The context of the skin's own listeners on its host: they end with the skin.
    QObject* listenerContext() { return &m_listenerContext; }
    void drawBackground(QPainter& painter, double width, double height) const;
    double styleNumberOr(const QString& name, double fallback) const;

private:
    QObject m_listenerContext;
};

// The theme's text-input skin: a light rounded border, the text vertically centred inside the
// paddings, a width measured from maxChars.
class TextInputSkin : public TextSkinBase {
public:
    TextInputSkin();
    void measure() override;
    void layoutContents(double unscaledWidth, double unscaledHeight) override;
};

} // namespace ui
