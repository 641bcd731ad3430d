// The GIF89a writer: header, global colour table, graphic control extension
// when a colour is transparent, one image of the whole screen, LZW data in
// sub-blocks. The LZW coder follows the classic `compress` scheme every GIF
// reader expects: codes grow from the smallest legal size to 12 bits, and a
// clear code restarts the table when it is full.
#include "image/image.h"

#include <cstddef>
#include <stdexcept>

namespace image {
namespace {

constexpr int kMaxCodeBits = 12;
constexpr int kMaxCodes = 1 << kMaxCodeBits;

class ByteWriter {
  public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void u8(unsigned value) { out_.push_back(static_cast<std::uint8_t>(value)); }
    void le16(unsigned value) {
        u8(value & 0xFF);
        u8((value >> 8) & 0xFF);
    }
    void text(const char* s) {
        while (*s)
            u8(static_cast<unsigned char>(*s++));
    }

  private:
    std::vector<std::uint8_t>& out_;
};

// Packs codes least significant bit first into sub-blocks of up to 255 bytes.
class CodeWriter {
  public:
    explicit CodeWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void put(unsigned code, int bits) {
        acc_ |= static_cast<std::uint32_t>(code) << used_;
        used_ += bits;
        while (used_ >= 8) {
            byte(acc_ & 0xFF);
            acc_ >>= 8;
            used_ -= 8;
        }
    }

    void finish() {
        if (used_ > 0)
            byte(acc_ & 0xFF);
        acc_ = 0;
        used_ = 0;
        flushBlock();
        out_.push_back(0); // the block terminator
    }

  private:
    void byte(std::uint32_t value) {
        block_[blockSize_++] = static_cast<std::uint8_t>(value);
        if (blockSize_ == 255)
            flushBlock();
    }
    void flushBlock() {
        if (blockSize_ == 0)
            return;
        out_.push_back(static_cast<std::uint8_t>(blockSize_));
        out_.insert(out_.end(), block_.begin(), block_.begin() + blockSize_);
        blockSize_ = 0;
    }

    std::vector<std::uint8_t>& out_;
    std::array<std::uint8_t, 255> block_{};
    std::size_t blockSize_ = 0;
    std::uint32_t acc_ = 0;
    int used_ = 0;
};

// The string table: (prefix code, next index) -> code. Open addressing; a
// generation stamp empties it in constant time at each clear code, which a
// photograph sends thousands of times.
class StringTable {
  public:
    StringTable() : keys_(kSlots), codes_(kSlots), stamps_(kSlots, 0) {}

    void clear() { ++generation_; }

    // The code of the string, or -1 with `slot` set to where it goes.
    int find(std::uint32_t key, std::size_t& slot) const {
        std::size_t i = hash(key);
        while (stamps_[i] == generation_) {
            if (keys_[i] == key)
                return codes_[i];
            i = (i + 1) & (kSlots - 1);
        }
        slot = i;
        return -1;
    }

    void add(std::size_t slot, std::uint32_t key, int code) {
        keys_[slot] = key;
        codes_[slot] = static_cast<std::uint16_t>(code);
        stamps_[slot] = generation_;
    }

  private:
    // Twice the codes at most in the table keeps probe runs short.
    static constexpr std::size_t kSlots = 2 * kMaxCodes;
    static std::size_t hash(std::uint32_t key) { return (key * 2654435761u >> 19) & (kSlots - 1); }

    std::vector<std::uint32_t> keys_;
    std::vector<std::uint16_t> codes_;
    std::vector<std::uint32_t> stamps_;
    std::uint32_t generation_ = 1;
};

void CompressIndices(const std::vector<std::uint8_t>& indices, int minCodeSize,
                     std::vector<std::uint8_t>& out) {
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    CodeWriter writer(out);
    StringTable table;
    int codeSize = minCodeSize + 1;
    int next = clearCode + 2;

    writer.put(static_cast<unsigned>(clearCode), codeSize);
    int prefix = indices[0];
    for (std::size_t i = 1; i < indices.size(); ++i) {
        const std::uint32_t key = (static_cast<std::uint32_t>(prefix) << 8) | indices[i];
        std::size_t slot = 0;
        const int found = table.find(key, slot);
        if (found >= 0) {
            prefix = found;
            continue;
        }
        writer.put(static_cast<unsigned>(prefix), codeSize);
        if (next < kMaxCodes) {
            table.add(slot, key, next++);
            // The reader adds its entry one code later, so it widens when
            // the code after this one would no longer fit.
            if (next > (1 << codeSize) && codeSize < kMaxCodeBits)
                ++codeSize;
        } else {
            writer.put(static_cast<unsigned>(clearCode), codeSize);
            table.clear();
            codeSize = minCodeSize + 1;
            next = clearCode + 2;
        }
        prefix = indices[i];
    }
    writer.put(static_cast<unsigned>(prefix), codeSize);
    // The reader adds an entry for that last code too, and may widen first.
    if (next >= (1 << codeSize) && codeSize < kMaxCodeBits)
        ++codeSize;
    writer.put(static_cast<unsigned>(endCode), codeSize);
    writer.finish();
}

} // namespace

std::vector<std::uint8_t> EncodeGif(const IndexedPicture& picture) {
    if (picture.width <= 0 || picture.height <= 0)
        throw std::invalid_argument("EncodeGif: a GIF has at least one pixel");
    if (picture.width > 0xFFFF || picture.height > 0xFFFF)
        throw std::invalid_argument("EncodeGif: a side beyond 65535");
    const std::size_t count =
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    if (picture.indices.size() != count)
        throw std::invalid_argument("EncodeGif: indices do not match the size");
    const std::size_t colours = picture.palette.size();
    if (colours == 0 || colours > 256)
        throw std::invalid_argument("EncodeGif: a palette of 1 to 256 colours");
    if (picture.transparent >= static_cast<int>(colours))
        throw std::invalid_argument("EncodeGif: the transparent index is past the palette");
    for (const std::uint8_t index : picture.indices)
        if (index >= colours)
            throw std::invalid_argument("EncodeGif: an index past the palette");

    // The table holds 2^bits entries, at least two; LZW codes start at least
    // at 2 bits, as GIF requires.
    int bits = 1;
    while ((std::size_t{1} << bits) < colours)
        ++bits;
    const int minCodeSize = bits < 2 ? 2 : bits;

    std::vector<std::uint8_t> out;
    out.reserve(1024 + count / 2);
    ByteWriter w(out);
    w.text("GIF89a");
    w.le16(static_cast<unsigned>(picture.width));
    w.le16(static_cast<unsigned>(picture.height));
    // Global table present, 8 bits of colour resolution, unsorted, its size.
    w.u8(0x80 | (7 << 4) | static_cast<unsigned>(bits - 1));
    w.u8(picture.transparent >= 0 ? static_cast<unsigned>(picture.transparent) : 0);
    w.u8(0); // no aspect ratio
    for (std::size_t i = 0; i < (std::size_t{1} << bits); ++i) {
        const std::array<std::uint8_t, 3> rgb =
            i < colours ? picture.palette[i] : std::array<std::uint8_t, 3>{};
        for (const std::uint8_t c : rgb)
            w.u8(c);
    }
    if (picture.transparent >= 0) {
        w.u8(0x21); // extension
        w.u8(0xF9); // graphic control
        w.u8(4);
        w.u8(0x01); // no disposal given, no user input, transparent colour given
        w.le16(0);  // no delay
        w.u8(static_cast<unsigned>(picture.transparent));
        w.u8(0);
    }
    w.u8(0x2C); // image descriptor
    w.le16(0);
    w.le16(0);
    w.le16(static_cast<unsigned>(picture.width));
    w.le16(static_cast<unsigned>(picture.height));
    w.u8(0); // no local table, not interlaced
    w.u8(static_cast<unsigned>(minCodeSize));
    CompressIndices(picture.indices, minCodeSize, out);
    w.u8(0x3B); // trailer
    return out;
}

} // namespace image
