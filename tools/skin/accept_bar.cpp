// The help window's accept bar (307 x 28): a grey bar with a crimson button
// reading "ACEPTAR", a white rule across it and the crimson block continuing
// below the rule. The highlighted look turns the button dark grey.
#include "font.h"
#include "pictures.h"

namespace skin {
namespace {

constexpr Rgb kCrimson = Hex(0xD80059);
constexpr int kButtonLeft = 108;
constexpr int kButtonRight = 198; // the resting button's last column

Picture AcceptBar(const char* name, Rgb button, int buttonRight) {
    Image image(307, 28, kPanel);
    FillBox(image, kButtonLeft, 0, buttonRight, 21, button);
    Caps8Font().drawCentred(image, kButtonLeft, kButtonRight - kButtonLeft + 1, 7, "ACEPTAR",
                            kWhite, 1);
    FillBox(image, 0, 22, 306, 23, kWhite);
    FillBox(image, kButtonLeft, 24, kButtonRight, 27, kCrimson);
    return {name, image, 4};
}

} // namespace

std::vector<Picture> HelpPictures() {
    return {AcceptBar("ImgAceptar", kCrimson, kButtonRight),
            AcceptBar("ImgAceptarOn", Hex(0x666666), kButtonRight + 1), LogoPicture()};
}

} // namespace skin
