#include "comps/rounded_button_skin.h"

#include "ui/style/style_values.h"

using namespace Qt::StringLiterals;
using ui::GradientEntry;
using ui::LinearGradient;
using ui::SkinRect;

namespace comps {

const QStringList RoundedButtonSkin::exclusions = {u"labelDisplay"_s};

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

RoundedButtonSkin::RoundedButtonSkin(const Look& look) {
    setExplicitMinSize(21, 21);
    shadow = filled(make<SkinRect>(u"shadow"_s), -1, {90, {{0x000000, 0.01}, {0x000000, 0.07}}});
    fill = filled(make<SkinRect>(u"fill"_s), 1, look.fill);
    lowlight =
        filled(make<SkinRect>(u"lowlight"_s), 1,
               {270, {{0x000000, 0.0627, 0}, {0x000000, 0.0099, 0.48}, {0x000000, 0, 0.48001}}});
    highlight = filled(make<SkinRect>(u"highlight"_s), 1, look.highlight);
    border = stroked(make<SkinRect>(u"border"_s), 0,
                     {90, {{look.borderColor, 0.5625}, {look.borderColor, 0.75}}});
    border->setPreferredSize(69, 20);
    for (SkinRect* r : {shadow, fill, lowlight, highlight, border})
        r->setRadius(look.radius);

    makeLabel();
    labelDisplay->setConstraints({10, 10, look.labelInsetY, look.labelInsetY, 0, 1});
    labelDisplay->setMaxDisplayedLines(1);
    labelDisplay->setStyle(u"textAlign"_s, u"center"_s);
    labelDisplay->setStyle(u"fontWeight"_s, u"bold"_s);
    labelDisplay->setStyle(u"verticalAlign"_s, u"middle"_s);

    for (ui::SkinElement* e : std::initializer_list<ui::SkinElement*>{
             shadow, fill, lowlight, highlight, border, labelDisplay})
        addElement(e);

    setCurrentState(u"up"_s);

    auto afterHighlight = [this] { return static_cast<ui::SkinElement*>(highlight); };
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

    ui::State over(u"over"_s);
    over.add(addHighlightStroke());
    addFaceOverrides(over, look.over);
    over.add(ui::setEntryAlpha(strokeEntry(0), 0.22)).add(ui::setEntryAlpha(strokeEntry(1), 0.22));
    states().addState(std::move(over));

    // The second down stroke goes in after the highlight first, then the first one before it.
    ui::State down(u"down"_s);
    down.add(std::make_unique<ui::AddSkinElement>(
                 this, [this] { return ensureDownStroke2(); }, afterHighlight))
        .add(std::make_unique<ui::AddSkinElement>(
            this, [this] { return ensureDownStroke1(); }, afterHighlight));
    addFaceOverrides(down, look.down);
    down.add(ui::setEntryColor(shadowEntry(0), 0xFFFFFF))
        .add(ui::setEntryAlpha(shadowEntry(0), 0))
        .add(ui::setEntryColor(shadowEntry(1), 0xFFFFFF))
        .add(ui::setEntryAlpha(shadowEntry(1), 0.5))
        .add(ui::setEntryAlpha(borderEntry(0), 0.6375))
        .add(ui::setEntryAlpha(borderEntry(1), 0.85));
    states().addState(std::move(down));

    states().addState(
        ui::State(u"disabled"_s).add(addHighlightStroke()).add(ui::setSkinAlpha(this, 0.5)));
}

void RoundedButtonSkin::addFaceOverrides(ui::State& state, const FaceState& face) {
    for (int i = 0; i < int(face.fillColors.size()); ++i)
        state.add(ui::setEntryColor([this, i] { return &fill->fillEntry(i); }, face.fillColors[i]));
    for (int i = 0; i < int(face.highlightAlphas.size()); ++i)
        state.add(ui::setEntryAlpha([this, i] { return &highlight->fillEntry(i); },
                                    face.highlightAlphas[i]));
}

SkinRect* RoundedButtonSkin::ensureHighlightStroke() {
    if (!highlightStroke) {
        highlightStroke =
            stroked(make<SkinRect>(u"highlightStroke"_s), 1, {90, {{0xFFFFFF, 1}, {0xD8D8D8, 1}}});
        strokeMade(highlightStroke);
    }
    return highlightStroke;
}

SkinRect* RoundedButtonSkin::ensureDownStroke1() {
    if (!hldownstroke1) {
        hldownstroke1 = stroked(make<SkinRect>(u"hldownstroke1"_s), 1,
                                {90,
                                 {{0x000000, 0.25, 0},
                                  {0x000000, 0.25, 0.001},
                                  {0x000000, 0.07, 0.0011},
                                  {0x000000, 0.07, 0.965},
                                  {0x000000, 0, 0.9651}}});
        strokeMade(hldownstroke1);
    }
    return hldownstroke1;
}

SkinRect* RoundedButtonSkin::ensureDownStroke2() {
    if (!hldownstroke2) {
        hldownstroke2 = stroked(make<SkinRect>(u"hldownstroke2"_s), 2,
                                {90, {{0x000000, 0.09, 0}, {0x000000, 0, 0.0001}}});
        strokeMade(hldownstroke2);
    }
    return hldownstroke2;
}

void RoundedButtonSkin::initializationComplete() {
    setUseChromeColor(true);
    ui::ButtonSkin::initializationComplete();
}

void RoundedButtonSkin::updateDisplayList(double width, double height) {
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
