#include "comps/HButtonSkin.h"

#include "ui/style_values.h"

using namespace Qt::StringLiterals;
using ui::GradientEntry;
using ui::LinearGradient;
using ui::SkinRect;

namespace comps {

const QStringList HButtonSkin::exclusions = {u"labelDisplay"_s};

namespace {

SkinRect* filled(SkinRect* r, double inset, LinearGradient gradient) {
    r->setInsets(inset);
    r->shape.fill = std::move(gradient);
    return r;
}

SkinRect* stroked(SkinRect* r, double inset, LinearGradient gradient) {
    r->setInsets(inset);
    r->shape.stroke = ui::Stroke{std::move(gradient), 1};
    return r;
}

} // namespace

HButtonSkin::HButtonSkin() {
    setExplicitMinSize(21, 21);
    shadow = filled(make<SkinRect>(u"shadow"_s), -1, {90, {{0x000000, 0.01}, {0x000000, 0.07}}});
    fill = filled(make<SkinRect>(u"fill"_s), 1, {90, {{0xFFFFFF, 0.85}, {0xD8D8D8, 0.85}}});
    lowlight =
        filled(make<SkinRect>(u"lowlight"_s), 1,
               {270, {{0x000000, 0.0627, 0}, {0x000000, 0.0099, 0.48}, {0x000000, 0, 0.48001}}});
    highlight = filled(make<SkinRect>(u"highlight"_s), 1,
                       {90, {{0xFFFFFF, 0.33, 0}, {0xFFFFFF, 0.33, 0.48}, {0xFFFFFF, 0, 0.48001}}});
    border = stroked(make<SkinRect>(u"border"_s), 0, {90, {{0x000000, 0.5625}, {0x000000, 0.75}}});
    border->setPreferredSize(69, 20);
    for (SkinRect* r : {shadow, fill, lowlight, highlight, border})
        r->setRadius(2);

    makeLabel();
    labelDisplay->setConstraints({10, 10, 2, 2, 0, 1});
    labelDisplay->setMaxDisplayedLines(1);
    labelDisplay->setStyle(u"textAlign"_s, u"center"_s);
    labelDisplay->setStyle(u"fontWeight"_s, u"bold"_s);
    labelDisplay->setStyle(u"verticalAlign"_s, u"middle"_s);

    for (ui::SkinElement* e : std::initializer_list<ui::SkinElement*>{
             shadow, fill, lowlight, highlight, border, labelDisplay})
        addElement(e);

    setCurrentState(u"up"_s);

    auto afterHighlight = [this] { return static_cast<ui::SkinElement*>(highlight); };
    auto fillEntry = [this](int i) { return [this, i] { return &fill->fillEntry(i); }; };
    auto highlightEntry = [this](int i) { return [this, i] { return &highlight->fillEntry(i); }; };
    auto strokeEntry = [this](int i) {
        return [this, i]() -> GradientEntry* {
            return highlightStroke ? &highlightStroke->strokeEntry(i) : nullptr;
        };
    };
    auto shadowEntry = [this](int i) { return [this, i] { return &shadow->fillEntry(i); }; };
    auto borderEntry = [this](int i) { return [this, i] { return &border->strokeEntry(i); }; };
    auto addHighlightStroke = [this, afterHighlight] {
        return std::make_unique<ui::AddSkinElement>(
            this, [this] { return ensureHighlightStroke(); }, afterHighlight);
    };

    states().addState(ui::State(u"up"_s).add(addHighlightStroke()));
    states().addState(ui::State(u"over"_s)
                          .add(addHighlightStroke())
                          .add(ui::setEntryColor(fillEntry(0), 0xBBBDBD))
                          .add(ui::setEntryColor(fillEntry(1), 0x9FA0A1))
                          .add(ui::setEntryAlpha(highlightEntry(0), 0.22))
                          .add(ui::setEntryAlpha(highlightEntry(1), 0.22))
                          .add(ui::setEntryAlpha(strokeEntry(0), 0.22))
                          .add(ui::setEntryAlpha(strokeEntry(1), 0.22)));
    // The second down stroke goes in after the highlight first, then the first one before it.
    states().addState(ui::State(u"down"_s)
                          .add(std::make_unique<ui::AddSkinElement>(
                              this, [this] { return ensureDownStroke2(); }, afterHighlight))
                          .add(std::make_unique<ui::AddSkinElement>(
                              this, [this] { return ensureDownStroke1(); }, afterHighlight))
                          .add(ui::setEntryColor(fillEntry(0), 0xAAAAAA))
                          .add(ui::setEntryColor(fillEntry(1), 0x929496))
                          .add(ui::setEntryAlpha(highlightEntry(0), 0.12))
                          .add(ui::setEntryAlpha(highlightEntry(1), 0.12))
                          .add(ui::setEntryColor(shadowEntry(0), 0xFFFFFF))
                          .add(ui::setEntryAlpha(shadowEntry(0), 0))
                          .add(ui::setEntryColor(shadowEntry(1), 0xFFFFFF))
                          .add(ui::setEntryAlpha(shadowEntry(1), 0.5))
                          .add(ui::setEntryAlpha(borderEntry(0), 0.6375))
                          .add(ui::setEntryAlpha(borderEntry(1), 0.85)));
    states().addState(
        ui::State(u"disabled"_s).add(addHighlightStroke()).add(ui::setSkinAlpha(this, 0.5)));
}

SkinRect* HButtonSkin::ensureHighlightStroke() {
    if (!highlightStroke) {
        highlightStroke =
            stroked(make<SkinRect>(u"highlightStroke"_s), 1, {90, {{0xFFFFFF, 1}, {0xD8D8D8, 1}}});
        bindRadius(highlightStroke);
    }
    return highlightStroke;
}

SkinRect* HButtonSkin::ensureDownStroke1() {
    if (!hldownstroke1) {
        hldownstroke1 = stroked(make<SkinRect>(u"hldownstroke1"_s), 1,
                                {90,
                                 {{0x000000, 0.25, 0},
                                  {0x000000, 0.25, 0.001},
                                  {0x000000, 0.07, 0.0011},
                                  {0x000000, 0.07, 0.965},
                                  {0x000000, 0, 0.9651}}});
        bindRadius(hldownstroke1);
    }
    return hldownstroke1;
}

SkinRect* HButtonSkin::ensureDownStroke2() {
    if (!hldownstroke2) {
        hldownstroke2 = stroked(make<SkinRect>(u"hldownstroke2"_s), 2,
                                {90, {{0x000000, 0.09, 0}, {0x000000, 0, 0.0001}}});
        bindRadius(hldownstroke2);
    }
    return hldownstroke2;
}

void HButtonSkin::bindRadius(SkinRect* rect) const {
    if (rect && host())
        rect->setRadius(ui::style::toNumber(getStyle(u"radius"_s)));
}

void HButtonSkin::bindBorderColor() const {
    if (!host())
        return;
    const quint32 color = ui::style::toColor(getStyle(u"borderColor"_s)).value_or(0x000000);
    border->strokeEntry(0).color = color;
    border->strokeEntry(1).color = color;
}

void HButtonSkin::stylesChanged(const QString& name) {
    ui::ButtonSkin::stylesChanged(name);
    if (name.isEmpty() || name == u"radius"_s) {
        for (SkinRect* r : {shadow, fill, lowlight, highlight, highlightStroke, hldownstroke1,
                            hldownstroke2, border})
            bindRadius(r);
    }
    if (name.isEmpty() || name == u"borderColor"_s)
        bindBorderColor();
    changed();
}

void HButtonSkin::initializationComplete() {
    setUseChromeColor(true);
    ui::ButtonSkin::initializationComplete();
}

void HButtonSkin::updateDisplayList(double width, double height) {
    const double styleRadius = ui::style::toNumber(getStyle(u"cornerRadius"_s));
    // A value that is not a number never equals the remembered one.
    if (!(styleRadius == cornerRadius)) {
        cornerRadius = styleRadius;
        for (SkinRect* r : {shadow, fill, lowlight, highlight, border})
            r->setRadius(cornerRadius);
    }
    for (SkinRect* r : {highlightStroke, hldownstroke1, hldownstroke2}) {
        if (r)
            r->setRadius(cornerRadius);
    }
    ui::ButtonSkin::updateDisplayList(width, height);
}

} // namespace comps
