// A window's design as data: its properties and its controls, topmost first.
// Every position and size is in twips (15 per pixel on a standard screen).
// Designs are constant; every load of a window starts again from its design.
#pragma once

#include "base/colour.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace sys::forms {

enum class ControlKind { Image, Label, Shape, Line };
enum class FrameKind { None, FixedToolWindow };
enum class Cursor { Arrow, Hand };
enum class Alignment { Left, Centre, Right };
enum class AccessibleRole { PushButton, Link };
// The unit of a window's positions and sizes, as its handlers see them.
enum class ScaleMode { Twips = 1, Pixels = 3 };
constexpr ScaleMode kScaleTwips = ScaleMode::Twips;
constexpr ScaleMode kScalePixels = ScaleMode::Pixels;

// The system colours the designs name (the high bit marks a system colour).
constexpr base::Colour kScrollBarColour = 0x80000000u;
constexpr base::Colour kButtonFaceColour = 0x8000000Fu;
constexpr base::Colour kButtonTextColour = 0x80000012u;

struct FontDesign {
    std::string_view face = "MS Sans Serif";
    float points = 8;
    bool bold = false;
    bool underline = false;
};

struct ControlDesign {
    std::string_view name;
    ControlKind kind = ControlKind::Image;
    int left = 0; // twips; a line's start point
    int top = 0;
    int width = 0; // twips; an image takes its picture's size instead
    int height = 0;
    int x2 = 0; // twips; a line's end point
    int y2 = 0;
    std::string_view picture; // name of a skin picture, or empty
    std::string_view caption; // labels
    base::Colour backColour = kButtonFaceColour;
    base::Colour foreColour = kButtonTextColour; // label text; shape and line colour
    FontDesign font;
    Alignment alignment = Alignment::Left;
    int borderStyle = 0; // 0 none, 1 single line
    bool visible = true;
    Cursor cursor = Cursor::Arrow;
};

// A place the keyboard focus stops at: one clickable image or label, with
// what a screen reader says of it. A pair of images at one rectangle is one
// stop: the upper image, with its partner beneath.
struct FocusStop {
    int control = 0;     // index into the design's controls
    int partner = kNone; // the image beneath at the same rectangle, or kNone
    static constexpr int kNone = -1;
    std::string_view name; // spoken by screen readers, in the window's own words
    AccessibleRole role = AccessibleRole::PushButton;
    std::string_view action; // what a click does, as screen readers name it, in those words
};

struct FormDesign {
    std::string_view name;
    std::string_view caption;
    FrameKind frame = FrameKind::None;
    bool showInTaskbar = true;
    bool hasIcon = false;      // the program's icon on the window and its taskbar button
    bool systemPlaced = false; // the window system picks the position
    int left = 0;              // twips, outer top-left corner on the screen
    int top = 0;
    int clientWidth = 0; // twips
    int clientHeight = 0;
    base::Colour backColour = kButtonFaceColour;
    std::string_view picture; // background picture, drawn from the top-left corner
    ScaleMode scaleMode = kScaleTwips;
    std::span<const ControlDesign> controls; // topmost first
    std::span<const FocusStop> focusStops;   // in reading order
    bool closesOnEscape = false;             // Escape unloads it, unless a handler took the key
};

// The index of the control of that name, for designs written by hand: a name
// the controls lack does not build.
consteval int ControlIndex(std::span<const ControlDesign> controls, std::string_view name) {
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].name == name)
            return static_cast<int>(i);
    throw "no control of that name in the design";
}

} // namespace sys::forms
