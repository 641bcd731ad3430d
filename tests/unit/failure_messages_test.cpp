// The words for failures that no other test can make happen: a full or
// write-protected disk, damaged media, a failure Windows gives only a number
// for, a part of Windows missing. Each names the file, folder or library at
// fault, and a destination's folder is its folder even at a drive's root.
#include "app/failure_messages.h"

#include "app_fixture.h"
#include "sys/forms/errors.h"

#include <gtest/gtest.h>

namespace {

using sys::FileError;
using Kind = FileError::Kind;
using At = FileError::At;
using Operation = FileError::Operation;

TEST(FailureMessages, EachFailureNamesWhatIsAtFault) {
    const struct {
        FileError error;
        const char* said;
    } cases[] = {
        {{Operation::Copy, Kind::DiskFull, At::TargetFolder, "C:\\Fotos\\a.gif", "D:\\lvback.gif",
          112},
         "No queda espacio en el disco de la carpeta «D:\\». Libera espacio y vuelve a probar."},
        {{Operation::Copy, Kind::WriteProtected, At::TargetFolder, "C:\\Fotos\\a.gif",
          "A:\\msn\\lvback.gif", 19},
         "El disco de la carpeta «A:\\msn» está protegido contra escritura. Quita la protección y "
         "vuelve a probar."},
        {{Operation::Copy, Kind::Unreadable, At::Source, "E:\\a.gif", "C:\\msn\\lvback.gif", 21},
         "No se ha podido leer el archivo «E:\\a.gif» entero: puede que el disco esté dañado o se "
         "haya retirado. Elige otra imagen."},
        {{Operation::Copy, Kind::Other, At::Target, "C:\\a.gif", "C:\\msn\\lvback.gif", 1450},
         "No se ha podido copiar «C:\\a.gif» en «C:\\msn\\lvback.gif» (error de Windows 1450). "
         "Vuelve a probar; si vuelve a pasar, elige otra imagen."},
        {{Operation::Read, Kind::AccessDenied, At::Source, "C:\\a.gif", {}, 5},
         "No se puede leer el archivo «C:\\a.gif» (error de Windows 5)."},
        {{Operation::Read, Kind::Unreadable, At::Source, "E:\\a.gif", {}, 23},
         "No se ha podido leer entero el archivo «E:\\a.gif»."},
        {{Operation::MakeFolder, Kind::Other, At::Target, {}, "C:\\Docs\\Velmora", 206},
         "No se ha podido crear la carpeta «C:\\Docs\\Velmora» (error de Windows 206)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        EXPECT_EQ(app::FileMessage(c.error), c.said);
    }
}

// What a command lets escape reaches the user in the program's words, inside
// the runtime's own fallback.
TEST(FailureMessages, AnEscapedFailureIsShownInTheProgramsWords) {
    const struct {
        std::function<void()> fail;
        const char* said;
    } cases[] = {
        {[] { throw sys::forms::SystemPartMissing("comdlg32.dll", {}); },
         "Windows no ha podido cargar comdlg32.dll, que esta orden necesita. Puede que falte o "
         "esté dañado."},
        {[] { throw sys::forms::SystemPartMissing("oleaut32.dll", "OleLoadPicture"); },
         "Esta versión de Windows no tiene la función OleLoadPicture de oleaut32.dll, que esta "
         "orden necesita."},
        {[] { throw sys::forms::SkinPictureMissing("ImgMenu"); },
         "Falta la imagen ImgMenu de la piel del programa, o está dañada."},
        {[] { throw FileError(Operation::Read, Kind::NotFound, At::Source, "C:\\a.gif", {}, 2); },
         "No se encuentra el archivo «C:\\a.gif»."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        velmora_test::FakedProgram p;
        p.velmora.forms().whenIdle(c.fail);
        p.backend.runPosted();
        ASSERT_EQ(p.backend.messageBoxes().size(), 1u);
        EXPECT_EQ(p.backend.messageBoxes()[0].prompt,
                  std::string("Se ha producido un error inesperado.\r\n\r\n") + c.said +
                      "\r\n\r\nVelmora sigue funcionando.");
    }
}

} // namespace
