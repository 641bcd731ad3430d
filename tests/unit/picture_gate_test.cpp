// The one gate before a file becomes the messenger's background, on every
// way a file arrives: chosen in "Cambiar fondo", dropped on the main window,
// and handed over by "Open with". Whatever the file is (text, a program, a
// folder, a device, a pipe, a GIF beyond the bounds, nothing at all), each
// way tells the same words, copies nothing and leaves the picture as it was.
#include "app_fixture.h"

#include "app/commands.h"
#include "image/picture_check.h"
#include "sys/testing/picture_bytes.h"

#include <functional>
#include <string>

namespace velmora_test {
namespace {

using namespace sys::forms;
using sys::FileKind;
using sys::testing::ChooseOne;
using sys::testing::GifBytes;
using sys::testing::PngBytes;

// The file that a passed gate overwrites and a refusal must leave alone. Arranged fills it inside
// the folder given to installMessenger, and both tests read it back to see whether a copy landed.
constexpr char kBackground[] = "C:\\msn\\lvback.gif";

// One way for a file to arrive. The tests check the outcome as soon as hand returns, so hand has
// to carry the path right through, including any work the program has only posted.
struct Way {
    const char* what;
    std::function<void(FakedProgram&, Form& main, const std::string& path)> hand;
};

const Way kWays[] = {
    {"chosen in the dialog",
     [](FakedProgram& p, Form&, const std::string& path) {
         p.dialog.answers.push_back(ChooseOne(path));
         p.velmora.commands().cambiarFondo();
     }},
    {"dropped", [](FakedProgram& p, Form& main,
                   const std::string& path) { p.backend.drop(main.windowId(), {path}); }},
    {"opened with",
     [](FakedProgram& p, Form&, const std::string& path) {
         p.velmora.open({path});
         // placeholder
         p.backend.runPosted();
     }},
};

// A ready-made copy failure for the case in which the picture is bad and the copy would fail too.
// Its words must not turn up in the message.
sys::FileError DiskFull() {
    return sys::FileError(sys::FileError::Operation::Copy, sys::FileError::Kind::DiskFull,
                          sys::FileError::At::TargetFolder, "C:\\Fotos\\nuevo.gif", kBackground);
}

// A program with a messenger installed and a background in place, all set up before start() is
// called. The tests build a new one for each run, so files, failures and message boxes don't carry
// over.
struct Arranged : FakedProgram {
    Arranged() {
        installMessenger(u"C:\\msn\\");
        folders.addFolder(sys::kCsidlPersonal, "C:\\Mis documentos");
        // The text after the GIF sets this background apart from a bare GifBytes(20, 20), so a
        // replaced file can't be taken for the old one.
        disk.files[kBackground] = GifBytes(20, 20) + "el del Messenger";
    }
};

TEST(PictureGate, EveryWayRefusesWhatIsNoUsableGifInTheSameWords) {
    const struct {
        const char* what;
        std::string path;
        std::function<void(Arranged&)> arrange;
        std::string said; // the message, before what follows every refusal
    } cases[] = {
        {"a text file", "C:\\notas.txt",
         [](Arranged& p) { p.disk.files["C:\\notas.txt"] = "hola\r\n"; },
         "«C:\\notas.txt» no es una imagen, o está dañada. Velmora admite imágenes GIF, PNG, "
         "JPEG, BMP y WebP."},
        {"a program", "C:\\windows\\notepad.exe",
         [](Arranged& p) { p.disk.files["C:\\windows\\notepad.exe"] = "MZ\x90"; },
         "«C:\\windows\\notepad.exe» no es una imagen, o está dañada. Velmora admite imágenes "
         "GIF, PNG, JPEG, BMP y WebP."},
        {"a folder", "C:\\Fotos",
         [](Arranged& p) { p.disk.notFiles["C:\\Fotos"] = FileKind::Folder; },
         "«C:\\Fotos» es una carpeta, no una imagen. Elige una imagen."},
        {"a device", "\\\\.\\COM1",
         [](Arranged& p) { p.disk.notFiles["\\\\.\\COM1"] = FileKind::Device; },
         "«\\\\.\\COM1» no es un archivo sino un dispositivo del equipo (un puerto, una "
         "impresora...). Elige una imagen."},
        {"a pipe", "\\\\.\\pipe\\x",
         [](Arranged& p) { p.disk.notFiles["\\\\.\\pipe\\x"] = FileKind::Pipe; },
         "«\\\\.\\pipe\\x» no es un archivo sino una canalización entre programas. Elige una "
         "imagen."},
        {"a GIF of 300 000 frames", "C:\\Fotos\\mil.gif",
         [](Arranged& p) { p.disk.files["C:\\Fotos\\mil.gif"] = GifBytes(1, 1, 300'000); },
         "«C:\\Fotos\\mil.gif» es demasiado grande: tiene más de 4096 fotogramas, y "
         "Velmora admite hasta 4096. Elige una imagen más pequeña."},
        {"a PNG cut short, named .gif", "C:\\Fotos\\foto.gif",
         [](Arranged& p) { p.disk.files["C:\\Fotos\\foto.gif"] = PngBytes(16, 16).substr(0, 40); },
         "«C:\\Fotos\\foto.gif» no es una imagen, o está dañada. Velmora admite imágenes GIF, "
         "PNG, JPEG, BMP y WebP."},
        {"a whole GIF with more bytes after it than any picture file has", "C:\\Fotos\\larga.gif",
         [](Arranged& p) {
             p.disk.files["C:\\Fotos\\larga.gif"] =
                 GifBytes(20, 20) + std::string(image::kMaxPictureFileBytes, '\0');
         },
         "«C:\\Fotos\\larga.gif» es demasiado grande: ocupa 65 MB, y Velmora admite "
         "archivos de hasta 64 MB. Elige una imagen más pequeña."},
        {"a GIF the disk fails to read to its end", "C:\\Fotos\\rota.gif",
         [](Arranged& p) {
             p.disk.files["C:\\Fotos\\rota.gif"] = GifBytes(40, 30);
             p.disk.failingReads.insert("C:\\Fotos\\rota.gif");
         },
         "No se ha podido leer entero el archivo «C:\\Fotos\\rota.gif»."},
        {"a GIF cut short, with no room for a copy either: what it is comes first",
         "C:\\Fotos\\cortado.gif",
         [](Arranged& p) {
             p.disk.files["C:\\Fotos\\cortado.gif"] = GifBytes(40, 30).substr(0, 30);
             p.disk.copyFailure = DiskFull();
         },
         "«C:\\Fotos\\cortado.gif» no es una imagen, o está dañada. Velmora admite imágenes GIF, "
         "PNG, JPEG, BMP y WebP."},
        {"a photo of 60 megapixels", "C:\\Fotos\\enorme.png",
         [](Arranged& p) { p.disk.files["C:\\Fotos\\enorme.png"] = PngBytes(10000, 6000); },
         "«C:\\Fotos\\enorme.png» es demasiado grande: tiene 60 megapíxeles "
         "(10000 × 6000), y Velmora admite fotos de hasta 50 megapíxeles. Elige una imagen más "
         "pequeña."},
        {"a PNG one side too long, of few pixels", "C:\\Fotos\\tira.png",
         [](Arranged& p) { p.disk.files["C:\\Fotos\\tira.png"] = PngBytes(16385, 100); },
         "«C:\\Fotos\\tira.png» es demasiado grande: mide 16385 × 100 píxeles, y "
         "Velmora admite hasta 16384 píxeles de lado. Elige una imagen más pequeña."},
        {"a BMP of 75 MB", "C:\\Fotos\\grande.bmp",
         [](Arranged& p) { p.disk.files["C:\\Fotos\\grande.bmp"] = std::string(75u << 20, 'B'); },
         "«C:\\Fotos\\grande.bmp» es demasiado grande: ocupa 75 MB, y Velmora "
         "admite archivos de hasta 64 MB. Elige una imagen más pequeña."},
        {"a GIF beyond what the viewer shows", "C:\\Fotos\\ancha.gif",
         [](Arranged& p) { p.disk.files["C:\\Fotos\\ancha.gif"] = GifBytes(4000, 3000); },
         "«C:\\Fotos\\ancha.gif» es demasiado grande: tiene 12 megapíxeles "
         "(4000 × 3000), y Velmora admite imágenes de hasta 8,3 megapíxeles, que se muestran en "
         "menos de un segundo. Elige una imagen más pequeña."},
        {"a GIF whose frames add up beyond the bound", "C:\\Fotos\\nueve.gif",
         [](Arranged& p) { p.disk.files["C:\\Fotos\\nueve.gif"] = GifBytes(1024, 1024, 9); },
         "«C:\\Fotos\\nueve.gif» es demasiado grande: tiene fotogramas que suman más "
         "de 8,3 megapíxeles, y Velmora admite hasta 8,3, que se muestran en menos de un segundo. "
         "Elige una imagen más pequeña."},
        {"a GIF whose comment is in more pieces than the viewer can walk", "C:\\Fotos\\notas.gif",
         [](Arranged& p) {
             p.disk.files["C:\\Fotos\\notas.gif"] = sys::testing::GifWithComment(258'000, 1);
         },
         "«C:\\Fotos\\notas.gif» no se puede usar de fondo: guarda sus comentarios y los datos "
         "de otros programas en 258000 trozos, y Velmora admite hasta 16384, para que se muestre "
         "en menos de un segundo. Ábrela con un editor de imágenes, guárdala de nuevo como GIF y "
         "elige esa copia."},
        {"a GIF carrying 4 MB of comment", "C:\\Fotos\\comentada.gif",
         [](Arranged& p) {
             p.disk.files["C:\\Fotos\\comentada.gif"] = sys::testing::GifWithComment(16384, 255);
         },
         "«C:\\Fotos\\comentada.gif» no se puede usar de fondo: lleva 4 MB de comentarios y datos "
         "de otros programas, y Velmora admite hasta 1 MB, para que se muestre en menos de un "
         "segundo. Ábrela con un editor de imágenes, guárdala de nuevo como GIF y elige esa "
         "copia."},
        {"an iPhone's HEIC photo, named .jpg", "C:\\Fotos\\IMG_0001.jpg",
         [](Arranged& p) {
             p.disk.files["C:\\Fotos\\IMG_0001.jpg"] =
                 sys::testing::MediaFileBytes("heic", {"mif1", "heic"});
         },
         "«C:\\Fotos\\IMG_0001.jpg» es una foto HEIC, el formato en que el iPhone y otros móviles "
         "guardan sus fotos, y Velmora no sabe leerlo. Ábrela y guárdala como JPEG, y elige esa "
         "copia. Para que el iPhone guarde en JPEG las próximas, elige «Más compatible» en "
         "Ajustes, Cámara, Formatos."},
        {"an AVIF", "C:\\Fotos\\foto.avif",
         [](Arranged& p) {
             p.disk.files["C:\\Fotos\\foto.avif"] =
                 sys::testing::MediaFileBytes("avif", {"mif1", "miaf"});
         },
         "«C:\\Fotos\\foto.avif» es una imagen AVIF, y Velmora no sabe leer ese formato. Ábrela "
         "con un editor de imágenes o un navegador, guárdala como JPEG o PNG y elige esa copia."},
        {"a progressive JPEG of 2112 scans", "C:\\Fotos\\capas.jpg",
         [](Arranged& p) {
             p.disk.files["C:\\Fotos\\capas.jpg"] = sys::testing::JpegBytes(8660, 5773, 2112);
         },
         "«C:\\Fotos\\capas.jpg» no se puede usar de fondo: está guardada en 2112 pasadas (es un "
         "JPEG progresivo), y Velmora admite hasta 64, para que se lea en un momento. Ábrela con "
         "un "
         "editor de imágenes, guárdala de nuevo como JPEG y elige esa copia."},
    };
    for (const auto& c : cases) {
        for (const Way& way : kWays) {
            SCOPED_TRACE(std::string(c.what) + ", " + way.what);
            Arranged p;
            Form& main = p.start();
            c.arrange(p);

            way.hand(p, main, c.path);

            ASSERT_EQ(p.backend.messageBoxes().size(), 1u);
            const auto& box = p.backend.messageBoxes()[0];
            EXPECT_EQ(box.prompt, c.said + "\r\n\r\nEl fondo que tenías sigue como estaba.");
            EXPECT_EQ(box.style, (MessageBoxStyle{Buttons::Ok, Icon::Exclamation}));
            EXPECT_EQ(box.title, "Velmora");
            EXPECT_EQ(box.owner, main.windowId());
            EXPECT_TRUE(p.disk.copies.empty());
            EXPECT_EQ(p.disk.pendingCopies, 0) << "no copy left beside the picture";
            EXPECT_EQ(p.disk.files[kBackground], GifBytes(20, 20) + "el del Messenger");
        }
    }
}

TEST(PictureGate, AGifAtTheBoundsPassesEveryWay) {
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.what);
        Arranged p;
        Form& main = p.start();
        const std::string gif = GifBytes(2048, 2048, 2, 1);
        p.disk.files["C:\\Fotos\\animada.gif"] = gif;
        p.backend.answerNext(Answer::Yes); // "Open with" asks first

        way.hand(p, main, "C:\\Fotos\\animada.gif");

        EXPECT_EQ(p.disk.files[kBackground], gif);
    }
}

} // namespace
} // namespace velmora_test
