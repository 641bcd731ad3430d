#include "ui/ver_imagen.h"

#include "base/rounding.h"
#include "sys/forms/forms.h"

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
    {.control = ControlIndex(kControls, "ImgFondo"),
     .name = "Imagen de fondo",
     .action = "Presionar"},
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
    .closesOnEscape = true,
};

using Self = VerImagenKind::Self;

// The client area exactly the picture: whatever the frame of a tool window
// measures on this system.
void FitToPicture(Form& self) {
    self.setScaleMode(kScalePixels);
    const auto img = self.control("ImgFondo");
    const int16_t frameX = base::RoundToInt16(self.scaleX(self.width(), kScaleTwips, kScalePixels) -
                                              self.scaleWidth());
    const int16_t frameY = base::RoundToInt16(
        self.scaleY(self.height(), kScaleTwips, kScalePixels) - self.scaleHeight());
    self.resize(self.scaleX(static_cast<float>(frameX) + img->width(), kScalePixels, kScaleTwips),
                self.scaleY(static_cast<float>(frameY) + img->height(), kScalePixels, kScaleTwips));
    img->setLeft(0);
    img->setTop(0);
}

void Form_Load(Self&) {}

// On every activation; the first comes before the window is first painted.
void Form_Activate(Self& self) {
    FitToPicture(self);
}

void ImgFondo_Click(Self& self) {
    self.forms().unload(self);
}

} // namespace

const VerImagenKind& VerImagen() {
    static const VerImagenKind kKind{Bindings<Self, kVerImagen>()
                                         .window<Event::Load>(Form_Load)
                                         .window<Event::Activate>(Form_Activate)
                                         .control<Event::Click>("ImgFondo", ImgFondo_Click)};
    return kKind;
}

} // namespace ui
