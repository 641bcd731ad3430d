// Pictures handed to the program from outside on the test backend: a file
// dropped on the main window, and the file the program is opened with. Each
// goes through the messenger guard and a check of its content; only one
// picture replaces the background, as "Cambiar fondo" would take it. And the messenger's own
// picture, kept once before the first replacement and never touched again.
#include "app_fixture.h"

#include "app/commands.h"
#include "app/handed_files.h"
#include "sys/testing/fake_files.h"
#include "sys/testing/picture_bytes.h"

#include <functional>
#include <string>
#include <vector>

namespace velmora_test {
namespace {

using namespace sys::forms;
using sys::testing::GifBytes;

constexpr char kBackground[] = "C:\\msn\\lvback.gif";
constexpr char kKept[] = "C:\\Mis documentos\\Velmora\\Fondo original del Messenger.gif";
constexpr char kNew[] = "C:\\Fotos\\nuevo.gif";

// The program started with the messenger installed, its picture in place and
// a new GIF at hand.
struct MessengerProgram : FakedProgram {
    MessengerProgram() {
        installMessenger(u"C:\\msn\\");
        folders.addFolder(sys::kCsidlPersonal, "C:\\Mis documentos");
        main = &start();
        // The text after the GIF data makes these bytes unlike those of a plain GifBytes picture,
        // so comparing bytes tells whether exactly this file was kept or brought back.
        disk.files[kBackground] = GifBytes(20, 20) + "el del Messenger";
        disk.files[kNew] = GifBytes(10, 10);
    }

    void drop(const std::vector<std::string>& paths) { backend.drop(main->windowId(), paths); }

    // Empty when no box was shown, so a search in it fails the test instead of reading from an
    // empty list.
    std::string lastPrompt() const {
        return backend.messageBoxes().empty() ? "" : backend.messageBoxes().back().prompt;
    }

    Form* main = nullptr;
};

// The tests use the program's members directly. Those whose cases would disturb each other build a
// further MessengerProgram for each case and leave the fixture's own alone.
class HandedFiles : public ::testing::Test, protected MessengerProgram {};

TEST_F(HandedFiles, ADroppedGifReplacesTheBackgroundAsTheChangeWould) {
    EXPECT_TRUE(backend.window(main->windowId()).spec.acceptsFiles);
    drop({kNew});
    EXPECT_EQ(disk.files[kBackground], GifBytes(10, 10));
    EXPECT_TRUE(backend.messageBoxes().empty()) << "nothing is shown on success";
}

TEST_F(HandedFiles, AnythingElseDroppedIsToldAndChangesNothing) {
    // Both names end in .gif and neither content bears it out: one starts with a JPEG's signature,
    // the other stops after 20 bytes. Only a check of the content can refuse them.
    disk.files["C:\\Fotos\\foto.jpg.gif"] = "\xFF\xD8\xFF\xE0 no soy un GIF";
    disk.files["C:\\Fotos\\cortado.gif"] = GifBytes(10, 10).substr(0, 20);
    const struct {
        const char* what;
        std::vector<std::string> paths;
        const char* said; // a part of the message
    } cases[] = {
        {"no file", {}, "no es un archivo"},
        {"two files", {kNew, kNew}, "Has soltado 2 archivos"},
        {"not a GIF by its content",
         {"C:\\Fotos\\foto.jpg.gif"},
         "no es una imagen, o está dañada"},
        {"a cut GIF", {"C:\\Fotos\\cortado.gif"}, "no es una imagen, o está dañada"},
        {"a file that is gone", {"C:\\Fotos\\ya-no.gif"}, "No se encuentra"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one program and its boxes add up, so each case counts from here: exactly
        // one more must come.
        const size_t boxes = backend.messageBoxes().size();
        drop(c.paths);
        ASSERT_EQ(backend.messageBoxes().size(), boxes + 1);
        EXPECT_NE(lastPrompt().find(c.said), std::string::npos) << lastPrompt();
        EXPECT_NE(lastPrompt().find("El fondo que tenías sigue como estaba."), std::string::npos);
        EXPECT_EQ(backend.messageBoxes().back().owner, main->windowId());
        EXPECT_TRUE(disk.copies.empty());
    }
}

TEST_F(HandedFiles, WithoutTheMessengerTheGuardSpeaksFirst) {
    // The commands learn that the messenger is gone by reading its folder again, so the keys must
    // go first.
    registry.keys.clear(); // uninstalled since the start
    velmora.commands().readMessengerFolder();
    drop({kNew});
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_EQ(lastPrompt(), "Para utilizar esta opción debes\r\ntener el MSN Messenger instalado");
    EXPECT_EQ(web.calls.size(), 1u);
    EXPECT_TRUE(disk.copies.empty());
}

TEST_F(HandedFiles, NoDropReachesTheMainWindowWhileAModalWindowHoldsIt) {
    // Set before the modal show, since the callback runs inside its loop. The drop comes while the
    // modal window holds the main one and must be lost; the unload at the end takes the modal
    // window away, which lets the show return.
    backend.whileWaiting([&] {
        drop({kNew});
        velmora.commands().abrirArchivos({}); // nothing asked: nothing done
        velmora.forms().unload(*velmora.forms().activeForm());
    });
    velmora.commands().mostrarAyuda();
    EXPECT_TRUE(disk.copies.empty());
}

TEST_F(HandedFiles, TheFileOpenedWithIsOfferedByNameOnceTheMainWindowShows) {
    // No comes first because both cases run on one program: its expected background is still the
    // messenger's picture, which Yes then replaces.
    const struct {
        const char* what;
        Answer answer;
        std::string background;
    } cases[] = {
        {"No", Answer::No, GifBytes(20, 20) + "el del Messenger"},
        {"Yes", Answer::Yes, GifBytes(10, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t boxes = backend.messageBoxes().size();
        // open() leaves the question posted and runPosted() brings it up. The answer has to be
        // queued between the two, because the box takes it when it is shown.
        velmora.open({kNew});
        EXPECT_EQ(backend.messageBoxes().size(), boxes) << "asked only once the events are handled";
        backend.answerNext(c.answer);
        backend.runPosted();
        const auto& box = backend.messageBoxes().back();
        EXPECT_EQ(box.prompt,
                  "¿Quieres poner «C:\\Fotos\\nuevo.gif» como fondo del MSN Messenger?");
        EXPECT_EQ(box.style, (MessageBoxStyle{Buttons::YesNo, Icon::Question}));
        EXPECT_EQ(box.owner, main->windowId());
        EXPECT_EQ(disk.files[kBackground], c.background);
        EXPECT_EQ(disk.pendingCopies, 0) << "no copy left beside the picture";
    }
}

// Nothing is written beside the picture before the user says yes: a folder
// that takes no copy, like a picture that cannot be replaced (the messenger
// holds it open), is told once the user has said yes. (The messenger's own
// picture is kept already, so that only this copy meets the full disk.)
TEST_F(HandedFiles, AFileOpenedWithThatCannotTakeThePicturesPlaceIsToldOnce) {
    const std::string original = disk.files[kBackground];
    // The error carries the paths and the place that failed, and the expected messages follow from
    // these: TargetFolder leads to «C:\msn», Target to the picture itself.
    const auto failure = [](sys::FileError::Kind kind, sys::FileError::At at) {
        return sys::FileError(sys::FileError::Operation::Copy, kind, at, kNew, kBackground);
    };
    const struct {
        const char* what;
        std::function<void(sys::testing::FakeFileOps&)> arrange;
        std::string said;
    } cases[] = {
        {"the messenger's folder is full",
         [&](sys::testing::FakeFileOps& d) {
             // A replacement has two steps, a copy written beside the picture and a rename over
             // it. This case stops the first and the next case the second, where a finished copy
             // is left to be cleaned away.
             d.copyFailure =
                 failure(sys::FileError::Kind::DiskFull, sys::FileError::At::TargetFolder);
         },
         "No queda espacio en el disco de la carpeta «C:\\msn»."},
        {"the messenger holds its picture open",
         [&](sys::testing::FakeFileOps& d) {
             d.renameFailure =
                 failure(sys::FileError::Kind::SharingViolation, sys::FileError::At::Target);
         },
         "Otro programa está usando el archivo «C:\\msn\\lvback.gif»."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MessengerProgram fresh;
        fresh.disk.files[kKept] = original;
        c.arrange(fresh.disk);
        fresh.backend.answerNext(Answer::Yes);
        fresh.velmora.open({kNew});
        fresh.backend.runPosted();

        const auto& boxes = fresh.backend.messageBoxes();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_TRUE(boxes[0].prompt.starts_with("¿Quieres poner"));
        EXPECT_TRUE(boxes.back().prompt.starts_with("No se ha podido cambiar el fondo."))
            << boxes.back().prompt;
        EXPECT_NE(boxes.back().prompt.find(c.said), std::string::npos) << boxes.back().prompt;
        EXPECT_EQ(fresh.disk.files[kBackground], original);
        EXPECT_EQ(fresh.disk.pendingCopies, 0) << "no copy left beside the picture";
    }
}

// A still WebP of a lossless frame's header: whole in structure, for the
// faked decoder.
std::string WebpBytes(int width, int height) {
    // The header holds each side less one in 14 bits, the height above the width, so sides run
    // from 1 to 16384. For 8 by 8 that is 7 | 7 << 14 = 0x1C007, written low byte first as 07 C0
    // 01 00.
    const std::uint32_t bits =
        static_cast<std::uint32_t>(width - 1) | (static_cast<std::uint32_t>(height - 1) << 14);
    // The length is given because the literal has zero bytes inside. The RIFF size 0x12 counts all
    // that follows it: 4 for WEBP, 8 for the chunk's header, 5 of data and 1 of padding, which the
    // return adds.
    std::string webp("RIFF\x12\x00\x00\x00WEBPVP8L\x05\x00\x00\x00\x2F", 21);
    for (int shift = 0; shift < 32; shift += 8)
        webp += static_cast<char>((bits >> shift) & 0xFF);
    return webp + '\0';
}

// A GIF whose image data is random bytes where its LZW codes were.
std::string GarbledGif() {
    std::string gif = GifBytes(64, 64);
    std::uint32_t seed = 12345;
    // The first 31 bytes and the last two stay as they were, so the file still starts and ends as
    // a GIF and only its middle is damaged.
    for (std::size_t at = 31; at + 2 < gif.size(); ++at) {
        // The fixed seed gives the same bytes on every run. The product wraps at 32 bits, and the
        // top byte is taken because the low bits of such a generator repeat after a few steps.
        seed = seed * 1103515245u + 12345u;
        gif[at] = static_cast<char>(seed >> 24);
    }
    return gif;
}

// Decided, then asked: a file opened with that will be refused is told, and
// never offered in a question whose Yes would end in that refusal.
TEST_F(HandedFiles, AFileOpenedWithThatWillBeRefusedIsToldAndNeverOffered) {
    const struct {
        const char* what;
        std::string path;
        std::string bytes;
        // Left empty where the decoder needs no preparing. The damaged photo relies on that: its
        // bytes are not registered as a picture, so the faked decoder has none to give for them.
        std::function<void(sys::testing::FakePictureDecoder&, const std::string&)> decoder;
        std::string said;
    } cases[] = {
        {"a GIF whose image data is garbage",
         "C:\\Fotos\\rota.gif",
         GarbledGif(),
         {},
         "La imagen «C:\\Fotos\\rota.gif» está dañada"},
        {"an animated WebP", "C:\\Fotos\\baile.webp", WebpBytes(8, 8),
         [](auto& d, const std::string& b) { d.animated.insert(b); },
         "«C:\\Fotos\\baile.webp» es una imagen WebP animada, y el Messenger solo anima imágenes "
         "GIF."},
        {"an APNG", "C:\\Fotos\\baile.png", sys::testing::PngBytes(8, 8),
         [](auto& d, const std::string& b) { d.animated.insert(b); },
         "«C:\\Fotos\\baile.png» es una imagen PNG animada (APNG), y el Messenger solo anima "
         "imágenes GIF."},
        {"a photo damaged in its pixels",
         "C:\\Fotos\\foto.png",
         sys::testing::PngBytes(9, 9),
         {},
         "La imagen «C:\\Fotos\\foto.png» está dañada"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MessengerProgram fresh;
        const std::string original = fresh.disk.files[kBackground];
        fresh.disk.files[c.path] = c.bytes;
        if (c.decoder)
            c.decoder(fresh.pictures, c.bytes);
        // With Yes queued, a question asked by mistake would go on to the replacement, and the
        // checks of the files below would notice it as well as the number of boxes.
        fresh.backend.answerNext(Answer::Yes); // were anything asked

        fresh.velmora.open({c.path});
        fresh.backend.runPosted();

        const auto& boxes = fresh.backend.messageBoxes();
        ASSERT_EQ(boxes.size(), 1u) << "told, never asked";
        EXPECT_EQ(boxes[0].style, (MessageBoxStyle{Buttons::Ok, Icon::Exclamation}));
        EXPECT_NE(boxes[0].prompt.find(c.said), std::string::npos) << boxes[0].prompt;
        EXPECT_EQ(fresh.disk.files[kBackground], original);
        EXPECT_TRUE(fresh.disk.copies.empty()) << "not even the messenger's own picture kept";
    }
}

// What the question offers is made before it is asked, and is what is written.
TEST_F(HandedFiles, APhotoOpenedWithIsMadeIntoItsGifBeforeTheQuestion) {
    const std::string photo = "C:\\Fotos\\foto.png";
    disk.files[photo] = sys::testing::PngBytes(3, 2);
    // The faked decoder knows pictures by the file's bytes, so the key must equal what is put on
    // the disk above.
    pictures.pictures[sys::testing::PngBytes(3, 2)] =
        image::Picture{3, 2, std::vector<std::uint32_t>(6, 0xFF336699u)};
    int decodesWhenAsked = -1;
    int runsWhenAsked = -1;
    // Runs while the question is up, which separates the work done before it from the work done
    // after. The background runs are counted again at the end: still one means that Yes wrote the
    // GIF already made.
    backend.onMessageBox = [&](const sys::testing::ShownMessageBox&) {
        decodesWhenAsked = pictures.decodes;
        runsWhenAsked = backend.backgroundRuns();
    };
    backend.answerNext(Answer::Yes);

    velmora.open({photo});
    backend.runPosted();

    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_TRUE(backend.messageBoxes()[0].prompt.starts_with("¿Quieres poner"));
    EXPECT_EQ(decodesWhenAsked, 1);
    EXPECT_EQ(runsWhenAsked, 1) << "made off the windows' thread, before the question";
    EXPECT_EQ(backend.backgroundRuns(), 1) << "and not made again after it";
    EXPECT_EQ(sys::testing::GifSize(disk.files[kBackground]), (base::PixelSize{3, 2}));
}

TEST_F(HandedFiles, AFileOpenedWithThatIsNoGifIsToldAndNotOffered) {
    disk.files["C:\\notas.txt"] = "hola";
    velmora.open({"C:\\notas.txt"});
    backend.runPosted();
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_NE(lastPrompt().find("«C:\\notas.txt» no es una imagen,"), std::string::npos);
    // Two paths are refused even though both are the same good GIF, and in other words than a
    // drop's: «Has abierto» here, «Has soltado» there.
    velmora.open({kNew, kNew});
    backend.runPosted();
    EXPECT_NE(lastPrompt().find("Has abierto con Velmora 2 archivos"), std::string::npos);
    EXPECT_TRUE(disk.copies.empty());
}

TEST_F(HandedFiles, TheMessengersOwnPictureIsKeptOnceAndNeverTouchedAgain) {
    const std::string original = disk.files[kBackground];
    drop({kNew});
    EXPECT_EQ(disk.folders, (std::vector<std::string>{"C:\\Mis documentos\\Velmora"}));
    EXPECT_EQ(disk.files[kKept], original);
    // Two copies: the messenger's picture to its kept place, then the new one. The other order
    // would keep the replacement instead.
    ASSERT_EQ(disk.copies.size(), 2u);
    EXPECT_EQ(disk.copies[0].to, kKept) << "kept before the replacement";

    disk.files["C:\\Fotos\\otro.gif"] = GifBytes(30, 30);
    drop({"C:\\Fotos\\otro.gif"});
    // Before this drop the background was already the first new GIF; keeping again would have
    // overwritten the messenger's picture with it.
    EXPECT_EQ(disk.files[kKept], original);
    EXPECT_EQ(disk.files[kBackground], GifBytes(30, 30));

    // Choosing the kept copy brings the messenger's picture back.
    drop({kKept});
    EXPECT_EQ(disk.files[kBackground], original);
    EXPECT_EQ(velmora.messenger().keptOriginalPath(), kKept);
}

TEST_F(HandedFiles, WhenThePictureCannotBeKeptTheUserDecidesAndNoIsTheDefault) {
    const std::string original = disk.files[kBackground];
    const struct {
        const char* what;
        std::function<void(FakedProgram&)> arrange;
        const char* said;
    } cases[] = {
        {"the folder cannot be made",
         [](FakedProgram& p) {
             p.disk.folderFailure = sys::FileError(
                 sys::FileError::Operation::MakeFolder, sys::FileError::Kind::AccessDenied,
                 sys::FileError::At::Target, {}, "C:\\Mis documentos\\Velmora", 5);
         },
         "Windows no deja crear la carpeta «C:\\Mis documentos\\Velmora»."},
        {"a file where the folder goes",
         [](FakedProgram& p) { p.disk.files["C:\\Mis documentos\\Velmora"] = "notas"; },
         "hay un archivo"},
        {"no documents folder", [](FakedProgram& p) { p.folders.folders.clear(); },
         "no encuentra tu carpeta de documentos"},
        {"a folder where the copy goes", [](FakedProgram& p) { p.disk.folders.push_back(kKept); },
         "hay una carpeta con ese nombre"},
    };
    for (const auto& c : cases) {
        // An empty answer queues none, so the box falls back to its default button, the second of
        // Yes and No. Four causes by three answers make 12 programs.
        for (const std::optional<Answer> answer :
             {std::optional<Answer>(), std::optional(Answer::No), std::optional(Answer::Yes)}) {
            SCOPED_TRACE(std::string(c.what) + ", answer " +
                         (answer ? std::to_string(static_cast<int>(*answer)) : "by default"));
            // A fresh program each time, since a Yes holds for the rest of the run and would
            // silence the next question.
            MessengerProgram fresh;
            c.arrange(fresh);
            if (answer)
                fresh.backend.answerNext(*answer);
            fresh.drop({kNew});
            ASSERT_EQ(fresh.backend.messageBoxes().size(), 1u);
            const auto& box = fresh.backend.messageBoxes().back();
            EXPECT_NE(box.prompt.find(c.said), std::string::npos) << box.prompt;
            EXPECT_NE(box.prompt.find("¿Quieres cambiarlo?"), std::string::npos);
            EXPECT_EQ(box.style,
                      (MessageBoxStyle{Buttons::YesNo, Icon::Exclamation, DefaultButton::Second}));
            // An empty optional is not equal to Yes, so the default is expected to leave the
            // original in place, just as No does.
            EXPECT_EQ(fresh.disk.files[kBackground],
                      answer == Answer::Yes ? GifBytes(10, 10) : original);
            EXPECT_EQ(fresh.disk.pendingCopies, 0) << "no copy left beside the picture";
            EXPECT_FALSE(fresh.disk.files.contains(kKept));
        }
    }
}

// A keep that fails leaves nothing in the documents: the folder it made for
// the copy goes with it, and a folder that was there already stays.
TEST_F(HandedFiles, AKeepThatFailsTakesTheFolderItMadeAway) {
    const std::string folder = "C:\\Mis documentos\\Velmora";
    for (const bool wasThere : {false, true}) {
        SCOPED_TRACE(wasThere ? "the folder was there" : "the folder was made");
        MessengerProgram fresh;
        if (wasThere)
            fresh.disk.folders.push_back(folder);
        // The failure hits the copy, which comes after the folder is made; only then is there
        // something to take back.
        fresh.disk.copyFailure =
            sys::FileError(sys::FileError::Operation::Copy, sys::FileError::Kind::DiskFull,
                           sys::FileError::At::TargetFolder, kBackground, kKept);
        fresh.drop({kNew}); // the question's default, No, ends it

        ASSERT_EQ(fresh.backend.messageBoxes().size(), 1u);
        EXPECT_NE(fresh.backend.messageBoxes()[0].prompt.find("No queda espacio"),
                  std::string::npos);
        // One check for both cases: the folder must exist afterwards exactly if it did before.
        EXPECT_EQ(fresh.disk.isFolder(folder), wasThere);
        EXPECT_FALSE(fresh.disk.files.contains(kKept));
    }
}

TEST_F(HandedFiles, OnceTheUserWentOnWithoutTheKeptCopyTheRunAsksNoMore) {
    // With no documents folder there is nowhere to keep the picture, so the first drop asks. Only
    // one answer is queued: if the second drop asked too, the count would be 2 and the default No
    // would leave the 10 by 10 picture.
    folders.folders.clear();
    backend.answerNext(Answer::Yes);
    drop({kNew});
    disk.files["C:\\Fotos\\otro.gif"] = GifBytes(30, 30);
    drop({"C:\\Fotos\\otro.gif"});
    EXPECT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_EQ(disk.files[kBackground], GifBytes(30, 30));
}

TEST_F(HandedFiles, WithoutAPictureOfTheMessengersNothingIsKept) {
    // The messenger is still installed and only its picture is missing: there is nothing to keep,
    // so the drop must still write the new file and make no kept copy.
    disk.files.erase(kBackground);
    drop({kNew});
    EXPECT_EQ(disk.files[kBackground], GifBytes(10, 10));
    EXPECT_FALSE(disk.files.contains(kKept));
}

} // namespace
} // namespace velmora_test
