/*
 * Paints a small contact-list window and round striped discs by laying shapes over an Image in
 * painter's order: shadow first, then frame, then contents, so a later call covers an earlier one.
 * The window hangs on the four edge constants, and its parts are placed as offsets from them.
 * Discs go through DrawSwatch, which shades and rims a circle and hands its inside to FillStripes.
 * The only state kept between calls is the stripe list that SkinStripes builds on first use.
 */
#include "miniature.h"

#include "pictures.h"

namespace skin {
namespace {

constexpr Rgb kFrame = Hex(0x5E7F99);
constexpr Rgb kTitleTop = Hex(0x4FA6D6);
constexpr Rgb kTitleBottom = Hex(0x2468A0);
constexpr Rgb kMenuStrip = Hex(0xE4EEF5);
constexpr Rgb kText = Hex(0xAAB7C2);
constexpr Rgb kOnline = Hex(0x39B54A);
constexpr Rgb kOnlineDark = Hex(0x23803A);
constexpr Rgb kAway = Hex(0xF2A516);

// The window's body: columns 5-45, rows 5-72; its shadow reaches column 49, row 76.
constexpr int kLeft = 5, kTop = 5, kRight = 45, kBottom = 72;

// A small buddy figure, 5 x 5 pixels: a round head over rounded shoulders.
void DrawBuddy(Image& image, int x, int y, Rgb body, Rgb dark) {
    // A dot matches no case below, so that pixel keeps whatever was drawn under the figure.
    static constexpr const char* kFigure[] = {".HH.", "HHHH", ".HH.", "BBBB", "DDDD"};
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 4; ++col)
            switch (kFigure[row][col]) {
            case 'H':
                image.set(x + col, y + row, Mix(body, kWhite, 0.15));
                break;
            case 'B':
                image.set(x + col, y + row, body);
                break;
            case 'D':
                image.set(x + col, y + row, dark);
                break;
            }
    // Must follow the loop, which has just put the plain body colour on these two outer shoulder
    // pixels; the paler mix rounds them off.
    image.set(x, y + 3, Mix(body, kWhite, 0.55));
    image.set(x + 3, y + 3, Mix(body, kWhite, 0.55));
}

void DrawContact(Image& image, int y, int nameLength, Rgb body, Rgb dark) {
    DrawBuddy(image, kLeft + 5, y, body, dark);
    FillBox(image, kLeft + 11, y + 2, kLeft + 11 + nameLength, y + 3, kText);
}

} // namespace

const std::vector<Stripe>& SkinStripes() {
    static const std::vector<Stripe> stripes = {
        {kTeal, 0.38}, {kYellow, 0.12}, {Hex(0xC9D1D4), 0.22}, {kCyan, 0.28}};
    return stripes;
}

// Two layers split the opacity: 0.45 becomes 0.2025 and 0.2475. The first lies 0.8 pixel further
// out, so the right and lower edges fade in two steps. Call it before drawing the shape itself, or
// the shadow darkens the shape.
void DropShadow(Image& image, const Shape& shape, double dx, double dy, double opacity) {
    Fill(image, Moved(shape, dx + 0.8, dy + 0.8), Hex(0x000000), opacity * 0.45);
    Fill(image, Moved(shape, dx, dy), Hex(0x000000), opacity * 0.55);
}

void DrawMessengerWindow(Image& image) {
    // Shape edges are half-open, so the +1 takes in column 45 and row 72. The shadow's outer layer
    // moves the right edge from 46 to 49.8, hence column 49.
    const Shape body = RoundBox(kLeft, kTop, kRight + 1, kBottom + 1, 1.5);
    DropShadow(image, body, 3, 3, 0.45);
    Fill(image, body, kFrame);
    FillBox(image, kLeft + 1, kTop + 7, kRight - 1, kBottom - 1, kWhite);

    // Title bar with the buddy icon and three caption buttons.
    Fill(image, Box(kLeft + 1, kTop + 1, kRight, kTop + 7),
         VerticalGradient(kTop + 1, kTop + 7, kTitleTop, kTitleBottom));
    DrawBuddy(image, kLeft + 2, kTop + 1, kOnline, kOnlineDark);
    for (int i = 0; i < 3; ++i)
        FillBox(image, kRight - 10 + 3 * i, kTop + 3, kRight - 9 + 3 * i, kTop + 4,
                Mix(kWhite, kTitleTop, 0.15));

    // Menu strip.
    FillBox(image, kLeft + 1, kTop + 7, kRight - 1, kTop + 9, kMenuStrip);
    for (int x : {kLeft + 3, kLeft + 10, kLeft + 18})
        FillBox(image, x, kTop + 8, x + 4, kTop + 8, kText);

    // The user's own picture and name.
    Fill(image, RoundBox(kLeft + 3, kTop + 12, kLeft + 13, kTop + 22, 1.5), Hex(0x9FC3DD));
    Fill(image, RoundBox(kLeft + 4, kTop + 13, kLeft + 12, kTop + 21, 1), Hex(0xDCEBF6));
    Fill(image, Circle(kLeft + 8, kTop + 16, 2), Hex(0x5B9BD5));
    // The box cuts the ellipse at its centre line, leaving a dome of shoulders that stands on the
    // picture's lower edge.
    Fill(image, Ellipse(kLeft + 8, kTop + 21, 3.5, 2.6) & Box(0, 0, 99, kTop + 21), Hex(0x5B9BD5));
    FillBox(image, kLeft + 16, kTop + 14, kLeft + 31, kTop + 15, Hex(0x7C8C99));
    FillBox(image, kLeft + 16, kTop + 18, kLeft + 26, kTop + 18, kText);
    FillBox(image, kLeft + 2, kTop + 25, kRight - 2, kTop + 25, kMenuStrip);

    // Two groups of contacts.
    FillBox(image, kLeft + 3, kTop + 28, kLeft + 16, kTop + 29, Hex(0x7C8C99));
    // Contacts start at rows 37, 43, 49 and 55, which leaves y at 61 for the second heading. Its
    // contact then fills rows 65-69; one more row of 6 would run over the window's bottom edge at
    // 72.
    int y = kTop + 32;
    for (int length : {18, 13, 21, 10}) {
        DrawContact(image, y, length, kOnline, kOnlineDark);
        y += 6;
    }
    FillBox(image, kLeft + 3, y, kLeft + 14, y + 1, Hex(0x7C8C99));
    DrawContact(image, y + 4, 15, kAway, Hex(0xB8740C));
}

void FillStripes(Image& image, const Shape& shape, double top, double bottom,
                 const std::vector<Stripe>& stripes) {
    double total = 0;
    for (const Stripe& s : stripes)
        total += s.share;
    double y = top;
    for (size_t i = 0; i < stripes.size(); ++i) {
        // Dividing by the total lets shares add up to anything but zero. The last band runs past
        // the bottom, so rounding cannot leave a gap there; the shape trims the excess. From 43 to
        // 65 the skin's stripes change at 51.36, 54 and 58.84.
        const double next =
            i + 1 == stripes.size() ? bottom + 1 : y + (bottom - top) * stripes[i].share / total;
        Fill(image, shape & Box(-1000, y, 1000, next), stripes[i].colour);
        y = next;
    }
}

void DrawSwatch(Image& image, double cx, double cy, double r, const std::vector<Stripe>& stripes) {
    DropShadow(image, Circle(cx, cy, r), 1.5, 1.5, 0.5);
    Fill(image, Circle(cx, cy, r), Hex(0x2B4650));
    // The smaller radius leaves 1.2 pixels of the dark disc showing as the rim.
    FillStripes(image, Circle(cx, cy, r - 1.2), cy - r, cy + r, stripes);
    Fill(image, Arc(cx, cy, r - 3, 1.6, 200, 250), kWhite, 0.55);
}

} // namespace skin
