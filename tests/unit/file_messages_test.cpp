// The words for the file service's failures that no other test can make
// happen: a full or write-protected disk, damaged media, a failure Windows
// gives only a number for. Each names the file or the folder at fault, and
// a destination's folder is its folder even at a drive's root.
#include "app/file_messages.h"

#include <gtest/gtest.h>

namespace {

using sys::FileError;
using Kind = FileError::Kind;
using At = FileError::At;
using Operation = FileError::Operation;

TEST(FileMessages, EachFailureNamesWhatIsAtFault) {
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

} // namespace
