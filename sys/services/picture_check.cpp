#include "sys/services/picture_check.h"

#include <cstddef>
#include <cstring>
#include <vector>

namespace sys {
namespace {

// Reads little- and big-endian numbers; every read is checked against the end.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool has(std::size_t n) const { return bytes_.size() - pos_ >= n; }
    bool atEnd() const { return pos_ == bytes_.size(); }
    std::size_t pos() const { return pos_; }
    std::uint8_t u8() { return static_cast<std::uint8_t>(bytes_[pos_++]); }
    std::uint32_t le16() {
        const std::uint32_t lo = u8();
        return lo | (std::uint32_t{u8()} << 8);
    }
    std::uint32_t be16() {
        const std::uint32_t hi = u8();
        return (hi << 8) | u8();
    }
    std::uint32_t le32() {
        const std::uint32_t lo = le16();
        return lo | (le16() << 16);
    }
    std::uint32_t be32() {
        const std::uint32_t hi = be16();
        return (hi << 16) | be16();
    }
    bool skip(std::size_t n) {
        if (!has(n))
            return false;
        pos_ += n;
        return true;
    }

  private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// The same reads over a file taken in pieces of a buffer used again and
// again, the bytes of the file never all in memory. A file that ends before
// its length is cut(): from there on nothing is left to read.
class PieceReader {
  public:
    PieceReader(std::uint64_t length, const NextPiece& next)
        : length_(length), next_(next), piece_(64 * 1024) {}
    bool has(std::uint64_t n) const { return length_ - pos_ >= n; }
    bool atEnd() const { return pos_ == length_; }
    bool cut() const { return cut_; }
    std::uint8_t u8() {
        if (at_ == filled_ && !fill())
            return 0;
        ++pos_;
        return static_cast<std::uint8_t>(piece_[at_++]);
    }
    std::uint32_t le16() {
        const std::uint32_t lo = u8();
        return lo | (std::uint32_t{u8()} << 8);
    }
    bool skip(std::uint64_t n) {
        if (!has(n))
            return false;
        while (n > filled_ - at_) {
            n -= filled_ - at_;
            pos_ += filled_ - at_;
            at_ = filled_;
            if (!fill())
                return false;
        }
        at_ += static_cast<std::size_t>(n);
        pos_ += n;
        return true;
    }

  private:
    bool fill() {
        at_ = 0;
        filled_ = next_(piece_);
        if (filled_ == 0) {
            cut_ = true;
            length_ = pos_;
        }
        return filled_ > 0;
    }

    std::uint64_t length_;
    const NextPiece& next_;
    std::vector<char> piece_;
    std::size_t at_ = 0;
    std::size_t filled_ = 0;
    std::uint64_t pos_ = 0;
    bool cut_ = false;
};

// A size of nothing is no picture; one beyond the bounds is too large.
PictureCheck Sized(std::uint64_t width, std::uint64_t height,
                   std::uint64_t maxPixels = kMaxPicturePixels) {
    PictureCheck check;
    if (width == 0 || height == 0)
        return check;
    check.size = {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
    if (width > kMaxPictureSide || height > kMaxPictureSide)
        check.limit = PictureLimit::Side;
    else if (width * height > maxPixels)
        check.limit = PictureLimit::Pixels;
    check.verdict =
        check.limit == PictureLimit::None ? PictureVerdict::Picture : PictureVerdict::TooLarge;
    return check;
}

PictureCheck NotAPicture() {
    return {};
}

PictureCheck Refused(PictureCheck check, PictureVerdict verdict) {
    check.verdict = verdict;
    return check;
}

PictureCheck TooLarge(PictureCheck check, PictureLimit limit) {
    check.verdict = PictureVerdict::TooLarge;
    check.limit = limit;
    return check;
}

// A chain of data sub-blocks, ended by an empty one.
template <class In> bool SkipSubBlocks(In& in) {
    while (in.has(1)) {
        const std::uint8_t length = in.u8();
        if (length == 0)
            return true;
        if (!in.skip(length))
            return false;
    }
    return false;
}

// The same for an extension's, counted into check as they go by.
template <class In> bool SkipExtensionSubBlocks(In& in, PictureCheck& check) {
    while (in.has(1)) {
        const std::uint8_t length = in.u8();
        if (length == 0)
            return true;
        ++check.subBlocks;
        check.extensionBytes += length;
        if (!in.skip(length))
            return false;
    }
    return false;
}

constexpr std::uint8_t kGraphicControl = 0xF9;

std::size_t ColourTableBytes(std::uint8_t packed) {
    return (packed & 0x80) ? 3u * (2u << (packed & 0x07)) : 0;
}

template <class In> PictureCheck CheckGif(In& in) {
    if (!in.skip(6) || !in.has(7))
        return NotAPicture();
    const std::uint32_t width = in.le16();
    const std::uint32_t height = in.le16();
    const std::uint8_t packed = in.u8();
    in.skip(2); // background colour, aspect ratio
    PictureCheck check = Sized(width, height);
    if (check.verdict != PictureVerdict::Picture)
        return check;
    const bool globalTable = (packed & 0x80) != 0;
    if (!in.skip(ColourTableBytes(packed)))
        return NotAPicture();

    std::uint32_t extensions = 0;
    // What the decoder walks besides pixels is judged once all of it is
    // counted, so that the user reads the picture's own figure.
    const auto whole = [&] {
        if (check.frames == 0)
            return Refused(check, PictureVerdict::NotAPicture);
        if (check.subBlocks > kMaxExtensionSubBlocks)
            return TooLarge(check, PictureLimit::SubBlocks);
        if (check.extensionBytes > kMaxExtensionBytes)
            return TooLarge(check, PictureLimit::ExtensionBytes);
        return check;
    };
    while (true) {
        // A file that ends cleanly after a whole image lacks only its trailer,
        // which decoders forgive.
        if (in.atEnd())
            return whole();
        switch (in.u8()) {
        case 0x21: // extension: a label, then sub-blocks
            if (++extensions > kMaxPictureExtensions)
                return TooLarge(check, PictureLimit::Extensions);
            if (!in.has(1))
                return Refused(check, PictureVerdict::NotAPicture);
            // The shown picture is the first image: the last graphic control
            // before it says whether a colour of it is transparent.
            if (in.u8() == kGraphicControl && check.frames == 0 && in.has(2)) {
                const std::uint8_t length = in.u8();
                if (length == 0)
                    break;
                ++check.subBlocks;
                check.extensionBytes += length;
                check.transparent = (in.u8() & 0x01) != 0;
                if (!in.skip(length - 1u))
                    return Refused(check, PictureVerdict::NotAPicture);
            }
            if (!SkipExtensionSubBlocks(in, check))
                return Refused(check, PictureVerdict::NotAPicture);
            break;
        case 0x2C: { // image
            if (!in.has(9))
                return Refused(check, PictureVerdict::NotAPicture);
            const std::uint32_t left = in.le16();
            const std::uint32_t top = in.le16();
            const std::uint32_t w = in.le16();
            const std::uint32_t h = in.le16();
            const std::uint8_t imagePacked = in.u8();
            if (w == 0 || h == 0 || left + w > width || top + h > height)
                return Refused(check, PictureVerdict::NotAPicture);
            if (!globalTable && !(imagePacked & 0x80))
                // no colours at all: some decoders crash on it
                return Refused(check, PictureVerdict::NotAPicture);
            if (!in.skip(ColourTableBytes(imagePacked)) || !in.has(1))
                return Refused(check, PictureVerdict::NotAPicture);
            const std::uint8_t codeSize = in.u8();
            if (codeSize < 1 || codeSize > 8 || !SkipSubBlocks(in))
                return Refused(check, PictureVerdict::NotAPicture);
            ++check.frames;
            check.decodedPixels += std::uint64_t{w} * h;
            if (check.frames > kMaxPictureFrames)
                return TooLarge(check, PictureLimit::Frames);
            if (check.decodedPixels > kMaxDecodedPixels)
                return TooLarge(check, PictureLimit::DecodedPixels);
            break;
        }
        case 0x3B: // trailer
            return whole();
        default:
            return Refused(check, PictureVerdict::NotAPicture);
        }
    }
}

PictureCheck CheckBmp(std::string_view bytes, std::uint64_t maxPixels) {
    Reader in(bytes);
    if (!in.skip(10) || !in.has(8))
        return NotAPicture();
    const std::uint32_t pixelsAt = in.le32();
    const std::uint32_t headerSize = in.le32();
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = 0;
    if (headerSize == 12) {
        if (!in.has(8))
            return NotAPicture();
        width = in.le16();
        height = in.le16();
        in.skip(2); // planes
        bitCount = in.le16();
    } else if (headerSize >= 40 && headerSize <= 124) {
        if (!in.has(headerSize - 4))
            return NotAPicture();
        const auto signedWidth = static_cast<std::int32_t>(in.le32());
        const auto signedHeight = static_cast<std::int32_t>(in.le32());
        in.skip(2); // planes
        bitCount = in.le16();
        compression = in.le32();
        if (signedWidth <= 0 || signedHeight == 0 || signedHeight == INT32_MIN)
            return NotAPicture();
        width = static_cast<std::uint32_t>(signedWidth);
        // A negative height is a picture stored top row first.
        height = static_cast<std::uint32_t>(signedHeight < 0 ? -signedHeight : signedHeight);
    } else {
        return NotAPicture();
    }
    const PictureCheck check = Sized(width, height, maxPixels);
    if (check.verdict != PictureVerdict::Picture)
        return check;
    if (pixelsAt > bytes.size())
        return NotAPicture();
    const bool knownDepth = bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 ||
                            bitCount == 24 || bitCount == 32;
    if (!knownDepth || compression > 3)
        return NotAPicture();
    // Plain rows can be counted: every one of them must be in the file.
    if (compression == 0 || compression == 3) {
        const std::uint64_t stride = (std::uint64_t{width} * bitCount + 31) / 32 * 4;
        if (pixelsAt + stride * height > bytes.size())
            return NotAPicture();
    }
    return check;
}

// Where the entropy-coded data that starts at `from` ends: at the first
// marker, skipping stuffed zeros, restart markers and fill bytes.
std::size_t EndOfScanData(std::string_view bytes, std::size_t from) {
    for (std::size_t at = from;;) {
        const void* found = std::memchr(bytes.data() + at, 0xFF, bytes.size() - at);
        if (found == nullptr)
            return bytes.size();
        at = static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
        std::size_t next = at + 1;
        while (next < bytes.size() && static_cast<std::uint8_t>(bytes[next]) == 0xFF)
            ++next;
        if (next == bytes.size())
            return bytes.size();
        const auto code = static_cast<std::uint8_t>(bytes[next]);
        if (code != 0x00 && !(code >= 0xD0 && code <= 0xD7))
            return next - 1;
        at = next + 1;
    }
}

// The frame header's size, then every scan counted to the end of the file:
// each is one more pass of the decoder over the whole picture.
PictureCheck CheckJpeg(std::string_view bytes, std::uint64_t maxPixels) {
    Reader in(bytes);
    in.skip(2); // start of image
    std::optional<PictureCheck> sized;
    std::uint32_t scans = 0;
    while (in.has(2)) {
        if (in.u8() != 0xFF)
            break; // what follows is the decoder's to judge
        std::uint8_t marker = in.u8();
        while (marker == 0xFF && in.has(1)) // fill bytes
            marker = in.u8();
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // markers without a length
        if (marker == 0xD9)
            break;
        if (marker == 0xDA && !sized)
            return NotAPicture(); // the image data starts with no frame header
        if (!in.has(2))
            break;
        const std::uint32_t length = in.be16();
        if (length < 2 || !in.has(length - 2))
            break;
        const bool frameHeader =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frameHeader && !sized) {
            if (length < 7)
                return NotAPicture();
            Reader at = in;
            at.skip(1); // sample precision
            const std::uint32_t height = at.be16();
            const std::uint32_t width = at.be16();
            sized = Sized(width, height, maxPixels);
            if (sized->verdict != PictureVerdict::Picture)
                return *sized;
        }
        in.skip(length - 2);
        if (marker == 0xDA) {
            ++scans;
            in.skip(EndOfScanData(bytes, in.pos()) - in.pos());
        }
    }
    if (!sized)
        return NotAPicture();
    sized->scans = scans;
    if (scans > kMaxJpegScans)
        return TooLarge(*sized, PictureLimit::Scans);
    return *sized;
}

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1A\n", 8};

// The header chunk first, sane; then every chunk whole up to the closing
// one, with image data among them. A file cut short fails here, before any
// decoder sees it; what the compressed data holds is the decoder's to judge.
PictureCheck CheckPng(std::string_view bytes, std::uint64_t maxPixels) {
    Reader in(bytes);
    in.skip(kPngSignature.size());
    if (!in.has(8 + 13 + 4) || in.be32() != 13 || bytes.substr(in.pos(), 4) != "IHDR")
        return NotAPicture();
    in.skip(4);
    const std::uint32_t width = in.be32();
    const std::uint32_t height = in.be32();
    const std::uint32_t depth = in.u8();
    const std::uint32_t colourType = in.u8();
    const std::uint32_t compression = in.u8();
    const std::uint32_t filter = in.u8();
    const std::uint32_t interlace = in.u8();
    in.skip(4); // CRC
    const bool knownDepth = [&] {
        switch (colourType) {
        case 0: // grey
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3: // palette
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2: // red, green, blue
        case 4: // grey and alpha
        case 6: // red, green, blue and alpha
            return depth == 8 || depth == 16;
        default:
            return false;
        }
    }();
    if (!knownDepth || compression != 0 || filter != 0 || interlace > 1 || width > 0x7FFFFFFFu ||
        height > 0x7FFFFFFFu)
        return NotAPicture();
    const PictureCheck check = Sized(width, height, maxPixels);
    if (check.verdict != PictureVerdict::Picture)
        return check;
    bool imageData = false;
    while (in.has(8)) {
        const std::uint32_t length = in.be32();
        const std::string_view type = bytes.substr(in.pos(), 4);
        in.skip(4);
        if (length > 0x7FFFFFFFu || !in.skip(std::size_t{length}) || !in.skip(4))
            return NotAPicture();
        if (type == "IDAT")
            imageData = true;
        else if (type == "IEND")
            return imageData ? check : NotAPicture();
    }
    return NotAPicture();
}

// A RIFF file of WebP chunks, each whole and within the file; the first says
// the picture's size: the canvas of an extended file, else the frame's own.
PictureCheck CheckWebp(std::string_view bytes, std::uint64_t maxPixels) {
    Reader in(bytes);
    in.skip(4); // "RIFF"
    const std::uint32_t riffSize = in.le32();
    if (riffSize < 4 || riffSize > bytes.size() - 8 || riffSize % 2 != 0)
        return NotAPicture();
    in.skip(4); // "WEBP"
    const std::string_view riff = bytes.substr(0, std::size_t{riffSize} + 8);
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool first = true;
    while (in.pos() < riff.size()) {
        if (riff.size() - in.pos() < 8)
            return NotAPicture();
        const std::string_view type = riff.substr(in.pos(), 4);
        in.skip(4);
        const std::uint32_t size = in.le32();
        const std::size_t padded = std::size_t{size} + (size & 1);
        if (padded > riff.size() - in.pos())
            return NotAPicture();
        const std::string_view data = riff.substr(in.pos(), size);
        in.skip(padded);
        if (!first)
            continue;
        first = false;
        Reader chunk(data);
        if (type == "VP8X" && size >= 10) {
            chunk.skip(4); // flags, reserved
            width = (chunk.le16() | (std::uint32_t{chunk.u8()} << 16)) + 1;
            height = (chunk.le16() | (std::uint32_t{chunk.u8()} << 16)) + 1;
        } else if (type == "VP8 " && size >= 10 && data.substr(3, 3) == "\x9D\x01\x2A") {
            chunk.skip(6); // frame tag, start code
            width = chunk.le16() & 0x3FFF;
            height = chunk.le16() & 0x3FFF;
        } else if (type == "VP8L" && size >= 5 && chunk.u8() == 0x2F) {
            const std::uint32_t bits = chunk.le32();
            width = (bits & 0x3FFF) + 1;
            height = ((bits >> 14) & 0x3FFF) + 1;
        } else {
            return NotAPicture();
        }
    }
    if (first)
        return NotAPicture();
    return Sized(width, height, maxPixels);
}

// A file of the ISO base media format (HEIF, AVIF) starts with a box
// "ftyp": its size, then its major brand, a version and the brands it is
// compatible with. Whatever the file is called, the brands say what it is.
PictureKind MediaFileKind(std::string_view bytes) {
    if (bytes.size() < 16 || bytes.substr(4, 4) != "ftyp")
        return PictureKind::None;
    Reader in(bytes);
    const std::uint32_t size = in.be32();
    if (size < 16 || size > bytes.size())
        return PictureKind::None;
    bool heif = false;
    bool avif = false;
    for (std::size_t at = 8; at + 4 <= size; at += 4) {
        if (at == 12)
            continue; // the minor version
        const std::string_view brand = bytes.substr(at, 4);
        avif = avif || brand == "avif" || brand == "avis";
        heif = heif || brand == "heic" || brand == "heix" || brand == "heim" || brand == "heis" ||
               brand == "hevc" || brand == "hevx" || brand == "hevm" || brand == "hevs" ||
               brand == "mif1" || brand == "msf1";
    }
    // An AVIF file also names the HEIF container's generic brands.
    return avif ? PictureKind::Avif : heif ? PictureKind::Heic : PictureKind::None;
}

} // namespace

bool IsGifStart(std::string_view start) {
    return start.starts_with("GIF87a") || start.starts_with("GIF89a");
}

PictureCheck ExamineGifPieces(std::uint64_t length, const NextPiece& next) {
    PieceReader in(length, next);
    PictureCheck check = CheckGif(in);
    check.kind = PictureKind::Gif;
    if (in.cut() && check.verdict == PictureVerdict::Picture)
        check.verdict = PictureVerdict::NotAPicture;
    return check;
}

PictureCheck ExaminePicture(std::string_view bytes, PictureUse use) {
    const std::uint64_t stillPixels =
        use == PictureUse::Convert ? kMaxConvertedPixels : kMaxPicturePixels;
    PictureCheck check;
    if (IsGifStart(bytes)) {
        Reader in(bytes);
        check = CheckGif(in);
        check.kind = PictureKind::Gif;
    } else if (bytes.starts_with("BM")) {
        check = CheckBmp(bytes, stillPixels);
        check.kind = PictureKind::Bmp;
    } else if (bytes.starts_with("\xFF\xD8")) {
        check = CheckJpeg(bytes, stillPixels);
        check.kind = PictureKind::Jpeg;
    } else if (use == PictureUse::Convert && bytes.starts_with(kPngSignature)) {
        check = CheckPng(bytes, stillPixels);
        check.kind = PictureKind::Png;
    } else if (use == PictureUse::Convert && bytes.size() >= 12 && bytes.starts_with("RIFF") &&
               bytes.substr(8, 4) == "WEBP") {
        check = CheckWebp(bytes, stillPixels);
        check.kind = PictureKind::WebP;
    } else if (const PictureKind media = MediaFileKind(bytes); media != PictureKind::None) {
        check.verdict = PictureVerdict::Unread;
        check.kind = media;
    }
    return check;
}

std::optional<PictureSize> CheckPicture(std::string_view bytes) {
    const PictureCheck check = ExaminePicture(bytes);
    if (check.verdict != PictureVerdict::Picture)
        return std::nullopt;
    return check.size;
}

} // namespace sys
