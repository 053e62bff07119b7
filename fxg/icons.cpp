/*
 * Draws the icons as SVG text put together in code. Small functions return fragments for one motif
 * in a given colour, the drawing macro joins them into a document and hands it to the
 * ui::SvgGraphic base, and a table at the end lists the classes for callers that want to walk
 * through them. Fragments carry absolute coordinates for one view size, so a motif fits just the
 * icons of that size. SVG paints in document order, so in a sum of fragments the later one lies on
 * top.
 */
#include "fxg/icons.h"

#include <QByteArray>
#include <QString>

using namespace Qt::StringLiterals;

namespace fxg {

namespace {

// Colours of the artwork: white on the dark bars, grey and white for the sort marks' normal
// and chosen looks, dark grey on the light input bar with green once published.
constexpr auto kWhite = "#FFFFFF";
// The normal and chosen looks of a sort mark share one drawing and differ in this colour alone.
constexpr auto kSortNormal = "#999999";
constexpr auto kSortChosen = "#FFFFFF";
// The camera, microphone and switch icons take this grey in their first look; the camera and
// microphone then also get the red slash.
constexpr auto kControl = "#5A5F66";
constexpr auto kPublished = "#2E9E4F";
// Used by slash() alone, which is laid over the grey camera and microphone.
constexpr auto kOff = "#D64541";
// Marks the second look of the switch icon, whose arrows are mirrored as well.
constexpr auto kTurned = "#2B6BB3";
constexpr auto kFemale = "#E8559A";
constexpr auto kMale = "#3A7BD5";
// Replaces the pink or blue of a sex mark in its second look; the shape stays the same.
constexpr auto kUnchosen = "#B0B0B0";

// Wraps fragments into a whole document. The view box and the width and height carry the same
// numbers, so one drawing unit is one unit of natural size. Ten significant digits let a width
// such as 21.0005 through unrounded.
QByteArray svg(double w, double h, const QString& body) {
    const QByteArray width = QByteArray::number(w, 'g', 10);
    const QByteArray height = QByteArray::number(h, 'g', 10);
    return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 " + width + " " + height +
           "' width='" + width + "' height='" + height + "'>" + body.toUtf8() + "</svg>";
}

// A stroked path with round ends and joins. One path may hold several strokes, each begun by its
// own M. The stroke reaches half its width beyond the path on both sides, so a path needs that
// much room to the view's edge. The two texts fill %1 and %2 in one step, and the number then
// takes the lowest marker left, %3.
QString lines(const char* d, const char* color, double width) {
    return u"<path d='%1' fill='none' stroke='%2' stroke-width='%3' stroke-linecap='round' "
           u"stroke-linejoin='round'/>"_s.arg(QString::fromLatin1(d), QString::fromLatin1(color))
               .arg(width);
}

// The filled counterpart of lines(). Filling closes an open subpath by itself, so a missing Z
// changes nothing here.
QString shape(const char* d, const char* color) {
    return u"<path d='%1' fill='%2'/>"_s.arg(QString::fromLatin1(d), QString::fromLatin1(color));
}

// --- Sort marks (21 × 21) -----------------------------------------------------------------------

QString sortNumber(const char* c) {
    // Four strokes form a number sign: two slanted uprights and two level bars across them.
    return lines("M8.5 3.5 L6.5 17.5 M14.5 3.5 L12.5 17.5 M4 8 H17.5 M3.5 13 H17", c, 1.8);
}

QString sortName(const char* c) {
    // A letter A on the left and a downward arrow on the right, each a stroked path of its own.
    return lines("M2.5 16.5 L6.5 4.5 L10.5 16.5 M4 12.5 H9", c, 1.8) +
           lines("M15.5 4 V16.5 M12.5 13.5 L15.5 16.5 L18.5 13.5", c, 1.8);
}

QString sortStatus(const char* c) {
    // A dot in a ring. Both circles name %1, and arg() replaces each occurrence of a marker, so
    // one argument colours both. The ring's inner edge lies at 7.5 - 0.9 = 6.6, which leaves a
    // clear gap of 3.1 around the dot.
    return u"<circle cx='10.5' cy='10.5' r='3.5' fill='%1'/>"
           u"<circle cx='10.5' cy='10.5' r='7.5' fill='none' stroke='%1' stroke-width='1.8'/>"_s
               .arg(QString::fromLatin1(c));
}

QString sortChannel(const char* c) {
    // A television: a rounded box, two aerial strokes above and a play triangle inside. The
    // aerial's tip at y 5 meets the box's top stroke, which starts at 5.5 - 0.9 = 4.6.
    return u"<rect x='2.5' y='5.5' width='16' height='11' rx='1.5' fill='none' stroke='%1' "
           u"stroke-width='1.8'/>"_s.arg(QString::fromLatin1(c)) +
           lines("M7.5 2 L10.5 5 L13.5 2", c, 1.6) + shape("M9 8.5 L13.5 11 L9 13.5 Z", c);
}

// --- Room controls (32 × 32, drawn at 20 × 20) ---------------------------------------------------

QString camera(const char* c) {
    // The body ends at x 4 + 17 = 21 and the lens wedge begins at 22, so a gap of one unit
    // separates them.
    return u"<rect x='4' y='10' width='17' height='12' rx='2.5' fill='%1'/>"_s.arg(
               QString::fromLatin1(c)) +
           shape("M22 14 L28 10.5 V21.5 L22 18 Z", c);
}

QString microphone(const char* c) {
    // The corner radius of 4 is half the width of 8, which makes the capsule's ends half circles.
    // The cradle's lowest point, y 22.5, is where the stem starts, so a change to one needs the
    // other moved with it.
    return u"<rect x='12' y='3.5' width='8' height='15' rx='4' fill='%1'/>"_s.arg(
               QString::fromLatin1(c)) +
           lines("M8.5 14.5 C8.5 19.5 12 22.5 16 22.5 C20 22.5 23.5 19.5 23.5 14.5", c, 2.2) +
           lines("M16 22.5 V28 M11.5 28 H20.5", c, 2.2);
}

QString slash() {
    // Has to be added after the icon it crosses out; added before, it would be painted underneath.
    return lines("M5 5 L27 27", kOff, 2.6);
}

QString cameraSwitch(const char* c, bool reversed) {
    // Two arcs, each with a filled arrowhead. The second pair is the first turned by half a circle
    // about the centre (16, 16): the tip at (26.8, 5.2) becomes (32 - 26.8, 32 - 5.2) = (5.2,
    // 26.8). Keep both pairs in step when moving a point.
    const QString arrows = lines("M7 13 A9.5 9.5 0 0 1 24.5 10", c, 2.2) +
                           shape("M26.8 5.2 L25.6 12.4 L19.2 9.2 Z", c) +
                           lines("M25 19 A9.5 9.5 0 0 1 7.5 22", c, 2.2) +
                           shape("M5.2 26.8 L6.4 19.6 L12.8 22.8 Z", c);
    // The small camera between the arrows is kept apart from them, so that the mirroring below
    // leaves it alone.
    const QString body = u"<rect x='11' y='13' width='8' height='6' rx='1' fill='%1'/>"_s.arg(
                             QString::fromLatin1(c)) +
                         shape("M19 14.8 L22 13.5 V18.5 L19 17.2 Z", c);
    // Mirroring maps x to 32 - x: the scale flips the sign and the translation brings the result
    // back into the view, so an arrowhead point at 25.6 lands at 6.4. The body stays outside the
    // group and its lens points right in both looks.
    if (!reversed)
        return arrows + body;
    // The other lens: the arrows turn the other way.
    return u"<g transform='translate(32 0) scale(-1 1)'>"_s + arrows + u"</g>"_s + body;
}

// --- Sex marks (16 × 16) -------------------------------------------------------------------------

QString female(const char* c) {
    // The ring's lowest point is y 6 + 4 = 10, just where the stem begins.
    return u"<circle cx='8' cy='6' r='4' fill='none' stroke='%1' stroke-width='1.8'/>"_s.arg(
               QString::fromLatin1(c)) +
           lines("M8 10 V15 M5.5 12.8 H10.5", c, 1.8);
}

QString male(const char* c) {
    // The arrow's shaft starts three units right of and above the ring's centre, a distance of
    // about 4.24, which lies within the ring's stroke (3.1 to 4.9), so the two join without a gap.
    return u"<circle cx='6.5' cy='9.5' r='4' fill='none' stroke='%1' stroke-width='1.8'/>"_s.arg(
               QString::fromLatin1(c)) +
           lines("M9.5 6.5 L14 2 M10 2 H14 V6", c, 1.8);
}

// --- People (21 × 21) ----------------------------------------------------------------------------

QString person(double cx, double scale, const char* c, double opacity) {
    // A head and a bust with a flat base. Sizes shrink with the scale while the base stays at y
    // 17.5, so figures of different sizes stand on one line. At scale 1 the head has radius 3 at y
    // 7 and the bust is 11 wide; at 0.7 the radius is 2.1, the head sits at 8.2 and the bust is
    // 7.7 wide.
    const double r = 3 * scale;
    const double headY = 7 + (1 - scale) * 4;
    const double w = 5.5 * scale;
    // The shoulders start 1.2 below the chin at any scale: 7 + 3 + 1.2 = 11.2 at full size and 8.2
    // + 2.1 + 1.2 = 11.5 at 0.7.
    const double top = headY + r + 1.2;
    // The arguments follow the markers strictly in order, and each %g must get a double, since a
    // variadic call converts nothing from int. The bust is two curves that meet at the top over
    // cx, the right one mirroring the left.
    return QString::asprintf("<g opacity='%g' fill='%s'><circle cx='%g' cy='%g' r='%g'/>"
                             "<path d='M%g 17.5 C%g %g %g %g %g %g C%g %g %g %g %g 17.5 Z'/></g>",
                             opacity, c, cx, headY, r, cx - w, cx - w, top, cx - w * 0.6, top, cx,
                             top, cx + w * 0.6, top, cx + w, top, cx + w);
}

} // namespace

// Defines the constructor of a class declared in the header. The class name comes twice because a
// macro cannot split chat::ICON_CHAT_CAM into its parts. W and H serve both the SVG and the view
// size, so the two cannot drift apart. Body must have no comma outside parentheses, or the
// preprocessor would take it for another argument.
#define ZOVANTE_FXG_DRAWING(Qualified, Name, W, H, Body)                                           \
    Qualified::Name()                                                                              \
        : ui::SvgGraphic(svg(W, H, Body)) {                                                        \
        setViewWidth(W);                                                                           \
        setViewHeight(H);                                                                          \
    }

// Pairs of looks below call the same motif with another colour. Where figures overlap, order
// matters: in the group of three the middle person spans x 5 to 16 and the left one reaches 8.35,
// so the middle one is added last to stand in front.
ZOVANTE_FXG_DRAWING(ICON_ALERT_CLOSE, ICON_ALERT_CLOSE, 21, 21,
                    lines("M5.5 5.5 L15.5 15.5 M15.5 5.5 L5.5 15.5", kWhite, 2.6))
ZOVANTE_FXG_DRAWING(ICON_BAR_MENU_32, ICON_BAR_MENU_32, 32, 32,
                    lines("M7 9.5 H25 M7 16 H25 M7 22.5 H25", kWhite, 3))
ZOVANTE_FXG_DRAWING(ICON_BTN_BACK, ICON_BTN_BACK, 18, 18,
                    lines("M11.5 3 L5.5 9 L11.5 15", kWhite, 2.4))

ZOVANTE_FXG_DRAWING(bar::ICON_BAR_REFRESH_32, ICON_BAR_REFRESH_32, 32, 32,
                    lines("M24.5 16 A8.5 8.5 0 1 1 21.9 9.9", kWhite, 2.6) +
                        shape("M24.6 4.8 L24.8 12.4 L17.4 11.6 Z", kWhite))

ZOVANTE_FXG_DRAWING(chat::ICON_CHAT_LIST_21, ICON_CHAT_LIST_21, 21, 21,
                    u"<g fill='#FFFFFF'><circle cx='4.5' cy='5.5' r='1.7'/>"
                    u"<circle cx='4.5' cy='10.5' r='1.7'/><circle cx='4.5' cy='15.5' r='1.7'/>"
                    u"</g>"_s +
                        lines("M8.5 5.5 H18 M8.5 10.5 H18 M8.5 15.5 H18", kWhite, 2))
ZOVANTE_FXG_DRAWING(chat::ICON_CHAT_FAV_21, ICON_CHAT_FAV_21, 21, 21,
                    shape("M10.5 18 C4 13.5 2.5 10.2 2.5 7.6 C2.5 5 4.5 3.4 6.6 3.4 C8.4 3.4 "
                          "9.7 4.5 10.5 5.9 C11.3 4.5 12.6 3.4 14.4 3.4 C16.5 3.4 18.5 5 18.5 7.6 "
                          "C18.5 10.2 17 13.5 10.5 18 Z",
                          kWhite))
ZOVANTE_FXG_DRAWING(chat::ICON_CHAT_GIFT_21, ICON_CHAT_GIFT_21, 21, 21,
                    shape("M3 8 H9.5 V11.5 H3 Z M11.5 8 H18 V11.5 H11.5 Z M4 12.5 H9.5 V18.5 H4 Z "
                          "M11.5 12.5 H17 V18.5 H11.5 Z",
                          kWhite) +
                        lines("M10.5 7.5 C8 3 4.5 4 6 6.5 C7 7.5 9 7.5 10.5 7.5 M10.5 7.5 C13 3 "
                              "16.5 4 15 6.5 C14 7.5 12 7.5 10.5 7.5",
                              kWhite, 1.4))
ZOVANTE_FXG_DRAWING(chat::ICON_CHAT_GO_21, ICON_CHAT_GO_21, 21, 21,
                    lines("M11 3.5 H17.5 V17.5 H11", kWhite, 1.8) +
                        lines("M2.5 10.5 H12.5 M9 7 L12.5 10.5 L9 14", kWhite, 1.8))
ZOVANTE_FXG_DRAWING(chat::ICON_CHAT_MORE_21, ICON_CHAT_MORE_21, 21, 21,
                    u"<g fill='#FFFFFF'><circle cx='4.5' cy='10.5' r='2'/>"
                    u"<circle cx='10.5' cy='10.5' r='2'/><circle cx='16.5' cy='10.5' r='2'/></g>"_s)
ZOVANTE_FXG_DRAWING(chat::ICON_CHAT_PAY2_21, ICON_CHAT_PAY2_21, 21, 21,
                    person(4.5, 0.7, kWhite, 0.7) + person(16.5, 0.7, kWhite, 0.7) +
                        person(10.5, 1, kWhite, 1))
ZOVANTE_FXG_DRAWING(chat::ICON_CHAT_PAY3_21, ICON_CHAT_PAY3_21, 21, 21,
                    person(6.5, 0.85, kWhite, 1) + person(14.5, 0.85, kWhite, 1))
ZOVANTE_FXG_DRAWING(chat::ICON_CHAT_CAM, ICON_CHAT_CAM, 32, 32, camera(kControl) + slash())
ZOVANTE_FXG_DRAWING(chat::ICON_CHAT_CAM2, ICON_CHAT_CAM2, 32, 32, camera(kPublished))
ZOVANTE_FXG_DRAWING(chat::ICON_CHAT_MIC, ICON_CHAT_MIC, 32, 32, microphone(kControl) + slash())
ZOVANTE_FXG_DRAWING(chat::ICON_CHAT_MIC2, ICON_CHAT_MIC2, 32, 32, microphone(kPublished))
ZOVANTE_FXG_DRAWING(chat::ICON_CHAT_TURN, ICON_CHAT_TURN, 32, 32, cameraSwitch(kControl, false))
ZOVANTE_FXG_DRAWING(chat::ICON_CHAT_TURN2, ICON_CHAT_TURN2, 32, 32, cameraSwitch(kTurned, true))

ZOVANTE_FXG_DRAWING(sort::ICON_SORT_AID_21, ICON_SORT_AID_21, 21, 21, sortNumber(kSortNormal))
ZOVANTE_FXG_DRAWING(sort::ICON_SORT_AID2_21, ICON_SORT_AID2_21, 21, 21, sortNumber(kSortChosen))
ZOVANTE_FXG_DRAWING(sort::ICON_SORT_FAV2_21, ICON_SORT_FAV2_21, 21.0005, 21,
                    shape("M10.5 2.5 L12.9 7.6 L18.5 8.2 L14.3 12 L15.5 17.6 L10.5 14.8 L5.5 17.6 "
                          "L6.7 12 L2.5 8.2 L8.1 7.6 Z",
                          kSortChosen))
ZOVANTE_FXG_DRAWING(sort::ICON_SORT_NAME_21, ICON_SORT_NAME_21, 21, 21, sortName(kSortNormal))
ZOVANTE_FXG_DRAWING(sort::ICON_SORT_NAME2_21, ICON_SORT_NAME2_21, 21, 21, sortName(kSortChosen))
ZOVANTE_FXG_DRAWING(sort::ICON_SORT_R4_21, ICON_SORT_R4_21, 21, 21, sortStatus(kSortNormal))
ZOVANTE_FXG_DRAWING(sort::ICON_SORT_R42_21, ICON_SORT_R42_21, 21, 21, sortStatus(kSortChosen))
ZOVANTE_FXG_DRAWING(sort::ICON_SORT_PAY5_21, ICON_SORT_PAY5_21, 21, 21, sortChannel(kSortNormal))
ZOVANTE_FXG_DRAWING(sort::ICON_SORT_PAY52_21, ICON_SORT_PAY52_21, 21, 21, sortChannel(kSortChosen))
ZOVANTE_FXG_DRAWING(sort::ICON_SORT_SEARCH_21, ICON_SORT_SEARCH_21, 21, 21,
                    u"<circle cx='9' cy='9' r='5.5' fill='none' stroke='#DDDDDD' "
                    u"stroke-width='2'/>"_s +
                        lines("M13 13 L18 18", "#DDDDDD", 2.6))

ZOVANTE_FXG_DRAWING(sex::ICON_SEX_F_16, ICON_SEX_F_16, 16, 16, female(kFemale))
ZOVANTE_FXG_DRAWING(sex::ICON_SEX_F2_16, ICON_SEX_F2_16, 16, 16, female(kUnchosen))
ZOVANTE_FXG_DRAWING(sex::ICON_SEX_M_16, ICON_SEX_M_16, 16, 16, male(kMale))
ZOVANTE_FXG_DRAWING(sex::ICON_SEX_M2_16, ICON_SEX_M2_16, 16, 16, male(kUnchosen))

#undef ZOVANTE_FXG_DRAWING

const std::vector<IconInfo>& allIcons() {
    using ui::ImageSource;
    // Built on the first call and kept until the program ends, so the returned reference and the
    // literal names stay valid. A new icon needs its declaration, its drawing and a row here;
    // nothing ties the three together, and a class left out of this table still compiles. The flag
    // is true for the white and light grey artwork and false for the room controls and sex marks,
    // whose darker colours need a light backdrop.
    static const std::vector<IconInfo> icons = {
        {"fxg::ICON_ALERT_CLOSE", ImageSource::graphic<ICON_ALERT_CLOSE>(), true},
        {"fxg::ICON_BAR_MENU_32", ImageSource::graphic<ICON_BAR_MENU_32>(), true},
        {"fxg::ICON_BTN_BACK", ImageSource::graphic<ICON_BTN_BACK>(), true},
        {"fxg::bar::ICON_BAR_REFRESH_32", ImageSource::graphic<bar::ICON_BAR_REFRESH_32>(), true},
        {"fxg::chat::ICON_CHAT_LIST_21", ImageSource::graphic<chat::ICON_CHAT_LIST_21>(), true},
        {"fxg::chat::ICON_CHAT_FAV_21", ImageSource::graphic<chat::ICON_CHAT_FAV_21>(), true},
        {"fxg::chat::ICON_CHAT_GIFT_21", ImageSource::graphic<chat::ICON_CHAT_GIFT_21>(), true},
        {"fxg::chat::ICON_CHAT_GO_21", ImageSource::graphic<chat::ICON_CHAT_GO_21>(), true},
        {"fxg::chat::ICON_CHAT_MORE_21", ImageSource::graphic<chat::ICON_CHAT_MORE_21>(), true},
        {"fxg::chat::ICON_CHAT_PAY2_21", ImageSource::graphic<chat::ICON_CHAT_PAY2_21>(), true},
        {"fxg::chat::ICON_CHAT_PAY3_21", ImageSource::graphic<chat::ICON_CHAT_PAY3_21>(), true},
        {"fxg::chat::ICON_CHAT_CAM", ImageSource::graphic<chat::ICON_CHAT_CAM>(), false},
        {"fxg::chat::ICON_CHAT_CAM2", ImageSource::graphic<chat::ICON_CHAT_CAM2>(), false},
        {"fxg::chat::ICON_CHAT_MIC", ImageSource::graphic<chat::ICON_CHAT_MIC>(), false},
        {"fxg::chat::ICON_CHAT_MIC2", ImageSource::graphic<chat::ICON_CHAT_MIC2>(), false},
        {"fxg::chat::ICON_CHAT_TURN", ImageSource::graphic<chat::ICON_CHAT_TURN>(), false},
        {"fxg::chat::ICON_CHAT_TURN2", ImageSource::graphic<chat::ICON_CHAT_TURN2>(), false},
        {"fxg::sort::ICON_SORT_AID_21", ImageSource::graphic<sort::ICON_SORT_AID_21>(), true},
        {"fxg::sort::ICON_SORT_AID2_21", ImageSource::graphic<sort::ICON_SORT_AID2_21>(), true},
        {"fxg::sort::ICON_SORT_FAV2_21", ImageSource::graphic<sort::ICON_SORT_FAV2_21>(), true},
        {"fxg::sort::ICON_SORT_NAME_21", ImageSource::graphic<sort::ICON_SORT_NAME_21>(), true},
        {"fxg::sort::ICON_SORT_NAME2_21", ImageSource::graphic<sort::ICON_SORT_NAME2_21>(), true},
        {"fxg::sort::ICON_SORT_R4_21", ImageSource::graphic<sort::ICON_SORT_R4_21>(), true},
        {"fxg::sort::ICON_SORT_R42_21", ImageSource::graphic<sort::ICON_SORT_R42_21>(), true},
        {"fxg::sort::ICON_SORT_PAY5_21", ImageSource::graphic<sort::ICON_SORT_PAY5_21>(), true},
        {"fxg::sort::ICON_SORT_PAY52_21", ImageSource::graphic<sort::ICON_SORT_PAY52_21>(), true},
        {"fxg::sort::ICON_SORT_SEARCH_21", ImageSource::graphic<sort::ICON_SORT_SEARCH_21>(), true},
        {"fxg::sex::ICON_SEX_F_16", ImageSource::graphic<sex::ICON_SEX_F_16>(), false},
        {"fxg::sex::ICON_SEX_F2_16", ImageSource::graphic<sex::ICON_SEX_F2_16>(), false},
        {"fxg::sex::ICON_SEX_M_16", ImageSource::graphic<sex::ICON_SEX_M_16>(), false},
        {"fxg::sex::ICON_SEX_M2_16", ImageSource::graphic<sex::ICON_SEX_M2_16>(), false},
    };
    return icons;
}

} // namespace fxg
