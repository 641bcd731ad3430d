/*
 * Serves bytes held elsewhere as a COM IStream that can be read, sought and cloned but not
 * written. Over makes the first stream, and Clone makes others that share its Bytes record but
 * keep a position of their own. Reads, copies and sizes go through view(), which is empty once
 * detach has set the shared flag, so a detached stream behaves as one of length zero. The last
 * Release deletes the object.
 */
#include "sys/win32/byte_stream.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace sys::win32 {

ByteStream* ByteStream::Over(std::string_view bytes) {
    return new (std::nothrow) ByteStream(std::make_shared<Bytes>(Bytes{bytes}), 0);
}

void ByteStream::detach() {
    bytes_->detached = true;
}

HRESULT ByteStream::QueryInterface(REFIID iid, void** out) {
    if (!out)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_ISequentialStream) ||
        IsEqualIID(iid, IID_IStream)) {
        *out = static_cast<IStream*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG ByteStream::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG ByteStream::Release() {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0)
        delete this;
    // left is a local copy, since references_ is gone after the delete.
    return static_cast<ULONG>(left);
}

HRESULT ByteStream::Read(void* into, ULONG count, ULONG* read) {
    const std::string_view bytes = view();
    // Seek may leave at_ past the end, where a plain subtraction would wrap to a huge count.
    const ULONGLONG left = at_ < bytes.size() ? bytes.size() - at_ : 0;
    const auto taken = static_cast<ULONG>(std::min<ULONGLONG>(count, left));
    if (taken > 0) {
        if (!into)
            return STG_E_INVALIDPOINTER;
        std::memcpy(into, bytes.data() + at_, taken);
    }
    at_ += taken;
    if (read)
        *read = taken;
    // With 10 bytes and at_ at 8, a request for 4 takes 2 and answers S_FALSE.
    return taken == count ? S_OK : S_FALSE;
}

HRESULT ByteStream::Write(const void*, ULONG, ULONG*) {
    return STG_E_ACCESSDENIED;
}

HRESULT ByteStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) {
    LONGLONG from = 0;
    switch (origin) {
    case STREAM_SEEK_SET:
        break;
    case STREAM_SEEK_CUR:
        from = static_cast<LONGLONG>(at_);
        break;
    case STREAM_SEEK_END:
        from = static_cast<LONGLONG>(view().size());
        break;
    default:
        return STG_E_INVALIDFUNCTION;
    }
    const LONGLONG to = from + move.QuadPart;
    // A refused move leaves at_ as it was; one past the end is accepted. From the end of 10 bytes,
    // a move of -4 leads to 6.
    if (to < 0)
        return STG_E_INVALIDFUNCTION;
    at_ = static_cast<ULONGLONG>(to);
    if (position)
        position->QuadPart = at_;
    return S_OK;
}

HRESULT ByteStream::SetSize(ULARGE_INTEGER) {
    return STG_E_ACCESSDENIED;
}

HRESULT ByteStream::CopyTo(IStream* to, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                           ULARGE_INTEGER* written) {
    if (!to)
        return STG_E_INVALIDPOINTER;
    const std::string_view bytes = view();
    const ULONGLONG left = at_ < bytes.size() ? bytes.size() - at_ : 0;
    ULONGLONG wanted = std::min<ULONGLONG>(count.QuadPart, left);
    ULONGLONG done = 0;
    HRESULT result = S_OK;
    while (wanted > 0) {
        // Write counts in a ULONG while wanted is 64-bit, so the bytes go in pieces of at most 1
        // GiB.
        const auto piece = static_cast<ULONG>(std::min<ULONGLONG>(wanted, 1u << 30));
        ULONG put = 0;
        result = to->Write(bytes.data() + at_ + done, piece, &put);
        done += put;
        // done already includes what a short or failed write took, so at_ moves on by that much.
        if (FAILED(result) || put < piece)
            break;
        wanted -= piece;
    }
    at_ += done;
    if (read)
        read->QuadPart = done;
    if (written)
        written->QuadPart = done;
    return FAILED(result) ? result : S_OK;
}

HRESULT ByteStream::Commit(DWORD) {
    return S_OK;
}

HRESULT ByteStream::Revert() {
    return S_OK;
}

HRESULT ByteStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) {
    return STG_E_INVALIDFUNCTION;
}

HRESULT ByteStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) {
    return STG_E_INVALIDFUNCTION;
}

HRESULT ByteStream::Stat(STATSTG* stat, DWORD) {
    if (!stat)
        return STG_E_INVALIDPOINTER;
    *stat = {};
    stat->type = STGTY_STREAM;
    stat->cbSize.QuadPart = view().size();
    stat->grfMode = STGM_READ;
    return S_OK;
}

HRESULT ByteStream::Clone(IStream** out) {
    if (!out)
        return STG_E_INVALIDPOINTER;
    *out = new (std::nothrow) ByteStream(bytes_, at_);
    return *out ? S_OK : E_OUTOFMEMORY;
}

} // namespace sys::win32
