// The main window's background: title bar, cyan rules, the grey panel under
// the command tiles, the light cyan band with the recommended sites, and the
// teal strip at the foot. It uses exactly the eight colours of the skin.
#include "font.h"
#include "pictures.h"

namespace skin {
namespace {

constexpr int kWidth = 475;
constexpr int kHeight = 237; // one row more than the window shows

// The recommended sites' images: 73 pixels wide at these columns.
constexpr int kSiteWidth = 73;
constexpr int kSiteColumns[] = {Px(2820), Px(4130), Px(5450)};
constexpr const char* kSiteNames[] = {"Sonrisas", "GloboMail", "Portalia"};

// "Vel" in yellow, "mora" in white, and two small colon-like marks after it.
void DrawTitle(Image& image) {
    constexpr int kLeft = 22, kTop = 5;
    const BitmapFont& font = BoldFont();
    font.draw(image, kLeft, kTop, "Vel", kYellow);
    const int mora = kLeft + font.width("Vel") + 1;
    font.draw(image, mora, kTop, "mora", kWhite);
    int x = mora + font.width("mora") + 3;
    for (int mark = 0; mark < 2; ++mark, x += 4) {
        FillBox(image, x, kTop + 4, x + 1, kTop + 5, kWhite);
        FillBox(image, x, kTop + 8, x + 1, kTop + 9, kWhite);
    }
}

} // namespace

Picture BackgroundPicture() {
    Image image(kWidth, kHeight, kPanel);
    const int right = kWidth - 1;
    FillBox(image, 0, 0, right, 17, kSlate);
    FillBox(image, 0, 18, right, 19, kCyan);
    FillBox(image, 0, 20, right, 127, kPanel);
    FillBox(image, 0, 128, right, 219, kBand);
    FillBox(image, 0, 220, right, 225, kCyan);
    FillBox(image, 0, 226, right, kHeight - 1, kTeal);
    DrawTitle(image);

    Caps7Font().draw(image, 173, 134, "RECOMENDAMOS", kNavy, 1);
    FillBox(image, 172, 145, 450, 213, kTeal);
    for (int i = 0; i < 3; ++i)
        BoldFont().drawCentred(image, kSiteColumns[i], kSiteWidth, 198, kSiteNames[i], kWhite);
    return {"Principal", image, 8};
}

} // namespace skin
