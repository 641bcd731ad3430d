// A windowless control of a loaded window: image, label, shape or line. It
// keeps its run-time properties (visibility, border, colour, picture, place)
// and asks its window to repaint exactly what a change touches.
#pragma once

#include "sys/forms/backend.h"
#include "sys/forms/design.h"
#include "sys/forms/looks.h"

#include <string>
#include <utility>

namespace sys::forms {

// The window a control is drawn on, as the control needs it: its scale and
// its repaints.
class ControlOwner {
  public:
    virtual ScaleMode scaleMode() const = 0;
    virtual float scaleX(float value, ScaleMode from, ScaleMode to) const = 0;
    virtual float scaleY(float value, ScaleMode from, ScaleMode to) const = 0;
    virtual float twipsPerPixelX() const = 0;
    virtual float twipsPerPixelY() const = 0;
    virtual void invalidate(base::PixelRect rect) = 0; // client pixels

  protected:
    ~ControlOwner() = default;
};

class Control : public Looks {
  public:
    Control(ControlOwner& owner, int index, const ControlDesign& design, PictureRef picture);

    const ControlDesign& design() const { return *design_; }
    std::string_view name() const { return design_->name; }
    ControlKind kind() const { return design_->kind; }
    int index() const { return index_; } // in its design's controls

    bool visible() const { return visible_; }
    void setVisible(bool visible) override;
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int style) override;
    base::Colour backColour() const { return backColour_; }
    void setBackColour(base::Colour colour) override;
    bool fontUnderline() const { return underline_; }
    void setFontUnderline(bool underline) override;
    const PictureRef& picture() const { return picture_; }
    // An image takes the size of its picture; it never stretches it.
    void setPicture(PictureRef picture);

    // Place and size in the window's scale mode.
    float left() const;
    float top() const;
    float width() const;
    float height() const;
    void setLeft(float value);
    void setTop(float value);

    // Whether this control takes the pointer's events at a client pixel.
    bool hitTest(base::PixelPoint at) const;
    // The client pixels the control paints on.
    base::PixelRect pixelBounds() const;
    void paint(Canvas& canvas, base::PixelRect dirty) const;
    // Whether its paint hides all of area, whatever lies beneath.
    bool hides(base::PixelRect area) const;

    // Called when the window unloads: the control then paints nowhere and
    // keeps only its values, not its picture, which may be a large one
    // decoded from a file; the next load makes the controls afresh.
    void detach() {
        owner_ = nullptr;
        picture_.reset();
    }

  private:
    void changed(base::PixelRect before);
    void takePictureSize(); // an image is exactly its picture's size
    base::PixelRect rectPixels() const;
    std::pair<base::PixelPoint, base::PixelPoint> lineEnds() const; // client pixels
    float tppX() const;
    float tppY() const;

    ControlOwner* owner_; // the loaded window; null once it has unloaded
    int index_;
    const ControlDesign* design_;
    bool visible_;
    int borderStyle_;
    base::Colour backColour_;
    bool underline_;
    PictureRef picture_;
    float left_, top_, width_, height_; // twips
};

} // namespace sys::forms
