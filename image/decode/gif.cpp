// GIF through giflib: its reader walks the records and unpacks each frame's
// LZW codes (DGifGetLZCodes); the code table is kept here beside its own,
// because giflib takes a code beyond the table's next entry as if it were
// that entry and carries on. Of each entry only its string's length is kept:
// the lengths of the codes add up to the frame's pixels, and nothing else is
// needed to tell a whole frame.
#include "image/decode/gif.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include <gif_lib.h>
// For the LZW reader's state: the clear code, the codes' width, and what is
// left of the sub-block being read.
#include <gif_lib_private.h>

namespace image::decode {
namespace {

// The bytes giflib reads: all of them in memory, or pieces of the caller's
// through a buffer, so that giflib's many one-byte reads stay cheap.
class Input {
  public:
    explicit Input(std::string_view bytes) : ready_(bytes) {}
    Input(const NextPiece& read, std::span<char> buffer) : read_(&read), buffer_(buffer) {}

    // Up to `count` bytes into `into`; fewer only where the file ends.
    std::size_t take(GifByteType* into, std::size_t count) noexcept {
        std::size_t given = 0;
        while (given < count && (!ready_.empty() || refill())) {
            const std::size_t n = std::min(count - given, ready_.size());
            std::memcpy(into + given, ready_.data(), n);
            ready_.remove_prefix(n);
            given += n;
        }
        return given;
    }

    bool atEnd() noexcept { return ready_.empty() && !refill(); }

    // Set when the caller's read threw: whatever giflib made of the bytes,
    // the file was not read whole.
    std::optional<Outcome> failure() const { return failure_; }

  private:
    bool refill() noexcept {
        if (read_ == nullptr || ended_) {
            return false;
        }
        std::size_t n = 0;
        try {
            n = (*read_)(buffer_);
        } catch (const std::bad_alloc&) {
            failure_ = Outcome::OutOfMemory;
        } catch (...) {
            failure_ = Outcome::Damaged;
        }
        if (n == 0 || failure_) {
            ended_ = true;
            return false;
        }
        ready_ = std::string_view(buffer_.data(), std::min(n, buffer_.size()));
        return true;
    }

    std::string_view ready_;          // read and not yet given to giflib
    const NextPiece* read_ = nullptr; // null for bytes in memory
    std::span<char> buffer_;
    bool ended_ = false; // the caller's read said the file ended, or threw
    std::optional<Outcome> failure_;
};

int Read(GifFileType* gif, GifByteType* into, int count) {
    return static_cast<int>(
        static_cast<Input*>(gif->UserData)->take(into, static_cast<std::size_t>(count)));
}

Outcome OutcomeOfError(int error) {
    return error == D_GIF_ERR_NOT_ENOUGH_MEM ? Outcome::OutOfMemory : Outcome::Damaged;
}

// A frame's code table as far as counting needs it: which codes it holds,
// and how many pixels each gives.
class CodeTable {
  public:
    CodeTable(int clearCode, std::uint64_t pixels) : clearCode_(clearCode), left_(pixels) {
        std::fill_n(lengths_, clearCode, std::uint16_t{1});
        clear();
    }

    void clear() {
        next_ = clearCode_ + 2;
        previous_ = kNone;
    }

    // A code other than the clear and end codes. False when it is not in the
    // table, or when its pixels run past the frame's end.
    bool add(int code) {
        std::uint32_t length = 1;
        if (previous_ == kNone) {
            if (code >= clearCode_) {
                return false;
            }
        } else {
            // The one code not yet in the table that may come is the next
            // entry's, which the previous string and its own first pixel make.
            if (code < next_) {
                length = lengths_[code];
            } else if (code == next_ && next_ < kCodes) {
                length = lengths_[previous_] + 1u;
            } else {
                return false;
            }
            // A full table stays as it is until a clear code.
            if (next_ < kCodes) {
                lengths_[next_++] = static_cast<std::uint16_t>(lengths_[previous_] + 1u);
            }
        }
        if (length > left_) {
            return false;
        }
        left_ -= length;
        previous_ = code;
        return true;
    }

    std::uint64_t left() const { return left_; }

  private:
    static constexpr int kCodes = LZ_MAX_CODE + 1;
    static constexpr int kNone = -1;

    int clearCode_;
    int next_ = 0;         // the entry the next code makes
    int previous_ = kNone; // the last code since the last clear code
    std::uint64_t left_;   // pixels the frame still lacks
    // Only those below next_ are set. A plain array: a build without
    // optimisation calls no function to reach it, once a code.
    std::uint16_t lengths_[kCodes];
};

// What follows a frame's last pixel: its end code, or the end of its data,
// which giflib's own line reader forgives (it skips whatever follows the last
// pixel). Anything else is pixels past the frame's end, but for the rest of
// the last byte, where an encoder that writes no end code leaves its padding.
Outcome AfterLastPixel(GifFileType* gif) {
    const auto* lzw = static_cast<const GifFilePrivateType*>(gif->Private);
    bool padding = false;
    while (true) {
        const bool inLastByte = lzw->Buf[0] == 0 && lzw->CrntShiftState >= lzw->RunningBits;
        gif->Error = D_GIF_SUCCEEDED;
        int code = 0;
        if (DGifGetLZCodes(gif, &code) == GIF_ERROR) {
            // The sub-block that ends the data came where a code would start;
            // giflib has read it, and the next record comes next.
            return gif->Error == D_GIF_ERR_IMAGE_DEFECT ? Outcome::Picture
                                                        : OutcomeOfError(gif->Error);
        }
        if (code == -1) {
            // giflib has skipped whatever the sub-blocks hold after it.
            return padding ? Outcome::Damaged : Outcome::Picture;
        }
        // A clear code gives no pixel: harmless before the end code.
        if (code != lzw->ClearCode) {
            if (!inLastByte) {
                return Outcome::Damaged;
            }
            padding = true;
        }
    }
}

Outcome ReadFrame(GifFileType* gif) {
    if (DGifGetImageHeader(gif) == GIF_ERROR) {
        return OutcomeOfError(gif->Error);
    }
    // giflib's own reader of whole files refuses a frame of no pixels too.
    if (gif->Image.Width <= 0 || gif->Image.Height <= 0) {
        return Outcome::Damaged;
    }
    const auto* lzw = static_cast<const GifFilePrivateType*>(gif->Private);
    CodeTable table(lzw->ClearCode, static_cast<std::uint64_t>(gif->Image.Width) *
                                        static_cast<std::uint64_t>(gif->Image.Height));
    while (table.left() > 0) {
        int code = 0;
        if (DGifGetLZCodes(gif, &code) == GIF_ERROR) {
            return OutcomeOfError(gif->Error);
        }
        if (code == -1) {
            return Outcome::Damaged; // the end code before the last pixel
        }
        if (code == lzw->ClearCode) {
            table.clear();
        } else if (!table.add(code)) {
            return Outcome::Damaged;
        }
    }
    return AfterLastPixel(gif);
}

// Extensions are read through, each sub-block of them, and left unused.
Outcome ReadExtension(GifFileType* gif) {
    int function = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &function, &block) == GIF_ERROR) {
        return OutcomeOfError(gif->Error);
    }
    while (block != nullptr) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
            return OutcomeOfError(gif->Error);
        }
    }
    return Outcome::Picture;
}

Outcome ReadRecords(GifFileType* gif, Input& input) {
    int frames = 0;
    while (true) {
        if (frames > 0 && input.atEnd()) {
            return Outcome::Picture; // no trailer, nothing cut
        }
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
            return OutcomeOfError(gif->Error);
        }
        Outcome outcome = Outcome::Picture;
        switch (type) {
        case IMAGE_DESC_RECORD_TYPE:
            outcome = ReadFrame(gif);
            ++frames;
            break;
        case EXTENSION_RECORD_TYPE:
            outcome = ReadExtension(gif);
            break;
        case TERMINATE_RECORD_TYPE:
            return frames > 0 ? Outcome::Picture : Outcome::Damaged;
        default:
            return Outcome::Damaged;
        }
        if (outcome != Outcome::Picture) {
            return outcome;
        }
    }
}

struct CloseGif {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};

Outcome DecodeWhole(Input& input) {
    int error = D_GIF_SUCCEEDED;
    const std::unique_ptr<GifFileType, CloseGif> gif(DGifOpen(&input, Read, &error));
    const Outcome outcome = gif ? ReadRecords(gif.get(), input) : OutcomeOfError(error);
    return input.failure().value_or(outcome);
}

} // namespace

Outcome DecodeGifWhole(const NextPiece& read) {
    // Large enough that a caller's reads of its own size are few.
    constexpr std::size_t kBufferBytes = 64 * 1024;
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kBufferBytes]);
    if (!buffer) {
        return Outcome::OutOfMemory;
    }
    Input input(read, std::span<char>(buffer.get(), kBufferBytes));
    return DecodeWhole(input);
}

Outcome DecodeGifWhole(std::string_view bytes) {
    Input input(bytes);
    return DecodeWhole(input);
}

} // namespace image::decode
