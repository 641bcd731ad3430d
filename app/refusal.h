// Why a file did not become the messenger's background, as a value: which
// step stopped it, about which file, with what the user is told of it (the
// bound met and the picture's own figure, the decoder's outcome, the file
// service's failure). The steps return it; app/failure_messages.h puts it
// into words, and one function there tells it, whichever way the file came.
// So are the viewer's (NotShown) and the keeping of the messenger's own
// picture's (KeepingProblem).
#pragma once

#include "image/decode/decode.h"
#include "image/picture_check.h"
#include "sys/services/files.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace app {

// The messenger's picture cannot be replaced: found before anything was
// read, or met as the new one was put in its place.
struct NotReplaced {
    sys::FileError error;
};

// The chosen file could not be read, or its GIF not written beside the
// messenger's picture.
struct FileFailed {
    sys::FileError error;
};

// The gate's walk found no picture it takes: check says what the bytes
// are (kind, verdict, the bound met and the figures); fileBytes is the
// file's length, for the bound on it.
struct NotTaken {
    std::string path;
    image::PictureCheck check;
    std::uint64_t fileBytes = 0;
};

// A picture the gate passed did not decode whole: what the decoder said.
struct NotDecoded {
    std::string path;
    image::PictureKind kind = image::PictureKind::None;
    image::decode::Outcome outcome = image::decode::Outcome::Damaged;
    bool animated = false; // Unsupported as an animation (an APNG, an animated WebP)
};

// The memory free for the program ran out while it read or decoded the file.
struct NoMemory {
    std::string path;
};

// The way a file came from outside the program's own dialog.
enum class HandedWay { Dropped, OpenedWith };

// Other than one file was handed over: none that is a file, or several.
struct NotOneFile {
    HandedWay way = HandedWay::Dropped;
    std::size_t count = 0;
};

using Refusal = std::variant<NotReplaced, FileFailed, NotTaken, NotDecoded, NoMemory, NotOneFile>;

// Why the viewer shows no picture: there is none it can read, it is beyond
// a bound (check says which, with the figures; fileBytes is the file's
// length), or the memory ran out.
struct NotShown {
    enum class Why { NoPicture, TooLarge, NoMemory };
    Why why = Why::NoPicture;
    std::string path;
    image::PictureCheck check;
    std::uint64_t fileBytes = 0;
};

// Why the picture the messenger came with could not be kept before its
// first change.
struct KeepingProblem {
    enum class Why { NoDocumentsFolder, FolderInTheWay, FileFailed };
    Why why = Why::NoDocumentsFolder;
    std::string kept;                    // where it is kept, for FolderInTheWay
    std::optional<sys::FileError> error; // for FileFailed
};

} // namespace app
