/*
 * Lays out the help window and joins it to its behaviour. One table of layers, listed topmost
 * first, yields at compile time both the controls and the keyboard's focus stops, and when the
 * window's kind is made, the bindings of its buttons. Looks put on by the pointer pile up in the
 * window's hover tracker until bare background, or the focus, clears them.
 */
#include "ui/ayuda.h"

#include "app/web_addresses.h"
#include "sys/forms/forms.h"
#include "ui/skinned_button.h"
#include "ui/window_context.h"

#include <algorithm>

namespace ui {

using namespace sys::forms;

namespace {

using Self = AyudaKind::Self;
using Layer = ui::Layer<Self>;
using SkinnedButton = ui::SkinnedButton<Self>;

constexpr base::Colour kWhite = 0x00FFFFFF;
constexpr base::Colour kGreen = 0x00008000;

// Only bare background reaches this handler: it undoes both hover looks.
void Form_MouseMove(Self& self, const MouseEvent&) {
    Apaga(self);
}

// Bound to the resting and the highlighted image alike: once the pointer has hidden the resting
// one, the click lands on the image beneath.
void ImgAceptar_Click(Self& self) {
    self.forms().unload(self);
}

// Order decides what covers what: Label2 ends at 1800 + 255 = 2055, 15 twips below the link's top
// of 2040, and the link, listed earlier, lies over it.
constexpr auto kLayers = std::to_array<Layer>({
    // The accept bar: the resting look covers the highlighted one until the pointer comes.
    SkinnedButton{{.name = "ImgAceptar",
                   .kind = ControlKind::Image,
                   .left = 0,
                   .top = 2640,
                   .width = 4605,
                   .height = 420,
                   .picture = "ImgAceptar",
                   .cursor = Cursor::Hand},
                  "ImgAceptarOn",
                  "Aceptar",
                  ModoOcultar,
                  OnClick(ImgAceptar_Click)},
    SkinnedButton{{.name = "LblEnlace",
                   .kind = ControlKind::Label,
                   .left = 720,
                   .top = 2040,
                   .width = 1935,
                   .height = 255,
                   .caption = app::HostPrograma,
                   .backColour = kWhite,
                   .foreColour = kGreen,
                   .cursor = Cursor::Hand},
                  "",
                  app::HostPrograma,
                  ModoSubrayar,
                  Opens(app::UrlPrograma),
                  AccessibleRole::Link},
    ControlDesign{.name = "Label2",
                  .kind = ControlKind::Label,
                  .left = 720,
                  .top = 1800,
                  .width = 3255,
                  .height = 255,
                  .caption = "Más información sobre este programa en",
                  .backColour = kWhite},
    SkinnedButton{{.name = "ImgLogoOstrane",
                   .kind = ControlKind::Image,
                   .left = 600,
                   .top = 120,
                   .width = 3345,
                   .height = 1320,
                   .picture = "ImgLogoOstrane",
                   .cursor = Cursor::Hand},
                  "",
                  "Ostrane Software",
                  ModoNinguno,
                  Opens(app::UrlEmpresa)},
    ControlDesign{.name = "Label1",
                  .kind = ControlKind::Label,
                  .left = 720,
                  .top = 1440,
                  .width = 3255,
                  .height = 135,
                  .caption = "© 2005 Ostrane Software",
                  .backColour = kWhite,
                  .font = {.face = "MS Serif", .points = 6},
                  .alignment = Alignment::Centre},
});

// Five layers give six controls, as only the accept bar has a partner. The three buttons become
// stops sorted by top: logo (120), link (2040), accept bar (2640), pointing at controls 4, 2 and
// 0.
constexpr auto kControls = Controls<ControlCount(kLayers)>(kLayers);
constexpr auto kFocusStops = FocusStops<ButtonCount(kLayers)>(kLayers);

constexpr FormDesign kAyuda = {
    .name = "Ayuda",
    .caption = "Velmora",
    .frame = FrameKind::FixedToolWindow,
    .showInTaskbar = false,
    .systemPlaced = true,
    .clientWidth = 4605,
    .clientHeight = 3195,
    .backColour = kWhite,
    .controls = kControls,
    .focusStops = kFocusStops,
    .closesOnEscape = true,
};

} // namespace

// The window's own handler and the buttons' are all bound before the bindings are moved into the
// kind returned.
AyudaKind MakeAyuda(WindowContext& context) {
    Bindings<Self, kAyuda> on;
    on.window<Event::MouseMove>(Form_MouseMove);
    BindButtons(on, kLayers);
    return {context, std::move(on)};
}

} // namespace ui
