// The maker's logo (223 x 88, on white): a rounded badge holding a white ring
// and a yellow moon, beside the word "Ostrane" in rounded strokes and
// "software" under it.
#include "font.h"
#include "pictures.h"
#include "shapes.h"

#include <cmath>
#include <numbers>

namespace skin {
namespace {

constexpr Rgb kInk = Hex(0x2C4852);
constexpr Rgb kAccent = Hex(0x3F8FA3);
constexpr Rgb kBadgeTop = Hex(0x4A8797);
constexpr Rgb kBadgeBottom = Hex(0x233F48);

// Letters are drawn as spines (paths in a frame whose y grows up from the
// baseline) stroked with round ends.
constexpr double kStroke = 5.0;
constexpr double kXHeight = 22;
constexpr double kCapHeight = 30;
constexpr double kLow = kStroke / 2;             // the spine's lowest row
constexpr double kHigh = kXHeight - kStroke / 2; // its highest row in lowercase
constexpr double kMiddle = kXHeight / 2;
constexpr double kGap = 2.5; // between the letters' outer edges

using Path = std::vector<Point>;

struct Letter {
    std::vector<Path> spines;
    double width; // outer width, stroke included
};

// Points along an elliptical arc, angles in degrees counter-clockwise with y up.
Path ArcPath(double cx, double cy, double rx, double ry, double from, double to) {
    Path path;
    const int steps = std::max(4, static_cast<int>(std::abs(to - from) / 6));
    for (int i = 0; i <= steps; ++i) {
        const double t = (from + (to - from) * i / steps) * std::numbers::pi / 180;
        path.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
    return path;
}

Path Then(Path path, const Path& more) {
    path.insert(path.end(), more.begin(), more.end());
    return path;
}

Letter LetterOf(char letter) {
    const double x = kStroke / 2;
    const double bowl = (kHigh - kLow) / 2;
    switch (letter) {
    case 'O': {
        const double ry = (kCapHeight - kStroke) / 2, rx = ry * 0.96;
        return {{ArcPath(x + rx, kCapHeight / 2, rx, ry, 0, 360)}, 2 * rx + kStroke};
    }
    case 's': {
        const double q = (kHigh - kLow) / 4, rx = q * 1.45;
        return {{Then(ArcPath(x + rx, kMiddle + q, rx, q, 20, 270),
                      ArcPath(x + rx, kMiddle - q, rx, q, 90, -160))},
                2 * rx + kStroke};
    }
    case 't':
        return {
            {Then(Path{{x + 3.5, kXHeight + 5}}, ArcPath(x + 7.5, kLow + 3.5, 4, 3.5, 180, 270)),
             Path{{x, kHigh}, {x + 9, kHigh}}},
            9 + kStroke};
    case 'r':
        return {{Path{{x, kLow}, {x, kHigh}}, ArcPath(x + 5.5, kHigh - 5, 5.5, 5, 180, 50)},
                5.5 + 5.5 * std::cos(50 * std::numbers::pi / 180) + kStroke};
    case 'n':
        return {{Path{{x, kLow}, {x, kHigh}},
                 Then(ArcPath(x + 6, kHigh - 6, 6, 6, 180, 0), Path{{x + 12, kLow}})},
                12 + kStroke};
    case 'a':
        return {
            {ArcPath(x + 7.5, kMiddle, 7.5, bowl, 0, 360), Path{{x + 15, kLow}, {x + 15, kHigh}}},
            15 + kStroke};
    case 'e':
        return {{Then(Path{{x, kMiddle}, {x + 15, kMiddle}},
                      ArcPath(x + 7.5, kMiddle, 7.5, bowl, 0, 318))},
                15 + kStroke};
    }
    return {{}, 0};
}

double WordWidth(std::string_view word) {
    double width = -kGap;
    for (char c : word)
        width += LetterOf(c).width + kGap;
    return width;
}

// Draws the word with its left edge at column left and its baseline on row baseline.
void DrawWord(Image& image, double left, double baseline, std::string_view word, Rgb ink) {
    for (char c : word) {
        const Letter letter = LetterOf(c);
        for (const Path& spine : letter.spines) {
            Path screen;
            for (const Point& p : spine)
                screen.push_back({left + p.x, baseline - p.y});
            Fill(image, Stroke(screen, kStroke), ink);
        }
        left += letter.width + kGap;
    }
}

constexpr double kBadgeSize = 52;

void DrawBadge(Image& image, double x0) {
    constexpr double y0 = 18, y1 = y0 + kBadgeSize;
    const double x1 = x0 + kBadgeSize;
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const Shape badge = RoundBox(x0, y0, x1, y1, 12);
    Fill(image, Moved(badge, 1.5, 2), Hex(0xD5DCDF));
    const Paint gradient = VerticalGradient(y0, y1, kBadgeTop, kBadgeBottom);
    Fill(image, badge, gradient);
    Fill(image, badge & Ellipse(cx, y0 - 6, 40, 30), kWhite, 0.10);
    Fill(image, Ring(cx, cy, 13, 7), kWhite);
    Fill(image, Circle(cx + 13, cy - 13, 8), gradient);
    Fill(image, Circle(cx + 13, cy - 13, 5.2), kYellow);
    Fill(image, Circle(cx + 11.5, cy - 14.5, 1.9), Hex(0xFFE680), 0.8);
}

} // namespace

Picture LogoPicture() {
    Image image(223, 88, kWhite);
    // The badge and the word, centred together with 10 pixels between them.
    constexpr double kSpace = 10, kBaseline = 55;
    const double word = WordWidth("Ostrane");
    const double left = std::round((image.width() - (kBadgeSize + kSpace + word)) / 2);
    DrawBadge(image, left);
    DrawWord(image, left + kBadgeSize + kSpace, kBaseline, "Ostrane", kInk);
    const BitmapFont& font = BoldFont();
    const int end = static_cast<int>(std::lround(left + kBadgeSize + kSpace + word));
    font.draw(image, end - font.width("software", 2), 62, "software", kAccent, 2);
    return {"ImgLogoOstrane", image, 256, {kWhite, kYellow}};
}

} // namespace skin
