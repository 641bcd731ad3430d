// Any picture becomes the background: a PNG, JPEG or BMP, however it arrives
// (chosen in the dialog, dropped, opened with), is made into a GIF off the
// windows' thread, with every window painting, taking no input and showing
// the wait cursor meanwhile, and the session held; the messenger's picture is
// looked at before anything is read, its own picture is kept first, and a
// picture our decoder refuses changes nothing at all.
#include "app_fixture.h"

#include "app/commands.h"
#include "sys/testing/picture_bytes.h"

#include <functional>
#include <optional>
#include <string>

namespace velmora_test {
namespace {

using namespace sys::forms;
using sys::testing::ChooseOne;
using sys::testing::GifBytes;
using sys::testing::PngBytes;

constexpr char kBackground[] = "C:\\msn\\lvback.gif";
constexpr char kKept[] = "C:\\Mis documentos\\Velmora\\Fondo original del Messenger.gif";
constexpr char kPhoto[] = "C:\\Fotos\\foto.png";
const std::string kOriginal = GifBytes(20, 20) + "el del Messenger";

// A picture of four colours, one of them see-through.
image::Picture FourColours(int width, int height) {
    image::Picture picture{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        picture.pixels.push_back(i % 4 == 3 ? 0x00000000u : 0xFF000000u | (0x40u << (8 * (i % 4))));
    return picture;
}

struct Arranged : FakedProgram {
    Arranged() {
        installMessenger(u"C:\\msn\\");
        folders.addFolder(sys::kCsidlPersonal, "C:\\Mis documentos");
        main = &start();
        disk.files[kBackground] = kOriginal;
        disk.files[kPhoto] = PngBytes(6, 4);
        pictures.pictures[PngBytes(6, 4)] = FourColours(6, 4);
    }
    Form* main = nullptr;
};

struct Way {
    const char* what;
    std::function<void(Arranged&, const std::string& path)> hand;
};

const Way kWays[] = {
    {"chosen in the dialog",
     [](Arranged& p, const std::string& path) {
         p.dialog.answers.push_back(ChooseOne(path));
         p.velmora.commands().cambiarFondo();
     }},
    {"dropped",
     [](Arranged& p, const std::string& path) { p.backend.drop(p.main->windowId(), {path}); }},
    {"opened with",
     [](Arranged& p, const std::string& path) {
         p.backend.answerNext(Answer::Yes);
         p.velmora.open({path});
         p.backend.runPosted();
     }},
};

TEST(PictureConversion, EveryWayMakesTheGifOffTheWindowsThreadWithTheWindowsLockedAndKeptFirst) {
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.what);
        Arranged p;
        bool sawLocked = false;
        p.backend.whileWorking([&] {
            sawLocked = p.backend.working() && !p.backend.window(p.main->windowId()).enabled;
            // A click meanwhile reaches nothing; a question would be a second modal state.
            p.backend.click(p.main->windowId(), {230, 71});
            EXPECT_THROW(p.velmora.forms().messageBox({"¿?", "Velmora", {Buttons::YesNo}}),
                         FormsError);
        });

        way.hand(p, kPhoto);

        EXPECT_TRUE(sawLocked);
        EXPECT_EQ(p.backend.backgroundRuns(), 1);
        EXPECT_FALSE(p.backend.working());
        EXPECT_TRUE(p.backend.window(p.main->windowId()).enabled);
        const std::string& gif = p.disk.files[kBackground];
        EXPECT_TRUE(gif.starts_with("GIF89a"));
        EXPECT_EQ(sys::testing::GifSize(gif), (base::PixelSize{6, 4}))
            << "at the picture's own size";
        ASSERT_EQ(p.disk.copies.size(), 2u);
        EXPECT_EQ(p.disk.copies[0].to, kKept) << "the messenger's own picture, kept first";
        EXPECT_EQ(p.disk.files[kKept], kOriginal);
        EXPECT_TRUE(p.disk.copies[1].made);
        EXPECT_EQ(p.disk.copies[1].from, kPhoto);
        const size_t questions = std::string(way.what) == "opened with" ? 1 : 0;
        EXPECT_EQ(p.backend.messageBoxes().size(), questions) << "nothing shown on success";
        EXPECT_TRUE(p.dialog.shown.size() <= 1) << "no second dialog";
    }
}

TEST(PictureConversion, APictureTheDecoderRefusesChangesNothingAndIsToldWhy) {
    const struct {
        const char* what;
        std::function<void(Arranged&)> arrange;
        std::string said;
    } cases[] = {
        {"damaged past its headers", [](Arranged& p) { p.pictures.pictures.clear(); },
         "La imagen «C:\\Fotos\\foto.png» está dañada: le falta una parte, o tiene datos que no "
         "cuadran. Elige otra imagen."},
        {"larger to its decoder than the gate read: its headers disagree",
         [](Arranged& p) {
             p.pictures.pictures.clear();
             p.pictures.refusals[PngBytes(6, 4)] = image::decode::Outcome::TooLarge;
         },
         "La imagen «C:\\Fotos\\foto.png» está dañada: le falta una parte, o tiene datos que no "
         "cuadran. Elige otra imagen."},
        {"of a variant no decoder here reads",
         [](Arranged& p) {
             p.pictures.pictures.clear();
             p.pictures.refusals[PngBytes(6, 4)] = image::decode::Outcome::Unsupported;
         },
         "Velmora no sabe leer «C:\\Fotos\\foto.png»: es de una variante poco común de su "
         "formato."},
        {"animated",
         [](Arranged& p) {
             p.pictures.pictures.clear();
             p.pictures.animated.insert(PngBytes(6, 4));
         },
         "«C:\\Fotos\\foto.png» es una imagen PNG animada (APNG), y el Messenger solo anima "
         "imágenes GIF."},
        {"no memory left for its pixels", [](Arranged& p) { p.pictures.outOfMemory = true; },
         "No queda memoria libre para leer la imagen «C:\\Fotos\\foto.png». La imagen no tiene "
         "nada de malo: cierra otros programas y vuelve a probar, o elige una imagen más "
         "pequeña."},
    };
    for (const auto& c : cases) {
        for (const Way& way : kWays) {
            SCOPED_TRACE(std::string(c.what) + ", " + way.what);
            Arranged p;
            c.arrange(p);

            way.hand(p, kPhoto);

            ASSERT_FALSE(p.backend.messageBoxes().empty());
            const std::string& told = p.backend.messageBoxes().back().prompt;
            EXPECT_NE(told.find(c.said), std::string::npos) << told;
            EXPECT_NE(told.find("El fondo que tenías sigue como estaba."), std::string::npos);
            EXPECT_EQ(p.disk.files[kBackground], kOriginal);
            EXPECT_TRUE(p.disk.copies.empty()) << "not even the original kept";
            EXPECT_TRUE(p.backend.window(p.main->windowId()).enabled);
        }
    }
}

// The picture the user owns first: a picture that cannot be replaced is told
// before the chosen file is read or decoded, and the work never starts.
TEST(PictureConversion, APictureThatCannotBeReplacedIsToldBeforeAnythingIsRead) {
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.what);
        Arranged p;
        p.disk.destinationProblem =
            sys::FileError(sys::FileError::Operation::Copy, sys::FileError::Kind::ReadOnly,
                           sys::FileError::At::Target, kPhoto, kBackground);
        p.disk.files.erase(kPhoto); // not even there: it is never looked at

        way.hand(p, kPhoto);

        ASSERT_EQ(p.backend.messageBoxes().size(), 1u);
        EXPECT_EQ(p.backend.messageBoxes()[0].prompt,
                  "No se ha podido cambiar el fondo.\r\n\r\nEl archivo «C:\\msn\\lvback.gif» es de "
                  "solo lectura. Quítale esa marca (botón derecho del ratón, Propiedades, «Solo "
                  "lectura») y vuelve a probar.\r\n\r\nEl fondo que tenías sigue como estaba.");
        EXPECT_EQ(p.pictures.decodes, 0);
        EXPECT_EQ(p.backend.backgroundRuns(), 0);
        EXPECT_EQ(p.disk.files[kBackground], kOriginal);
        EXPECT_TRUE(p.disk.copies.empty());
    }
}

// While the photo is made, the session does not end: a request is refused
// with the reason shown, and the change goes on to its end. Before and after
// the work, the session may end.
TEST(PictureConversion, TheSessionWaitsForTheWorkWithTheReasonShown) {
    Arranged p;
    std::optional<std::string> during;
    p.backend.whileWorking([&] { during = p.backend.requestSessionEnd(); });
    EXPECT_EQ(p.backend.requestSessionEnd(), std::nullopt);

    p.backend.drop(p.main->windowId(), {kPhoto});

    EXPECT_EQ(during, "Velmora está preparando la imagen que has elegido como fondo del MSN "
                      "Messenger.");
    EXPECT_EQ(p.backend.requestSessionEnd(), std::nullopt);
    EXPECT_TRUE(p.disk.files[kBackground].starts_with("GIF89a"));
    EXPECT_NE(p.disk.files[kBackground], kOriginal);
}

TEST(PictureConversion, AFileHandedOverDuringTheWorkWaitsItsTurn) {
    Arranged p;
    const std::string second = "C:\\Fotos\\otra.gif";
    p.disk.files[second] = GifBytes(9, 9);
    p.backend.whileWorking([&] {
        p.velmora.open({second}); // "Open with" while the photo is being made
        p.backend.runPosted();
        EXPECT_TRUE(p.backend.messageBoxes().empty()) << "not asked over the work";
    });
    p.backend.answerNext(Answer::Yes);

    p.backend.drop(p.main->windowId(), {kPhoto});
    p.backend.runPosted();

    ASSERT_EQ(p.backend.messageBoxes().size(), 1u);
    EXPECT_NE(p.backend.messageBoxes()[0].prompt.find("otra.gif"), std::string::npos);
    EXPECT_EQ(p.disk.files[kBackground], GifBytes(9, 9)) << "the later one, asked after";
}

// A GIF is decoded too, frame by frame, off the windows' thread, but by no
// photo's decoder: it is copied as it is.
TEST(PictureConversion, AGifIsStillCopiedByteForByteWithoutConverting) {
    Arranged p;
    const std::string animated = GifBytes(8, 8, 3, 1);
    p.disk.files["C:\\Fotos\\animada.gif"] = animated;

    p.backend.drop(p.main->windowId(), {"C:\\Fotos\\animada.gif"});

    EXPECT_EQ(p.disk.files[kBackground], animated);
    EXPECT_EQ(p.pictures.decodes, 0);
    EXPECT_EQ(p.backend.backgroundRuns(), 1);
}

} // namespace
} // namespace velmora_test
