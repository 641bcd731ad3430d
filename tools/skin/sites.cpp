// The three recommended sites' logos (73 x 41), each in a faded resting look
// and a full-colour highlighted look: the Sonrisas smiley, the GloboMail globe
// and envelope, the Portalia wordmark.
#include "font.h"
#include "pictures.h"
#include "shapes.h"

namespace skin {
namespace {

constexpr int kWidth = 73;
constexpr int kHeight = 41;

// Colours of one look of a logo.
struct Look {
    // Adds the drop shadow and the two highlights, and picks the stronger cheek colour.
    bool full;
    Rgb face;
    Rgb rim;
    Rgb ink;
};

Image Smiley(const Look& look) {
    Image image(kWidth, kHeight, kWhite);
    constexpr double cx = 35.5, cy = 19.5, r = 17;
    // Painted before the face, which leaves only a crescent of it at the lower right.
    if (look.full)
        Fill(image, Circle(cx + 2.5, cy + 2.5, r), Hex(0xB4B4B4));
    Fill(image, Circle(cx, cy, r), look.rim);
    // The smaller radius leaves a rim 1.3 pixels wide.
    Fill(image, Circle(cx, cy, r - 1.3), look.face);
    if (look.full) {
        Fill(image, Arc(cx, cy, r - 3.2, 2.2, 120, 180), Hex(0xF2D000), 0.6);
        Fill(image, Ellipse(cx - 6, cy - 10, 4.5, 2.2), kWhite, 0.6);
    }
    // Closed, smiling eyes: two small arches.
    static constexpr const char* kEye[] = {".###.", "##.##", "#...#"};
    // The arches span x from 28 to 33 and from 38 to 43, so their centres, 30.5 and 40.5, lie 5
    // either side of the face's centre at 35.5. They are set pixel by pixel to stay crisp.
    for (int ex : {28, 38})
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 5; ++col)
                if (kEye[row][col] == '#')
                    image.set(ex + col, 14 + row, look.ink);
    // A wide smile with rounded corners, and rosy cheeks.
    Fill(image, Arc(cx, cy + 1, 10, 2.4, 25, 155), look.ink);
    // Dots on the ends of the smile, which Arc cuts square. At 25 degrees a radius of 10 gives
    // offsets of 9.06 and 4.23, plus 1 for the lowered centre; 1.2 is half the stroke's width.
    // Move them together with the arc.
    Fill(image, Circle(cx + 9.1, cy + 5.3, 1.2) | Circle(cx - 9.1, cy + 5.3, 1.2), look.ink);
    const Rgb cheek = look.full ? Hex(0xFF9A3C) : Hex(0xFFDDB0);
    Fill(image, Ellipse(cx - 11.5, cy + 3, 2.6, 1.6) | Ellipse(cx + 11.5, cy + 3, 2.6, 1.6), cheek,
         0.45);
    return image;
}

// Colours of one look of the GloboMail logo.
struct GlobeLook {
    Rgb globe;
    Rgb shade;
    Rgb grid;
    Rgb ring;
    Rgb envelopeLine;
    Rgb name;
    Rgb nameAccent;
};

Image Globe(const GlobeLook& look) {
    Image image(kWidth, kHeight, kWhite);
    constexpr double cx = 15, cy = 19.5, r = 11.5;
    constexpr double tilt = -18;
    // The smaller ellipse taken out of the larger leaves a thin band; the negative tilt lifts its
    // right end.
    const Shape orbit = Rotated(Ellipse(cx, cy, 15, 5) - Ellipse(cx, cy, 13.3, 3.5), cx, cy, tilt);
    // The half-plane above the centre, tilted like the band, splits it in two. The upper part is
    // painted before the globe and gets covered by it, the lower part after it, so the ring seems
    // to pass round the globe.
    const Shape behind = Rotated(Box(-100, -100, 200, cy), cx, cy, tilt);
    Fill(image, orbit & behind, look.ring);

    Fill(image, Circle(cx, cy, r), look.globe);
    // A disc minus its copy moved up and left leaves a crescent of shade at the lower right.
    Fill(image, Circle(cx, cy, r) - Circle(cx - 2.5, cy - 2.5, r), look.shade);
    const Shape ball = Circle(cx, cy, r - 0.6);
    // Two nested ellipses give a meridian about 1.1 pixels wide at the middle; the ball's smaller
    // radius keeps the grid off the outline.
    Fill(image, ball & (Ellipse(cx, cy, 5, r) - Ellipse(cx, cy, 3.9, r - 1)), look.grid, 0.8);
    Fill(image, ball & (Ellipse(cx, cy, 9, r) - Ellipse(cx, cy, 7.9, r - 1)), look.grid, 0.8);
    // The middle line fills row 19 exactly; the other two straddle two rows, for instance 13.5 to
    // 14.5, and look softer.
    for (double dy : {-5.5, 0.0, 5.5})
        Fill(image, ball & Box(0, cy + dy - 0.5, 100, cy + dy + 0.5), look.grid, 0.8);
    Fill(image, orbit - behind, look.ring);

    // The envelope crossing the globe.
    constexpr double ex0 = 13, ey0 = 20, ex1 = 28, ey1 = 30;
    Fill(image, Box(ex0 + 1, ey0 + 1, ex1 + 1, ey1 + 1), look.shade, 0.35);
    Fill(image, Box(ex0, ey0, ex1, ey1), look.envelopeLine);
    // Inset by one pixel, so the box under it remains as the outline.
    Fill(image, Box(ex0 + 1, ey0 + 1, ex1 - 1, ey1 - 1), kWhite);
    const double mx = (ex0 + ex1) / 2;
    Fill(image,
         Capsule({ex0 + 1.2, ey0 + 1.2}, {mx, ey0 + 5.5}, 1.1) |
             Capsule({mx, ey0 + 5.5}, {ex1 - 1.2, ey0 + 1.2}, 1.1),
         look.envelopeLine);

    const BitmapFont& font = SmallFont();
    const int x = 33;
    font.draw(image, x, 16, "Globo", look.name);
    // Starts from the measured width of the first part, so the two colours read as one name with
    // one column added between them.
    font.draw(image, x + font.width("Globo") + 1, 16, "Mail", look.nameAccent);
    return image;
}

Image Wordmark(Rgb background, Rgb mark, Rgb tagline) {
    Image image(kWidth, kHeight, background);
    Caps11Font().drawCentred(image, 0, kWidth, 9, "PORTALIA", mark);
    SmallFont().drawCentred(image, 0, kWidth, 23, "correo gratis", tagline);
    return image;
}

} // namespace

std::vector<Picture> SitePictures() {
    // Shared by the face and the exact list below, so that the colour protected from reduction is
    // the one really drawn.
    const Rgb bright = Hex(0xFFFF10);
    const Look faded{false, Hex(0xFFF8B8), Hex(0xEADFA0), Hex(0xD9CB93)};
    const Look full{true, bright, Hex(0xD49A00), Hex(0x4A3000)};
    const GlobeLook pale{Hex(0xB4E3EE), Hex(0x9CD3E2), Hex(0xD8F1F7), Hex(0xF5E2A6),
                         Hex(0xA9C9D6), Hex(0xA9BAC4), Hex(0x9ECFDC)};
    const GlobeLook vivid{Hex(0x00A4BD), Hex(0x00839A), Hex(0x4CC6DA), Hex(0xF2A900),
                          Hex(0x1D4E6B), Hex(0x15324A), Hex(0x00839A)};
    const Rgb navy = Hex(0x000033);
    // Wordmarks name no exact colours, so if one has more colours than its table, any of them may
    // be averaged.
    return {
        {"ImgRecomendado1Off", Smiley(faded), 256, {kWhite}},
        {"ImgRecomendado1", Smiley(full), 128, {kWhite, bright}},
        {"ImgRecomendado2Off", Globe(pale), 256, {kWhite}},
        {"ImgRecomendado2", Globe(vivid), 128, {kWhite, Hex(0x00A4BD)}},
        {"ImgRecomendado3Off", Wordmark(Hex(0xF7F7F7), Hex(0xA7B4C2), Hex(0xCDCDCD)), 64},
        {"ImgRecomendado3", Wordmark(Hex(0xEFEFEF), navy, Hex(0x808080)), 128},
    };
}

} // namespace skin
