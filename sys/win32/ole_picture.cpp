#include "sys/win32/ole_picture.h"

#include "sys/win32/byte_stream.h"
#include "sys/win32/gdi_handles.h"
#include "sys/win32/ole_session.h"
#include "sys/win32/screen_dpi.h"
#include "sys/win32/system_library.h"

#include <memory>

namespace sys::win32 {

namespace {

// Decodes bytes with OleLoadPicture, which reads them from a stream over
// the caller's memory; null when they are no picture. Throws FormsError
// when OLE cannot be had.
IPicture* Decode(std::string_view bytes) {
    static const auto loadPicture = OleAut32().function<decltype(OleLoadPicture)>("OleLoadPicture");
    StartOle();
    const ByteStreamRef stream(bytes);
    if (!stream)
        return nullptr;
    IPicture* picture = nullptr;
    const HRESULT hr = loadPicture(stream.get(), static_cast<LONG>(bytes.size()), FALSE,
                                   IID_IPicture, reinterpret_cast<void**>(&picture));
    return SUCCEEDED(hr) ? picture : nullptr;
}

} // namespace

OlePicture::OlePicture(IPicture* picture) : picture_(picture) {
    picture_->get_Width(&himetricWidth_);
    picture_->get_Height(&himetricHeight_);
    size_ = {MulDiv(himetricWidth_, SystemDpi(), 2540),
             MulDiv(himetricHeight_, SystemDpiY(), 2540)};
    // A GIF's transparent colour leaves pixels undrawn; only a picture that
    // says it has none is opaque.
    DWORD attributes = 0;
    opaque_ =
        SUCCEEDED(picture_->get_Attributes(&attributes)) && (attributes & PICTURE_TRANSPARENT) == 0;
}

OlePicture::~OlePicture() {
    picture_->Release();
}

void OlePicture::render(HDC dc, base::PixelPoint at, int magnification) const {
    // HIMETRIC runs bottom-up: start at the picture's height and go upwards.
    // The picture's bitmap is stretched in the DC's mode, which repeats each
    // pixel when it enlarges by a whole factor.
    const int mode = SetStretchBltMode(dc, COLORONCOLOR);
    picture_->Render(dc, at.x, at.y, size_.width * magnification, size_.height * magnification, 0,
                     himetricHeight_, himetricWidth_, -himetricHeight_, nullptr);
    SetStretchBltMode(dc, mode);
}

forms::PictureRef DecodeUserPicture(const image::ShowablePicture& shown) {
    IPicture* picture = Decode(shown.bytes());
    if (!picture)
        return nullptr;
    return std::make_shared<OlePicture>(picture);
}

} // namespace sys::win32
