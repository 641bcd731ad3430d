// The title bar's small buttons: menu, minimise and close, each in its resting
// and highlighted look. Every glyph keeps to columns 4-15, so the four columns
// where the minimise button overlaps the close button stay plain background.
#include "pictures.h"

namespace skin {
namespace {

constexpr int kWidth = 20;
constexpr int kMenuWidth = 19;
constexpr int kHeight = 18;
// The square that menu and close buttons draw: columns 4-15, rows 4-14.
constexpr int kLeft = 4, kRight = 15, kTop = 4, kBottom = 14;

// A one-pixel frame around the square, its corners blended into the background.
void DrawRim(Image& image, Rgb rim, Rgb background) {
    FillBox(image, kLeft, kTop, kRight, kTop, rim);
    FillBox(image, kLeft, kBottom, kRight, kBottom, rim);
    FillBox(image, kLeft, kTop, kLeft, kBottom, rim);
    FillBox(image, kRight, kTop, kRight, kBottom, rim);
    const Rgb corner = Mix(rim, background, 0.5);
    for (int x : {kLeft, kRight})
        for (int y : {kTop, kBottom})
            image.set(x, y, corner);
}

// Rounds the inside of the frame's corners towards the fill.
void SoftenInside(Image& image, Rgb rim, Rgb fill) {
    const Rgb corner = Mix(rim, fill, 0.5);
    for (int x : {kLeft + 1, kRight - 1})
        for (int y : {kTop + 1, kBottom - 1})
            image.set(x, y, corner);
}

Picture Menu(const char* name, Rgb fill, Rgb rim, int tableSize) {
    Image image(kMenuWidth, kHeight, kSlate);
    FillBox(image, kLeft, kTop, kRight, kBottom, fill);
    DrawRim(image, rim, kSlate);
    SoftenInside(image, rim, fill);
    return {name, image, tableSize};
}

Picture Minimise(const char* name, Rgb bar, Rgb corner) {
    Image image(kWidth, kHeight, kSlate);
    FillBox(image, kLeft, 12, kRight, 14, bar);
    for (int x : {kLeft, kRight})
        for (int y : {12, 14})
            image.set(x, y, corner);
    return {name, image, 4};
}

// The cross of the close button: two strokes two pixels wide meeting at the
// middle of columns 7-12, rows 7-11.
void DrawCross(Image& image, Rgb ink) {
    static constexpr const char* kCross[] = {
        "##..##", ".####.", "..##..", ".####.", "##..##",
    };
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 6; ++col)
            if (kCross[row][col] == '#')
                image.set(7 + col, 7 + row, ink);
}

// The close buttons sit on a background two levels off the title bar's colour.
constexpr Rgb kCloseBackground = Hex(0x3B5A63);

Picture Close() {
    Image image(kWidth, kHeight, kCloseBackground);
    DrawRim(image, Hex(0x748A91), kCloseBackground);
    DrawCross(image, kYellow);
    return {"ImgCerrar", image, 8};
}

Picture CloseHighlighted() {
    Image image(kWidth, kHeight, kCloseBackground);
    FillBox(image, kLeft, kTop, kRight, kBottom, kWhite);
    DrawRim(image, kWhite, kCloseBackground);
    DrawCross(image, kSlate);
    return {"ImgCerrarOn", image, 4};
}

} // namespace

std::vector<Picture> TitleButtonPictures() {
    std::vector<Picture> pictures;
    pictures.push_back(Menu("ImgMenu", Hex(0x287C91), Hex(0x748B91), 8));
    pictures.push_back(Menu("ImgMenuOn", kCyan, kWhite, 16));
    pictures.push_back(Minimise("ImgMinimizar", Hex(0x9CACB1), Hex(0x758C92)));
    pictures.push_back(Minimise("ImgMinimizarOn", kWhite, Hex(0xB2BFC2)));
    pictures.push_back(Close());
    pictures.push_back(CloseHighlighted());
    return pictures;
}

} // namespace skin
