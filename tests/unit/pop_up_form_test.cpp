// The popup menu on the test backend: which entries are shaded as the pointer
// crosses entries, gaps, separators and the frame; what is painted over what;
// entries that leave the menu open; and "  Salir", which asks to end.
// Points are client pixels of the menu: entries 17 pixels high every 24 from
// row 8, 105 pixels wide, with bare background between and right of them.
#include "app_fixture.h"

#include "ui/pop_up_form.h"

#include <algorithm>
#include <string>
#include <vector>

namespace velmora_test {
namespace {

using namespace sys::forms;
using sys::testing::DrawOp;
using sys::testing::PixelRect;
using Names = std::vector<std::string>;

class PopUpMenu : public AppTest {
  protected:
    PopUpMenu() : main(start()) { open(); }

    void open() {
        velmora.forms().unload(windows.popUpForm());
        menu = &velmora.forms().load(windows.popUpForm());
        velmora.forms().show(*menu);
        id = menu->windowId();
    }

    Names shaded() const {
        Names names;
        for (const auto& c : menu->controls())
            if (c->kind() == ControlKind::Label && c->backColour() == ui::kEntradaSombreada)
                names.emplace_back(c->name());
        return names;
    }

    Form& main;
    Form* menu = nullptr;
    WindowId id = 0;
};

TEST_F(PopUpMenu, AMoveShadesTheEntryBeneathAndBareBackgroundClearsThemAll) {
    struct Step {
        base::PixelPoint at;
        Names shaded;
    };
    struct Journey {
        const char* what;
        std::vector<Step> steps;
    } journeys[] = {
        {"down the menu, crossing every gap",
         {{{50, 16}, {"LblVerFondoActual"}},
          {{50, 28}, {}},
          {{50, 40}, {"LblCambiarFondo"}},
          {{50, 52}, {}},
          {{50, 64}, {"LblBuscarFondos"}},
          {{50, 76}, {}},
          {{50, 88}, {"LblMostrarAyuda"}},
          {{50, 100}, {}},
          {{50, 112}, {"LblSalir"}},
          {{50, 3}, {}}}},
        {"jumping between entries with no move over a gap",
         {{{50, 16}, {"LblVerFondoActual"}},
          {{50, 40}, {"LblVerFondoActual", "LblCambiarFondo"}},
          {{20, 119}, {"LblSalir", "LblVerFondoActual", "LblCambiarFondo"}},
          {{105, 60}, {}}}}, // the strip right of the entries
        {"separators and the frame act as what lies beneath them",
         {{{50, 24}, {"LblVerFondoActual"}}, // first separator, over the entry's last row
          {{1, 0}, {}},                      // frame over the gap above the first entry
          {{0, 40}, {"LblCambiarFondo"}},    // frame's left column over an entry
          {{106, 40}, {}},                   // frame's right column
          {{60, 120}, {"LblSalir"}},         // frame's bottom row over the last entry
          {{104, 96}, {"LblSalir", "LblMostrarAyuda"}}}}, // last separator's end
    };
    for (const Journey& j : journeys) {
        open();
        for (const Step& s : j.steps) {
            backend.move(id, s.at);
            Names expected = s.shaded;
            Names seen = shaded();
            std::sort(expected.begin(), expected.end());
            std::sort(seen.begin(), seen.end());
            EXPECT_EQ(seen, expected) << j.what << " at " << s.at.x << "," << s.at.y;
        }
    }
}

TEST_F(PopUpMenu, LeavingThroughAnEdgeLeavesTheEntryShadedAndTheMenuOpen) {
    for (base::PixelPoint edge : {base::PixelPoint{0, 112}, base::PixelPoint{50, 120}}) {
        open();
        backend.move(id, edge);
        backend.move(main.windowId(), {300, 122}); // on over the main window's background
        EXPECT_EQ(shaded(), Names{"LblSalir"});
        EXPECT_EQ(velmora.forms().find(windows.popUpForm()), menu);
    }
}

TEST_F(PopUpMenu, MovingOnWithinAnEntryOrTheBackgroundRepaintsNothing) {
    for (base::PixelPoint at : {base::PixelPoint{50, 40}, base::PixelPoint{50, 52}}) {
        backend.move(id, at);
        backend.paint(id);
        backend.move(id, {at.x + 1, at.y});
        backend.move(id, {at.x + 2, at.y});
        EXPECT_EQ(backend.invalidations(id), 0u) << at.y;
    }
}

TEST_F(PopUpMenu, TheFrameIsDrawnOverEverythingAndEachSeparatorOverItsShadedEntry) {
    backend.move(id, {50, 88});
    const std::vector<DrawOp> ops = backend.paint(id);
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops.back().kind, DrawOp::Frame);
    EXPECT_EQ(ops.back().rect, base::PixelRect::At(0, 0, 107, 121));
    EXPECT_EQ(ops.back().colour, 0x00404040u);

    const auto fillOf = [&](int top) {
        return std::find_if(ops.begin(), ops.end(), [top](const DrawOp& op) {
            return op.kind == DrawOp::Fill && op.rect == base::PixelRect::At(0, top, 105, 17);
        });
    };
    const auto lineAt = [&](int y) {
        return std::find_if(ops.begin(), ops.end(), [y](const DrawOp& op) {
            return op.kind == DrawOp::Line && op.rect.top == y;
        });
    };
    for (int entry = 0; entry < 4; ++entry) {
        const int top = 8 + 24 * entry;
        const auto fill = fillOf(top);
        const auto line = lineAt(top + 16);
        ASSERT_NE(fill, ops.end()) << top;
        ASSERT_NE(line, ops.end()) << top;
        EXPECT_LT(fill - ops.begin(), line - ops.begin()) << "separator hidden under row " << top;
        EXPECT_EQ(fill->colour, entry == 3 ? ui::kEntradaSombreada : ui::kEntradaEnReposo);
    }
}

TEST_F(PopUpMenu, TheEntriesLeaveTheMenuOpenAndSalirAsksToEnd) {
    for (base::PixelPoint entry : {base::PixelPoint{50, 16}, base::PixelPoint{50, 40},
                                   base::PixelPoint{50, 64}, base::PixelPoint{50, 88}}) {
        open();
        backend.click(id, entry);
        EXPECT_EQ(velmora.forms().find(windows.popUpForm()), menu) << entry.y;
    }

    open();
    const size_t asked = backend.messageBoxes().size();
    backend.click(id, {50, 112}); // Enter takes the default, No
    ASSERT_EQ(backend.messageBoxes().size(), asked + 1);
    EXPECT_EQ(backend.messageBoxes().back().prompt, "¿Deseas finalizar la aplicación?");
    EXPECT_TRUE(main.loaded());
    EXPECT_EQ(velmora.forms().find(windows.popUpForm()), menu);

    backend.answerNext(Answer::Yes);
    backend.click(id, {50, 112});
    EXPECT_FALSE(velmora.forms().anyLoaded());
}

} // namespace
} // namespace velmora_test
