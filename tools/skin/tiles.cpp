// The four command tiles of the main window (129 x 81): the miniature
// messenger window at the left, a drawing of what the command does over it,
// and the command's words at the top right.
#include "font.h"
#include "miniature.h"
#include "pictures.h"

namespace skin {
namespace {

constexpr int kWidth = 129;
constexpr int kHeight = 81;
constexpr int kTextRight = 123; // the words end on this column
constexpr Rgb kPink = Hex(0xFF6699);

// Every tile passes the whole list; Index gives a slot only to those that occur in the picture. It
// is built during static initialisation, so CommandTilePictures must not be called from another
// file's static initialiser.
const std::vector<Rgb> kExact = {kWhite, kSlate, kCyan, kYellow, kTeal, kPink};

void DrawWords(Image& image, std::initializer_list<const char*> lines) {
    const BitmapFont& font = BoldFont();
    int top = 8;
    for (const char* line : lines) {
        font.draw(image, kTextRight + 1 - font.width(line), top, line, kSlate);
        top += 13;
    }
}

// A magnifying glass whose lens shows the skin's stripes.
void DrawMagnifier(Image& image) {
    constexpr double cx = 37, cy = 48, r = 15;
    // The grip starts about 19 pixels from the lens centre, just clear of the rim, which ends at
    // 17. The thin neck bridges the gap, and its inner end is hidden by the lens and rim painted
    // later.
    const Point gripFrom{cx + 13.5, cy + 13.5}, gripTo{cx + 24, cy + 24};
    // One shadow for the union; separate ones would darken twice where grip and lens overlap.
    DropShadow(image, Capsule(gripFrom, gripTo, 6) | Circle(cx, cy, r + 1.5), 2, 2, 0.5);
    Fill(image, Capsule({cx + 10, cy + 10}, {cx + 14, cy + 14}, 4.5), Hex(0x9AA3A8));
    Fill(image, Capsule(gripFrom, gripTo, 6), Hex(0x2A2A2E));
    Fill(image,
         Capsule({gripFrom.x - 0.8, gripFrom.y + 0.4}, {gripTo.x - 1.2, gripTo.y - 0.6}, 1.2),
         Hex(0x6A6E78));
    FillStripes(image, Circle(cx, cy, r), cy - r, cy + r, SkinStripes());
    Fill(image, Arc(cx, cy, r - 3.5, 2.2, 195, 255), kWhite, 0.7);
    Fill(image, Circle(cx - 8, cy - 3.5, 1.2), kWhite, 0.8);
    // The rim covers radii 13.6 to 17, hiding the antialiased edge of the stripes at 15.
    Fill(image, Ring(cx, cy, r + 0.3, 3.4), Hex(0x2A2A2E));
    Fill(image, Arc(cx, cy, r + 0.2, 1.0, 190, 280), Hex(0x7A808A));
}

// A dark-red arrow pointing right, from x0 to x1 along row y.
void DrawArrow(Image& image, double x0, double x1, double y) {
    constexpr Rgb kRed = Hex(0xA3161A);
    // The shaft runs 1.5 pixels into the head, whose base is at x1 - 7.5, so no seam shows between
    // them.
    const Shape shaft = Box(x0, y - 1.8, x1 - 6, y + 1.8);
    const Shape head = Polygon({{x1 - 7.5, y - 6}, {x1, y}, {x1 - 7.5, y + 6}});
    DropShadow(image, shaft | head, 1.2, 1.2, 0.45);
    Fill(image, shaft | head, kRed);
    // A lighter strip along the top half of the shaft's upper side, stopping just inside the head.
    Fill(image, Box(x0, y - 1.8, x1 - 7, y - 0.9), Hex(0xD2464A));
}

// Black binoculars with orange lenses, seen from the front.
void DrawBinoculars(Image& image) {
    constexpr Rgb kBody = Hex(0x1E1E22);
    constexpr Rgb kSheen = Hex(0x5A5E66);
    const double left = 28, right = 57, cy = 58, r = 12;
    const Shape eyepieces =
        RoundBox(left - 7, 33, left + 7, 50, 2.5) | RoundBox(right - 7, 33, right + 7, 50, 2.5);
    // The barrels begin at row 46 and the bridge at 42, while the eyepieces reach down to 50;
    // painting the barrels later hides that joint.
    const Shape barrels =
        Circle(left, cy, r) | Circle(right, cy, r) | RoundBox(left, 42, right, 57, 3);
    DropShadow(image, eyepieces | barrels, 2.5, 2.5, 0.55);
    Fill(image, eyepieces, kBody);
    Fill(image, Box(left - 5, 34, left - 3.5, 49) | Box(right - 5, 34, right - 3.5, 49), kSheen);
    Fill(image, barrels, kBody);
    Fill(image, RoundBox(left + 6, 44, right - 6, 48, 1.5), Hex(0x3A3D44));
    for (double x : {left, right}) {
        Fill(image, Arc(x, cy, r - 0.8, 1.2, 190, 300), kSheen);
        // Radius 9 inside a barrel of 12, then a lens of 7.8, leaves a black ring 1.2 pixels wide
        // round the glass.
        Fill(image, Circle(x, cy, r - 3), Hex(0x0C0C0E));
        Fill(image, Circle(x, cy, r - 4.2),
             VerticalGradient(cy - r + 4, cy + r - 4, Hex(0xFFC447), Hex(0xE2560C)));
        Fill(image, Arc(x, cy, r - 6.5, 1.8, 200, 260), Hex(0xFFF3D0), 0.85);
        Fill(image, Circle(x + 2.5, cy + 2.5, 0.9), Hex(0xFFE0A0), 0.6);
    }
}

// A blue book standing on its edge, a question mark on its cover.
void DrawBook(Image& image) {
    constexpr double x0 = 48, y0 = 26, x1 = 79, y1 = 75;
    const Shape book = RoundBox(x0, y0, x1, y1, 2);
    // An opacity above 1 works here because DropShadow splits it: 1.4 becomes 0.63 and 0.77.
    DropShadow(image, book, 4, 3, 1.4);
    // The pages go under the cover, which is painted later, so only the 1.5 pixels beyond its
    // right edge stay visible.
    Fill(image, RoundBox(x0 + 3, y0 + 1.5, x1 + 1.5, y1 - 0.5, 1.5), Hex(0xF4F1E6));
    Fill(image, Box(x1 - 1, y0 + 3, x1 + 1.5, y1 - 2), Hex(0xD9D3BE));
    Fill(image, book, VerticalGradient(y0, y1, Hex(0x3F86E8), Hex(0x1747A6)));
    // Intersected with the book so that the spine keeps the rounded corners.
    Fill(image, Box(x0, y0, x0 + 4, y1) & book, Hex(0x123B8C));
    Fill(image, Box(x0 + 4, y0 + 1, x0 + 5, y1 - 1), Hex(0x6FA6F2), 0.6);
    // The question mark: a hook, a short stem and a dot.
    constexpr double qx = 65, qy = 43;
    constexpr Rgb kMark = Hex(0xFFFFFF);
    // From 160 clockwise to 90 is 290 degrees: from the left over the top and round to the bottom,
    // where the stem, as wide as the stroke, overlaps its end. The stem stops 2.8 pixels above the
    // dot.
    Fill(image, Arc(qx, qy, 7, 4.4, 160, 90), kMark);
    Fill(image, Box(qx - 2.2, qy + 6.5, qx + 2.2, qy + 13), kMark);
    Fill(image, Circle(qx, qy + 18.5, 2.7), kMark);
}

// Window first: the caller draws its own subject over it, then the words.
Picture Tile(const char* name, int tableSize, Rgb background) {
    Image image(kWidth, kHeight, background);
    DrawMessengerWindow(image);
    return {name, image, tableSize, kExact};
}

} // namespace

std::vector<Picture> CommandTilePictures() {
    std::vector<Picture> tiles;

    Picture view = Tile("ImgVerFondoActual", 128, kWhite);
    DrawMagnifier(view.image);
    DrawWords(view.image, {"Ver fondo", "actual"});
    tiles.push_back(std::move(view));

    Picture change = Tile("ImgCambiarFondo", 128, kWhite);
    // The source disc ends at x = 36, the arrow runs from 38 to 60, and the next disc begins at
    // 63.5; moving one means moving its neighbours.
    DrawSwatch(change.image, 25, 54, 11, SkinStripes());
    DrawArrow(change.image, 38, 60, 55);
    DrawSwatch(change.image, 73, 58, 9.5,
               {{kYellow, 0.34}, {Hex(0xB9C2C6), 0.3}, {Hex(0x1F63C6), 0.36}});
    DrawSwatch(change.image, 101, 58, 9.5, {{kCyan, 0.36}, {kPink, 0.3}, {kYellow, 0.34}});
    DrawWords(change.image, {"Cambiar", "fondo"});
    tiles.push_back(std::move(change));

    Picture find = Tile("ImgBuscarFondos", 256, kWhite);
    DrawBinoculars(find.image);
    DrawWords(find.image, {"Buscar", "fondos"});
    tiles.push_back(std::move(find));

    // The background is itself one of the exact colours, so colour reduction leaves it unchanged.
    Picture help = Tile("ImgMostrarAyuda", 256, kCyan);
    DrawBook(help.image);
    DrawWords(help.image, {"Ayuda"});
    tiles.push_back(std::move(help));
    return tiles;
}

} // namespace skin
