// Numbers read from a picture file's bytes, every read checked against the
// end: over bytes in memory (ByteReader), or over a file taken in pieces of
// one buffer used again and again (PieceReader), the file never all in
// memory. A walk that reads a file in pieces (the GIF's) is written once
// over either.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace image {

// The next bytes of a file into `into`, how many; 0 only at its end.
using NextPiece = std::function<std::size_t(std::span<char> into)>;

class ByteReader {
  public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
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

// A file that ends before its length is cut(): from there on nothing is
// left to read.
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

} // namespace image
