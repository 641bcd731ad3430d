// The looks a control changes at run time: what the hover tracker and the
// focus's light set, on a control or on a window alike. A window has only
// its visibility; asking it for a border, a colour or an underline is a
// programmer's error, which throws FormsError.
#pragma once

#include "base/colour.h"

namespace sys::forms {

class Looks {
  public:
    virtual ~Looks() = default;
    virtual void setVisible(bool visible) = 0;
    virtual void setBorderStyle(int style) = 0; // 0 none, 1 single line
    virtual void setBackColour(base::Colour colour) = 0;
    virtual void setFontUnderline(bool underline) = 0;
};

} // namespace sys::forms
