// A small window design that shows each runtime rule: a pair of images at one
// rectangle, a label without handlers, a shape and a line over it, and a
// second window to switch to. Handlers record what they receive.
#pragma once

#include "sys/forms/errors.h"
#include "sys/forms/forms.h"
#include "sys/testing/test_backend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora_test {

using namespace sys::forms;
using sys::testing::PixelPoint;
using sys::testing::TestBackend;

// The tests' windows: nothing but a design, and an int of variables for
// the one that shows them to be fresh each load.
using TestKind = FormKind<>;
using TestForm = TestKind::Self;
template <const FormDesign& Design> using On = Bindings<TestForm, Design>;

class FormsTest : public ::testing::Test {
  protected:
    FormsTest();

    // Each handler appends "control.Event" (with button/x/y for mouse events).
    std::vector<std::string> log;
    bool stayOnUnload = false;

    // Earlier entries lie on top: ImgArriba takes the pointer from ImgAbajo until it is hidden.
    // Positions are in twips, 15 to a pixel, so the line at 900 runs along pixel row 60, across
    // the label's rows 50 to 69 and on past the label's right edge at pixel 80.
    static constexpr ControlDesign kControls[] = {
        {.name = "Shape1",
         .kind = ControlKind::Shape,
         .left = 0,
         .top = 0,
         .width = 1500,
         .height = 1500,
         .foreColour = 0x404040},
        {.name = "ImgArriba",
         .kind = ControlKind::Image,
         .left = 150,
         .top = 150,
         .picture = "Arriba",
         .cursor = Cursor::Hand},
        {.name = "ImgAbajo",
         .kind = ControlKind::Image,
         .left = 150,
         .top = 150,
         .picture = "Abajo",
         .cursor = Cursor::Hand},
        {.name = "Line1",
         .kind = ControlKind::Line,
         .left = 0,
         .top = 900,
         .x2 = 1500,
         .y2 = 900,
         .foreColour = 0x404040},
        {.name = "LblTexto",
         .kind = ControlKind::Label,
         .left = 0,
         .top = 750,
         .width = 1200,
         .height = 300,
         .caption = "  Texto",
         .backColour = 0xF9F9F9},
    };
    // The client area is 200 x 100 pixels, twice as wide as the shape, which leaves bare window at
    // points such as 150,90.
    static constexpr FormDesign kDesign = {.name = "Prueba",
                                           .caption = "Prueba",
                                           .left = 1500,
                                           .top = 1200,
                                           .clientWidth = 3000,
                                           .clientHeight = 1500,
                                           .backColour = 0xFFCC00,
                                           .controls = kControls};
    static constexpr FormDesign kOtherDesign = {.name = "Otra",
                                                .caption = "Otra",
                                                .frame = FrameKind::FixedToolWindow,
                                                .showInTaskbar = false,
                                                .systemPlaced = true,
                                                .clientWidth = 1500,
                                                .clientHeight = 750};

    FormKind<NoContext, int> prueba;
    TestKind otra;
    TestBackend backend;
    // Declared after the backend and the window classes, so it is destroyed before them.
    Forms forms{backend};

    Form& loadPrueba() { return forms.load(prueba); }
    WindowId idOf(const Form& f) const { return f.windowId(); }
};

} // namespace velmora_test
