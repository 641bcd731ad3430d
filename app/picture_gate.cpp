#include "app/picture_gate.h"

#include "app/failure_messages.h"
#include "app/messenger_background.h"
#include "app/picture_conversion.h"
#include "image/decode/gif.h"
#include "image/gif_walk.h"

#include <array>
#include <cstdint>
#include <new>
#include <optional>
#include <string_view>
#include <utility>

namespace app {

namespace {

// What the work off the windows' thread decided: the picture, or why not.
using Decided = std::variant<DecidedPicture, Refusal>;

bool StartsAsGif(sys::HeldFile& file) {
    std::array<char, 6> start;
    const std::size_t read = file.read(start);
    file.rewind();
    return image::IsGifStart(std::string_view(start.data(), read));
}

// A GIF, walked and then decoded frame by frame in pieces, never more than a
// piece of it in memory; kept held for the copy.
Decided DecideGif(std::unique_ptr<sys::HeldFile> file, const std::string& path) {
    const std::uint64_t length = file->size();
    const image::NextPiece next = [&file](std::span<char> into) { return file->read(into); };
    const image::PictureCheck check = image::ExamineGifPieces(length, next);
    if (check.verdict != image::PictureVerdict::Picture)
        return NotTaken{path, check, length};
    file->rewind();
    // A file that cannot be read is told as such, not as damaged.
    std::optional<sys::FileError> unread;
    const image::NextPiece reading = [&file, &unread](std::span<char> into) {
        try {
            return file->read(into);
        } catch (const sys::FileError& e) {
            unread = e;
            throw;
        }
    };
    const image::decode::Outcome decoded = image::decode::DecodeGifWhole(reading);
    if (unread)
        throw *unread;
    if (decoded == image::decode::Outcome::OutOfMemory)
        throw std::bad_alloc();
    if (decoded != image::decode::Outcome::Picture)
        return NotDecoded{path, image::PictureKind::Gif, decoded};
    file->rewind();
    return DecidedPicture{std::move(file), {}};
}

// Any other picture, read into memory and made into its GIF.
Decided DecideStill(sys::FileOps& files, sys::PictureDecoder& pictures, base::Parallel& parallel,
                    const std::string& path) {
    const sys::FileBytes bytes = files.readFile(path, image::kMaxPictureFileBytes);
    const image::PictureCheck check = image::ExaminePicture(bytes, image::PictureUse::Convert);
    if (check.verdict != image::PictureVerdict::Picture)
        return NotTaken{path, check, bytes.size()};
    MadeGif made = MadeIntoGif(pictures, parallel, bytes, check.kind);
    if (made.outcome != image::decode::Outcome::Picture)
        return NotDecoded{path, check.kind, made.outcome, made.animated};
    return DecidedPicture{nullptr, std::move(made.bytes)};
}

// Touches no window: it runs off the windows' thread.
Decided Decide(sys::FileOps& files, sys::PictureDecoder& pictures, base::Parallel& parallel,
               const std::string& path) {
    try {
        // The file service reads nothing but a regular file.
        std::unique_ptr<sys::HeldFile> file = files.holdFile(path);
        const std::uint64_t length = file->size();
        if (length > image::kMaxPictureFileBytes) {
            image::PictureCheck check;
            check.verdict = image::PictureVerdict::TooLarge;
            check.limit = image::PictureLimit::FileBytes;
            return NotTaken{path, check, length};
        }
        if (StartsAsGif(*file))
            return DecideGif(std::move(file), path);
        file.reset();
        return DecideStill(files, pictures, parallel, path);
    } catch (const sys::FileError& e) {
        return FileFailed{e};
    } catch (const std::bad_alloc&) {
        return NoMemory{path};
    }
}

} // namespace

Decision DecideBackground(const ChangeParts& parts, const std::string& path) {
    try {
        parts.files.checkReplaceable(path, parts.messenger.backgroundPath());
    } catch (const sys::FileError& e) {
        return NotReplaced{e};
    }
    std::optional<Decided> decided;
    try {
        decided = parts.forms.runWorking(
            [&] { return Decide(parts.files, parts.pictures, parts.parallel, path); },
            kPreparingPicture);
    } catch (const std::bad_alloc&) {
        return NoMemory{path};
    }
    if (!decided)
        return NotStarted{};
    if (auto* refusal = std::get_if<Refusal>(&*decided))
        return std::move(*refusal);
    return std::move(std::get<DecidedPicture>(*decided));
}

} // namespace app
