// The skin's pictures as the executable carries them: device-independent
// bitmaps made from ui/skin/ at build time (tools/skin/dib.h), drawn by GDI
// straight from the executable's mapped resources. Nothing is decoded or
// copied, and OLE is not involved.
#pragma once

#include "sys/win32/gdi_picture.h"

#include <string_view>

namespace sys::win32 {

class SkinPicture : public GdiPicture {
  public:
    // info and bits lie in the executable's resources, which outlive it.
    SkinPicture(const BITMAPINFO* info, const void* bits, base::PixelSize size)
        : info_(info), bits_(bits), size_(size) {}

    base::PixelSize size() const override { return size_; }
    bool opaque() const override { return true; } // every pixel has a colour of the table
    void render(HDC dc, base::PixelPoint at, int magnification) const override;

  private:
    const BITMAPINFO* info_;
    const void* bits_;
    base::PixelSize size_;
};

// The bitmap resource of that name; throws FormsError, with a message for the
// user, when the executable lacks it or carries a damaged one.
forms::PictureRef LoadSkinPicture(std::string_view name);

} // namespace sys::win32
