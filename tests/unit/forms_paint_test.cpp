// What the runtime paints and when: background, picture and controls bottom of
// the stack first, hidden controls left out, and a repaint of exactly what a
// change touches (nothing when a property gets the value it has).
#include "forms_fixture.h"

namespace velmora_test {
namespace {

using sys::testing::DrawOp;
using Paint = FormsTest;

// Turns the drawing operations into short strings in the order they were drawn, so a test can
// compare a whole paint at once. Sizes and colours are dropped; tests that need them read the
// operations directly.
std::vector<std::string> Summary(const std::vector<DrawOp>& ops) {
    std::vector<std::string> out;
    for (const DrawOp& op : ops) {
        // Only the top left corner is kept, so two operations at one place differ just by their
        // first word.
        const std::string at = std::to_string(op.rect.left) + "," + std::to_string(op.rect.top);
        switch (op.kind) {
        case DrawOp::Fill:
            out.push_back("fill " + at);
            break;
        case DrawOp::Frame:
            out.push_back("frame " + at);
            break;
        case DrawOp::Picture:
            // A picture is listed by its own name, as in "Abajo 10,10", which tells the two images
            // at the same corner apart.
            out.push_back(op.what + " " + at);
            break;
        case DrawOp::Line:
            out.push_back("line " + at);
            break;
        case DrawOp::Text:
            out.push_back("text '" + op.what + "' " + at);
            break;
        case DrawOp::FocusRect:
            out.push_back("focus " + at);
            break;
        }
    }
    return out;
}

TEST_F(Paint, ControlsArePaintedBottomOfTheStackFirst) {
    Form& f = loadPrueba();
    // The first fill is the window's background. The label follows with its fill and text, then
    // the line and the two images, Arriba after Abajo because it lies on top, and the shape's
    // frame comes last.
    EXPECT_EQ(Summary(backend.paint(idOf(f))),
              (std::vector<std::string>{"fill 0,0", "fill 0,50", "text '  Texto' 0,50", "line 0,60",
                                        "Abajo 10,10", "Arriba 10,10", "frame 0,0"}));
    f.control("ImgArriba")->setVisible(false);
    // The border shows as a frame straight after the image's picture, at the same corner, and
    // still below the shape's frame.
    f.control("ImgAbajo")->setBorderStyle(1);
    EXPECT_EQ(Summary(backend.paint(idOf(f))),
              (std::vector<std::string>{"fill 0,0", "fill 0,50", "text '  Texto' 0,50", "line 0,60",
                                        "Abajo 10,10", "frame 10,10", "frame 0,0"}));
}

TEST_F(Paint, AChangeRepaintsOnlyTheControlAndASameValueRepaintsNothing) {
    Form& f = loadPrueba();
    forms.show(f);
    // Showing leaves the whole window waiting to be painted. Painting it now lets the counts below
    // start from zero.
    backend.paint(idOf(f));
    auto img = f.control("ImgArriba");
    // Each of these setters is given the value the control already has from its design.
    img->setVisible(true);
    img->setBorderStyle(0);
    f.control("LblTexto")->setBackColour(0xF9F9F9);
    f.control("LblTexto")->setFontUnderline(false);
    EXPECT_EQ(backend.invalidations(idOf(f)), 0u);

    // The position goes out in twips and back in again, and must be recognised as the same place.
    // The picture is likewise the very one already shown.
    img->setLeft(img->left());
    img->setPicture(img->picture());
    EXPECT_EQ(backend.invalidations(idOf(f)), 0u);

    img->setVisible(false);
    // Exactly the place the image occupied is marked: 40 by 20 pixels from 10,10.
    EXPECT_EQ(backend.window(idOf(f)).invalidated,
              (std::vector<base::PixelRect>{base::PixelRect::At(10, 10, 40, 20)}));
    // The marked area spans rows 10 to 30. The label and the line start at rows 50 and 60, so they
    // are not drawn again, while the shape reaches over the area and is.
    EXPECT_EQ(Summary(backend.paintInvalidated(idOf(f))),
              (std::vector<std::string>{"Abajo 10,10", "frame 0,0"}))
        << "what lies beneath, the opaque picture below hiding the background";
    EXPECT_EQ(backend.repaints(idOf(f)), 1);
    // Painting used up the marks, so a second call draws nothing and does not count as a repaint.
    EXPECT_TRUE(backend.paintInvalidated(idOf(f)).empty());
    EXPECT_EQ(backend.repaints(idOf(f)), 1);
}

// Windows paints a window whole when it comes into view, so changes made
// while it is hidden mark nothing of their own.
TEST_F(Paint, AHiddenWindowMarksNothingAndIsPaintedWholeWhenShown) {
    Form& f = loadPrueba();
    f.control("ImgArriba")->setVisible(false);
    f.control("LblTexto")->setBackColour(0xDEDEDE);
    EXPECT_EQ(backend.invalidations(idOf(f)), 0u);

    forms.show(f);
    const auto ops = backend.paintInvalidated(idOf(f));
    ASSERT_FALSE(ops.empty());
    // The first operation is the background fill. Its 200 by 100 pixels are the whole client area,
    // not just the two controls changed while hidden.
    EXPECT_EQ(ops.front().rect, base::PixelRect::At(0, 0, 200, 100)) << "the whole background";
    EXPECT_EQ(backend.repaints(idOf(f)), 1);

    // The same again for a window that has already been on screen: hiding it must bring back the
    // rule that changes mark nothing.
    f.setVisible(false);
    f.control("ImgArriba")->setVisible(true);
    EXPECT_EQ(backend.invalidations(idOf(f)), 0u);
    forms.show(f);
    EXPECT_EQ(backend.paintInvalidated(idOf(f)).front().rect, base::PixelRect::At(0, 0, 200, 100));
}

// Goes by colour alone and ignores the rectangle, so the answer is of use only where no control
// being repainted fills with that same colour.
bool FillsBackColour(const std::vector<DrawOp>& ops, base::Colour backColour) {
    return std::ranges::any_of(
        ops, [&](const DrawOp& op) { return op.kind == DrawOp::Fill && op.colour == backColour; });
}

// The back colour is painted unless a picture that hides it all covers what
// is repainted: under a transparent one it shows through.
TEST_F(Paint, TheBackColourIsLeftOutOnlyUnderAnOpaquePictureCoveringTheRepaint) {
    struct Case {
        const char* what;
        base::PixelSize below; // ImgAbajo's picture, where ImgArriba is hidden
        bool opaque;
        bool belowVisible;
        bool filled;
    };
    // The repaint is the 40 by 20 pixels that ImgArriba leaves. Pictures of 40 x 20 and 60 x 30
    // cover it, but one 39 wide leaves a column of one pixel where the back colour has to appear.
    const Case cases[] = {
        {"an opaque picture as large", {40, 20}, true, true, false},
        {"an opaque picture larger", {60, 30}, true, true, false},
        {"a transparent picture", {40, 20}, false, true, true},
        {"an opaque picture narrower", {39, 20}, true, true, true},
        {"an opaque picture hidden too", {40, 20}, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Form& f = loadPrueba();
        forms.show(f);
        f.control("ImgAbajo")
            ->setPicture(
                std::make_shared<sys::testing::TestPicture>("Abajo", c.below, "", c.opaque));
        f.control("ImgAbajo")->setVisible(c.belowVisible);
        // Uses up the marks left by the new picture, so that the repaint below comes only from
        // hiding ImgArriba.
        backend.paint(idOf(f));
        f.control("ImgArriba")->setVisible(false);
        EXPECT_EQ(FillsBackColour(backend.paintInvalidated(idOf(f)), kDesign.backColour), c.filled);
        // The next case then loads afresh from the design, with ImgArriba visible again and its
        // partner's own picture back.
        forms.unload(f);
    }
}

TEST_F(Paint, AWindowsOwnOpaquePictureHidesItsBackColourWhereItReaches) {
    static constexpr FormDesign kPictured = {.name = "ConFondo",
                                             .clientWidth = 3000,
                                             .clientHeight = 1500,
                                             .backColour = 0x00FF00,
                                             .picture = "Fondo"};
    const TestKind pictured{On<kPictured>()};
    // The client area is 3000 by 1500 twips, or 200 by 100 pixels. The first picture covers it
    // exactly; the second is one row short, which is enough to need the back colour.
    for (const auto& [size, filled] :
         {std::pair{base::PixelSize{200, 100}, false}, std::pair{base::PixelSize{200, 99}, true}}) {
        // Given before the load, so that the window finds its picture at this size when it is
        // built from the design.
        backend.skinSizes["Fondo"] = size;
        Form& f = forms.load(pictured);
        EXPECT_EQ(FillsBackColour(backend.paint(idOf(f)), kPictured.backColour), filled)
            << size.width << " x " << size.height;
        forms.unload(f);
    }
}

TEST_F(Paint, LabelsDrawTheirCurrentColourAndUnderline) {
    Form& f = loadPrueba();
    auto lbl = f.control("LblTexto");
    lbl->setBackColour(0xDEDEDE);
    lbl->setFontUnderline(true);
    const auto ops = backend.paint(idOf(f));
    // The rectangle is compared as well as the kind, because the window's background is also a
    // fill and is drawn earlier.
    const auto fill = std::find_if(ops.begin(), ops.end(), [](const DrawOp& op) {
        return op.kind == DrawOp::Fill && op.rect == base::PixelRect::At(0, 50, 80, 20);
    });
    // ASSERT rather than EXPECT: the test must stop here if nothing was found, as the next line
    // reads through the iterator.
    ASSERT_NE(fill, ops.end());
    EXPECT_EQ(fill->colour, 0xDEDEDEu);
    // The first text is enough, since the label is the only control of this design that draws any.
    const auto text = std::find_if(ops.begin(), ops.end(),
                                   [](const DrawOp& op) { return op.kind == DrawOp::Text; });
    ASSERT_NE(text, ops.end());
    EXPECT_TRUE(text->underline);
}

TEST_F(Paint, AnImageTakesItsPicturesSizeAndNeverStretchesIt) {
    Form& f = loadPrueba();
    auto img = f.control("ImgAbajo");
    EXPECT_FLOAT_EQ(img->width(), 40 * 15.0f);
    img->setPicture(
        std::make_shared<sys::testing::TestPicture>("Grande", sys::testing::PixelSize{300, 90}));
    // The size follows the picture at once: 300 x 15 = 4500 and 90 x 15 = 1350 twips.
    EXPECT_FLOAT_EQ(img->width(), 4500);
    EXPECT_FLOAT_EQ(img->height(), 1350);
    f.setScaleMode(kScalePixels);
    // Only the unit has changed. The same image now reads as 300 pixels wide and 10 from the left,
    // where it was before the larger picture came.
    EXPECT_FLOAT_EQ(img->width(), 300);
    EXPECT_FLOAT_EQ(img->left(), 10);
}

} // namespace
} // namespace velmora_test
