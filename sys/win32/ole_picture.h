// The user's pictures as the viewer shows them, decoded by the platform's
// own loader (OLE). It is handed only what the gate passed for showing: a
// GIF, a JPEG or a BMP, walked whole and within the bounds. OLE is started
// by the first picture decoded.
#pragma once

#include "image/picture_check.h"
#include "sys/win32/gdi_picture.h"

#include <ocidl.h>
#include <olectl.h>
#include <windows.h>

#include <string_view>

namespace sys::win32 {

class OlePicture : public GdiPicture {
  public:
    explicit OlePicture(IPicture* picture); // takes the reference
    ~OlePicture() override;
    OlePicture(const OlePicture&) = delete;
    OlePicture& operator=(const OlePicture&) = delete;

    base::PixelSize size() const override { return size_; }
    bool opaque() const override { return opaque_; }
    void render(HDC dc, base::PixelPoint at, int magnification) const override;

  private:
    IPicture* picture_;
    OLE_XSIZE_HIMETRIC himetricWidth_ = 0;
    OLE_YSIZE_HIMETRIC himetricHeight_ = 0;
    base::PixelSize size_;
    bool opaque_ = false;
};

// A user's picture, from bytes the gate passed: the system's decoder sees
// only what it can take safely. Null when it makes nothing of them. Throws
// FormsError when OLE cannot be had.
forms::PictureRef DecodeUserPicture(const image::ShowablePicture& picture);

} // namespace sys::win32
