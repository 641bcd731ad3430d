// The application icon's picture: a white square with a broad blue arrow that
// enters from the left over a yellow stripe and bends down to the lower right,
// the name "Velmora" in tiny letters (grey over blue) with a red "1.0", and a
// dark bar with grey and yellow dots along the bottom. The two larger sizes are
// drawn from one design; the 16-pixel one is placed pixel by pixel.
#include "cursor_and_icon.h"
#include "font.h"
#include "shapes.h"

#include <cmath>
#include <numbers>

namespace skin {
namespace {

constexpr Rgb kPaper = Hex(0xFFFFFF);
constexpr Rgb kBlue = Hex(0x0098FF);
constexpr Rgb kStripe = Hex(0xFFCF00); // the stripe under the arrow and the yellow dots
constexpr Rgb kGrey = Hex(0x8A9399);
constexpr Rgb kRed = Hex(0xE0262B);
constexpr Rgb kBar = Hex(0x243840);
constexpr Rgb kDot = Hex(0xA9B4B9);
constexpr Rgb kBorder = Hex(0xB5C0C5);

struct Step {
    Point at;
    Point normal; // to the right of the direction of travel: the stripe's side
};

// The arrow's centre line in a 48-pixel frame: east from the left edge, a
// bend, then south-east to the base of the head.
std::vector<Step> ArrowPath() {
    std::vector<Step> path;
    for (double x = -4; x < 18; x += 2)
        path.push_back({{x, 11}, {0, 1}});
    constexpr double r = 9;
    for (int i = 0; i <= 9; ++i) {
        const double a = (-90 + 5 * i) * std::numbers::pi / 180;
        path.push_back(
            {{18 + r * std::cos(a), 11 + r + r * std::sin(a)}, {-std::cos(a), -std::sin(a)}});
    }
    const Point from = path.back().at;
    for (int i = 1; i <= 4; ++i)
        path.push_back({{from.x + 1.5 * i, from.y + 1.5 * i}, path.back().normal});
    return path;
}

// Draws the arrow scaled by k.
void DrawArrow(Image& image, double k) {
    const auto fill = [&](const Shape& shape, Rgb colour) { Fill(image, shape, colour); };
    const std::vector<Step> path = ArrowPath();
    std::vector<Point> centre, stripe;
    for (const Step& s : path) {
        centre.push_back({s.at.x * k, s.at.y * k});
        stripe.push_back({(s.at.x + 5.6 * s.normal.x) * k, (s.at.y + 5.6 * s.normal.y) * k});
    }
    stripe.pop_back();
    fill(Stroke(stripe, 3.2 * k), kStripe);
    fill(Stroke(centre, 8 * k), kBlue);
    const Point base = path.back().at;
    const double d = std::sqrt(0.5);
    constexpr double kHalf = 11, kLength = 12.5;
    fill(Polygon({{(base.x - kHalf * d) * k, (base.y + kHalf * d) * k},
                  {(base.x + kHalf * d) * k, (base.y - kHalf * d) * k},
                  {(base.x + kLength * d) * k, (base.y + kLength * d) * k}}),
         kBlue);
}

void DrawFrame(Image& image, int barRows) {
    const int last = image.width() - 1;
    FillBox(image, 0, 0, last, 0, kBorder);
    FillBox(image, 0, 0, 0, last, kBorder);
    FillBox(image, last, 0, last, last, kBorder);
    FillBox(image, 0, last - barRows + 1, last, last, kBar);
}

// A row of dots along the bottom bar, alternately grey and yellow.
void DrawDots(Image& image, int row, int dot, int pitch) {
    int i = 0;
    for (int x = pitch / 2; x + dot <= image.width() - 1; x += pitch, ++i)
        FillBox(image, x, row, x + dot - 1, row + dot - 1, i % 2 == 0 ? kDot : kStripe);
}

Image Large() {
    Image image(48, 48, kPaper);
    DrawArrow(image, 1.0);
    const BitmapFont& font = SmallFont();
    font.draw(image, 4, 25, "Vel", kGrey);
    font.draw(image, 4, 33, "mora", kBlue);
    TinyFont().draw(image, 34, 35, "1.0", kRed);
    DrawFrame(image, 6);
    DrawDots(image, 44, 2, 4);
    return image;
}

Image Medium() {
    Image image(32, 32, kPaper);
    DrawArrow(image, 32.0 / 48);
    const BitmapFont& font = TinyFont();
    font.draw(image, 2, 16, "Vel", kGrey);
    font.draw(image, 2, 22, "mora", kBlue);
    font.draw(image, 22, 22, "1.0", kRed);
    DrawFrame(image, 4);
    DrawDots(image, 29, 1, 3);
    return image;
}

// At 16 pixels every pixel is placed by hand.
Image Small() {
    static constexpr const char* kPixels[] = {
        "bbbbbbbbbbbbbbbb", //
        "b..............b", //
        "BBBBBBBB.......b", //
        "BBBBBBBBB......b", //
        "BBBBBBBBBB..B..b", //
        "YYYYYYYBBBBBB..b", //
        "b.....YYBBBBB..b", //
        "b......YYBBBB..b", //
        "b.......BBBBB..b", //
        "b......BBBBBB..b", //
        "b.GGG..........b", //
        "b..............b", //
        "b.BBBBB...RR.R.b", //
        "DDDDDDDDDDDDDDDD", //
        "DdDyDdDyDdDyDdDD", //
        "DDDDDDDDDDDDDDDD", //
    };
    Image image(16, 16, kPaper);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            switch (kPixels[y][x]) {
            case 'b':
                image.set(x, y, kBorder);
                break;
            case 'B':
                image.set(x, y, kBlue);
                break;
            case 'Y':
                image.set(x, y, kStripe);
                break;
            case 'G':
                image.set(x, y, kGrey);
                break;
            case 'R':
                image.set(x, y, kRed);
                break;
            case 'D':
                image.set(x, y, kBar);
                break;
            case 'd':
                image.set(x, y, kDot);
                break;
            case 'y':
                image.set(x, y, kStripe);
                break;
            }
        }
    }
    return image;
}

} // namespace

Image IconPicture(int size) {
    return size == 48 ? Large() : size == 32 ? Medium() : Small();
}

} // namespace skin
