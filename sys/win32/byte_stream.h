// A read-only stream over bytes the program already holds (a file's view, or
// its copy in memory), for the system's decoders: they read the picture from
// it, with no copy in global memory first. The bytes must outlive the
// stream's use; ByteStreamRef ends that use when it goes, so that a reader
// that kept a reference reads nothing rather than memory that is gone.
#pragma once

#include <objidl.h>
#include <windows.h>

#include <memory>
#include <string_view>

namespace sys::win32 {

class ByteStream final : public IStream {
  public:
    // A new stream at the first byte, with one reference for the caller.
    static ByteStream* Over(std::string_view bytes);
    // Every stream over these bytes (this one and its clones) reads nothing further.
    void detach();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE Read(void* into, ULONG count, ULONG* read) override;
    HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG*) override;
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin,
                                   ULARGE_INTEGER* position) override;
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override;
    HRESULT STDMETHODCALLTYPE CopyTo(IStream* to, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                                     ULARGE_INTEGER* written) override;
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override;
    HRESULT STDMETHODCALLTYPE Revert() override;
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override;
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override;
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD) override;
    HRESULT STDMETHODCALLTYPE Clone(IStream** out) override;

  private:
    // What the stream and its clones read, and whether it may still be read.
    struct Bytes {
        std::string_view view;
        bool detached = false;
    };
    ByteStream(std::shared_ptr<Bytes> bytes, ULONGLONG at) : bytes_(std::move(bytes)), at_(at) {}
    ~ByteStream() = default;
    std::string_view view() const { return bytes_->detached ? std::string_view() : bytes_->view; }

    LONG references_ = 1;
    std::shared_ptr<Bytes> bytes_;
    ULONGLONG at_ = 0;
};

// The caller's reference to a stream over its bytes, for as long as they are
// held: when it goes, every stream over them reads nothing further.
class ByteStreamRef {
  public:
    explicit ByteStreamRef(std::string_view bytes) : stream_(ByteStream::Over(bytes)) {}
    ByteStreamRef(const ByteStreamRef&) = delete;
    ByteStreamRef& operator=(const ByteStreamRef&) = delete;
    ~ByteStreamRef() {
        if (stream_) {
            stream_->detach();
            stream_->Release();
        }
    }

    IStream* get() const { return stream_; }
    explicit operator bool() const { return stream_ != nullptr; }

  private:
    ByteStream* stream_;
};

} // namespace sys::win32
