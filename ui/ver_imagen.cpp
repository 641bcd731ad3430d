/*
 * Shows one picture in a fixed tool window that closes when the picture is clicked or Escape is
 * pressed. The constant tables hold the design, and VerImagen() ties them to the event handlers.
 * The sizes in the design are provisional, because each activation runs FitToPicture, which
 * resizes the window around the picture's current size.
 */
#include "ui/ver_imagen.h"

#include "sys/forms/forms.h"
#include "sys/forms/keys.h"
#include "sys/forms/rounding.h"

namespace ui {

using namespace sys::forms;

namespace {

constexpr ControlDesign kControls[] = {
    {.name = "ImgFondo",
     .kind = ControlKind::Image,
     .left = 120,
     .top = 120,
     .width = 975,
     .height = 375},
};

constexpr FocusStop kFocusStops[] = {
    {.control = "ImgFondo", .name = "Imagen de fondo"},
};

constexpr FormDesign kVerImagen = {
    .name = "VerImagen",
    .caption = "Imagen de fondo",
    .frame = FrameKind::FixedToolWindow,
    .showInTaskbar = false,
    .systemPlaced = true,
    .clientWidth = 1380,
    .clientHeight = 825,
    .backColour = kScrollBarColour,
    .controls = kControls,
    .focusStops = kFocusStops,
};

void Form_Load(Form&, const EventArgs&) {}

// On every activation, as before it was first shown.
void Form_Activate(Form& self, const EventArgs&) {
    FitToPicture(self);
}

void ImgFondo_Click(Form& self, const EventArgs&) {
    self.forms().unload(self);
}

void Form_KeyDown(Form& self, const EventArgs& args) {
    // Other keys pass through untouched; Escape is zeroed through the pointer, so the event's
    // sender sees no key left to handle.
    if (*args.keyCode != kKeyEscape)
        return;
    *args.keyCode = 0;
    self.forms().unload(self);
}

} // namespace

// Whatever the frame of a tool window measures on this system.
void FitToPicture(Form& self) {
    // Must come first, because the client and picture sizes below are read as pixels.
    self.setScaleMode(kScalePixels);
    const auto img = self.control("ImgFondo");
    // Frame thickness is outer size less client size: at 15 twips per pixel, a 1500-twip window
    // with 94 client pixels gives 100 - 94 = 6.
    const int16_t frameX =
        RoundToInt16(self.scaleX(self.width(), kScaleTwips, kScalePixels) - self.scaleWidth());
    const int16_t frameY =
        RoundToInt16(self.scaleY(self.height(), kScaleTwips, kScalePixels) - self.scaleHeight());
    // With that frame, a 640-pixel picture needs 646 pixels, passed on as 9690 twips.
    self.resize(self.scaleX(static_cast<float>(frameX) + img->width(), kScalePixels, kScaleTwips),
                self.scaleY(static_cast<float>(frameY) + img->height(), kScalePixels, kScaleTwips));
    img->setLeft(0);
    img->setTop(0);
}

const FormClass& VerImagen() {
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    static const FormClass kClass{kVerImagen,
                                  {
                                      {"Form", Event::Load, Form_Load},
                                      {"Form", Event::Activate, Form_Activate},
                                      {"Form", Event::KeyDown, Form_KeyDown},
                                      {"ImgFondo", Event::Click, ImgFondo_Click},
                                  }};
    return kClass;
}

} // namespace ui
