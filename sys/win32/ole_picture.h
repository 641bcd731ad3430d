// Pictures decoded by the platform's own loader (OLE), which reads GIF, JPEG,
// BMP, icons and metafiles, as the program has always accepted them.
#pragma once

#include "sys/forms/backend.h"

#include <ocidl.h>
#include <olectl.h>
#include <windows.h>

#include <string>

namespace sys::win32 {

class OlePicture : public forms::Picture {
  public:
    explicit OlePicture(IPicture* picture); // takes the reference
    ~OlePicture() override;
    OlePicture(const OlePicture&) = delete;
    OlePicture& operator=(const OlePicture&) = delete;

    forms::PixelSize size() const override { return size_; }
    void render(HDC dc, forms::PixelPoint at) const;

  private:
    IPicture* picture_;
    OLE_XSIZE_HIMETRIC himetricWidth_ = 0;
    OLE_YSIZE_HIMETRIC himetricHeight_ = 0;
    forms::PixelSize size_;
};

// Both throw FormsError with a message fit for the user.
forms::PictureRef LoadPictureFile(const std::string& path);
forms::PictureRef LoadPictureResource(std::string_view name, const wchar_t* type);

} // namespace sys::win32
