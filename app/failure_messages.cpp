/*
 * Turns failures and refusals, which arrive as plain data, into the Spanish sentences the user
 * reads. A file failure is sorted by operation, then, for a copy, by the place where it struck,
 * and last by kind. A refusal is sorted by the alternative its variant holds, and those that wrap
 * a file error lead back to the same file messages. Caught exceptions are told apart by their
 * dynamic type. The builders only return text and share no state; the Tell and Ask functions near
 * the end put that text in a message box.
 */
#include "app/failure_messages.h"

#include "sys/forms/errors.h"
#include "sys/services/text.h"

#include <cmath>
#include <new>
#include <variant>

namespace app {

using namespace sys::forms;

namespace {

using sys::FileError;
using sys::QuotedPath;
using Kind = FileError::Kind;
using At = FileError::At;
using image::PictureLimit;

// The folder part of a path, without its trailing backslash unless it is a root.
std::string FolderOf(const std::string& path) {
    // Either separator counts, and the last one wins: in "C:\Fotos\a.gif" it is at index 8, so the
    // result is "C:\Fotos".
    const std::size_t slash = path.find_last_of("\\/");
    // A bare file name has no folder part, so it stands for the current folder.
    if (slash == std::string::npos)
        return ".";
    // The root keeps its backslash: "\a.gif" gives "\" and "C:\a.gif", with its slash at index 2,
    // gives "C:\". Cut to "C:", it would mean the current folder of that drive instead. Reading
    // path[1] is within bounds because the slash was found at index 2.
    if (slash == 0 || (slash == 2 && path[1] == ':'))
        return path.substr(0, slash + 1);
    return path.substr(0, slash);
}

// The raw number goes into the messages for failures that have no wording of their own, where it
// is the only clue to the cause.
std::string Code(const FileError& e) {
    return "error de Windows " + std::to_string(e.windowsCode);
}

// A path that names something other than a file, handed over as a picture.
std::string NotAFile(Kind kind, const std::string& path) {
    // Relies on its callers having asked IsNotAFile first: the default speaks of a pipe, so any
    // further kind let through without a case here would be described as one.
    switch (kind) {
    case Kind::Folder:
        return QuotedPath(path) + " es una carpeta, no una imagen. Elige una imagen.";
    case Kind::Device:
        return QuotedPath(path) +
               " no es un archivo sino un dispositivo del equipo (un puerto, una impresora...). "
               "Elige una imagen.";
    default:
        return QuotedPath(path) +
               " no es un archivo sino una canalización entre programas. Elige una imagen.";
    }
}

// Must admit just the kinds NotAFile has words for; the two change together.
bool IsNotAFile(Kind kind) {
    return kind == Kind::Folder || kind == Kind::Device || kind == Kind::Pipe;
}

// Only e.from is named here, since a read has no destination.
std::string ReadMessage(const FileError& e) {
    // Tested before the switch, whose default would otherwise report a folder, a device or a pipe
    // as an unreadable file with a Windows code.
    if (IsNotAFile(e.kind))
        return NotAFile(e.kind, e.from);
    switch (e.kind) {
    case Kind::NotFound:
        return "No se encuentra el archivo " + QuotedPath(e.from) + ".";
    case Kind::SharingViolation:
        return "Otro programa está usando el archivo " + QuotedPath(e.from) +
               " y no deja leerlo. Ciérralo y vuelve a probar.";
    case Kind::Unreadable:
        return "No se ha podido leer entero el archivo " + QuotedPath(e.from) + ".";
    default:
        return "No se puede leer el archivo " + QuotedPath(e.from) + " (" + Code(e) + ").";
    }
}

// The last resort of the copy messages, and of FileMessage for an operation it has no case for. It
// names both paths, so the sentence makes sense only when the error carries both.
std::string Unexpected(const FileError& e) {
    return "No se ha podido copiar " + QuotedPath(e.from) + " en " + QuotedPath(e.to) + " (" +
           Code(e) + "). Vuelve a probar; si vuelve a pasar, elige otra imagen.";
}

// Differs from ReadMessage in the advice: here a denied access has its own sentence, while a plain
// read gives it the general one with the code.
std::string CopySourceMessage(const FileError& e) {
    if (IsNotAFile(e.kind))
        return NotAFile(e.kind, e.from);
    switch (e.kind) {
    case Kind::NotFound:
        return "No se encuentra el archivo " + QuotedPath(e.from) +
               ". Comprueba su nombre y elige una imagen que exista.";
    case Kind::SharingViolation:
        return "Otro programa está usando el archivo " + QuotedPath(e.from) +
               " y no deja leerlo. Ciérralo y vuelve a probar.";
    case Kind::AccessDenied:
        return "No tienes permiso para leer el archivo " + QuotedPath(e.from) +
               ". Elige otra imagen, o pide permiso de lectura a quien administra el equipo.";
    case Kind::Unreadable:
        return "No se ha podido leer el archivo " + QuotedPath(e.from) +
               " entero: puede que el disco esté dañado o se haya retirado. Elige otra imagen.";
    default:
        return Unexpected(e);
    }
}

// The trouble is with the destination file itself, so these sentences name e.to; trouble with the
// folder around it goes to CopyFolderMessage.
std::string CopyTargetMessage(const FileError& e) {
    switch (e.kind) {
    case Kind::Folder:
        return "En el lugar del archivo " + QuotedPath(e.to) +
               " hay una carpeta. Cámbiale el nombre o bórrala y vuelve a probar.";
    case Kind::ReadOnly:
        return "El archivo " + QuotedPath(e.to) +
               " es de solo lectura. Quítale esa marca (botón derecho del ratón, Propiedades, "
               "«Solo lectura») y vuelve a probar.";
    case Kind::SharingViolation:
        return "Otro programa está usando el archivo " + QuotedPath(e.to) +
               ". Ciérralo y vuelve a probar.";
    case Kind::Exists:
        return "Ya existe el archivo " + QuotedPath(e.to) + ", y no se toca.";
    default:
        return Unexpected(e);
    }
}

// Nothing could be written beside the destination, in its folder.
std::string CopyFolderMessage(const FileError& e) {
    // The error carries the destination file's path, not its folder's, so the folder is worked out
    // from it.
    const std::string folder = QuotedPath(FolderOf(e.to));
    switch (e.kind) {
    // The same kind means something else here than in CopySourceMessage: it is the destination
    // folder that is missing, not the picture chosen.
    case Kind::NotFound:
        return "No existe la carpeta " + folder +
               ". Si has desinstalado o movido el programa que la usa, vuelve a instalarlo y "
               "prueba otra vez.";
    case Kind::AccessDenied:
        return "Windows no deja escribir en la carpeta " + folder +
               ". Pide permiso de escritura a quien administra el equipo, o abre Velmora con el "
               "botón derecho del ratón y «Ejecutar como administrador».";
    case Kind::WriteProtected:
        return "El disco de la carpeta " + folder +
               " está protegido contra escritura. Quita la protección y vuelve a probar.";
    case Kind::DiskFull:
        return "No queda espacio en el disco de la carpeta " + folder +
               ". Libera espacio y vuelve a probar.";
    default:
        return Unexpected(e);
    }
}

std::string CopyMessage(const FileError& e) {
    // The place is looked at before the kind, because one kind calls for different advice on each
    // side: a sharing violation names e.from at the source and e.to at the target.
    switch (e.at) {
    case At::Source:
        return CopySourceMessage(e);
    case At::Target:
        return CopyTargetMessage(e);
    case At::TargetFolder:
        return CopyFolderMessage(e);
    }
    // Reached by a place without a case above. As the switch has no default, a compiler that
    // checks enum switches can point out a value added later.
    return Unexpected(e);
}

// Here e.to is the folder to be made, so it is quoted whole rather than passed through FolderOf.
std::string MakeFolderMessage(const FileError& e) {
    switch (e.kind) {
    case Kind::File:
        return "En el lugar de la carpeta " + QuotedPath(e.to) +
               " hay un archivo. Cámbiale el nombre y vuelve a probar.";
    case Kind::AccessDenied:
        return "Windows no deja crear la carpeta " + QuotedPath(e.to) + ".";
    default:
        return "No se ha podido crear la carpeta " + QuotedPath(e.to) + " (" + Code(e) + ").";
    }
}

} // namespace

std::string FileMessage(const FileError& error) {
    // The operation decides which paths are meaningful: a read is told from e.from, a folder from
    // e.to, and a copy from either or both.
    switch (error.operation) {
    case FileError::Operation::Read:
        return ReadMessage(error);
    case FileError::Operation::Copy:
        return CopyMessage(error);
    case FileError::Operation::MakeFolder:
        return MakeFolderMessage(error);
    }
    return Unexpected(error);
}

// Takes a path instead of a FileError because running out of memory is not a file failure; Why
// uses it for the NoMemory refusal.
std::string OutOfMemoryMessage(const std::string& path) {
    return "No queda memoria libre para leer la imagen " + QuotedPath(path) +
           ". La imagen no tiene nada de malo: cierra otros programas y vuelve a probar, o elige "
           "una imagen más pequeña.";
}

namespace {

std::string Number(std::uint64_t n) {
    return std::to_string(n);
}

std::string Size(const base::PixelSize& size) {
    return Number(size.width) + " × " + Number(size.height);
}

// Whole megabytes: a file's rounded up, a bound's down (see Megapixels).
std::string Megabytes(std::uint64_t bytes, bool roundUp) {
    // A megabyte is 1024 × 1024 bytes here. A file of 1,048,577 bytes reads as 2 when rounded up,
    // and a bound of the same length as 1 when rounded down.
    const double mb = static_cast<double>(bytes) / (1024.0 * 1024.0);
    return Number(static_cast<std::uint64_t>(roundUp ? std::ceil(mb) : std::floor(mb)));
}

// A count in units of `unit`, to a tenth, Spanish style ("8", "8,4").
std::string Tenths(std::uint64_t count, double unit, bool roundUp) {
    // Multiplied by ten before rounding, so that the rounding falls on the tenth: 8,340,000 in
    // units of 1e6 is 83.4 tenths, which gives 84 rounded up and 83 rounded down.
    const double tenths = static_cast<double>(count) * 10.0 / unit;
    const auto whole = static_cast<std::uint64_t>(roundUp ? std::ceil(tenths) : std::floor(tenths));
    // Splits the tenths into units and one decimal: 84 gives "8,4", while 80 leaves no remainder
    // and gives "8" without a comma.
    return Number(whole / 10) + (whole % 10 ? "," + Number(whole % 10) : "");
}

// A count of pixels in megapixels to a tenth, Spanish style ("8", "8,4"):
// a picture's rounded up, a bound's down, so that a picture beyond a bound
// never reads as within it.
std::string Megapixels(std::uint64_t pixels, bool roundUp) {
    // A megapixel is a round million, unlike the megabytes, which LimitMet passes to Tenths as
    // 1024 × 1024.
    return Tenths(pixels, 1e6, roundUp);
}

// What went beyond which bound, as the rest of a sentence that names the
// picture: "mide 16385 × 100 píxeles, y Velmora admite hasta 16384 píxeles
// de lado". fileBytes is the file's length, for PictureLimit::FileBytes.
std::string LimitMet(const image::PictureCheck& check, image::PictureUse use,
                     std::uint64_t fileBytes) {
    // Both sides are widened before the product, not after: 70,000 × 70,000 is 4,900,000,000,
    // which does not fit in 32 bits. Only the Pixels case uses the result.
    const auto pixels = static_cast<std::uint64_t>(check.size.width) *
                        static_cast<std::uint64_t>(check.size.height);
    // Each case reads just the figures that belong to its limit, so whoever fills the check must
    // set them along with the limit. The text returned has no subject and no full stop, because
    // the callers put it inside their own sentence.
    switch (check.limit) {
    case PictureLimit::FileBytes:
        // The length comes from the caller because a read may have stopped just past the bound.
        // Even then the figures differ: against a bound of 10 MB, say, 10 MB and one byte reads as
        // 11.
        return "ocupa " + Megabytes(fileBytes, true) + " MB, y Velmora admite archivos de hasta " +
               Megabytes(image::kMaxPictureFileBytes, false) + " MB";
    case PictureLimit::Side:
        return "mide " + Size(check.size) + " píxeles, y Velmora admite hasta " +
               Number(image::kMaxPictureSide) + " píxeles de lado";
    case PictureLimit::Pixels:
        // A picture that is not a GIF has to be converted before it can be the background, and
        // that has its own bound. A GIF, which is copied as it is, and a picture that is only
        // shown answer to the general one below.
        if (use == image::PictureUse::Convert && check.kind != image::PictureKind::Gif)
            return "tiene " + Megapixels(pixels, true) + " megapíxeles (" + Size(check.size) +
                   "), y Velmora admite fotos de hasta " +
                   Megapixels(image::kMaxConvertedPixels, false) + " megapíxeles";
        return "tiene " + Megapixels(pixels, true) + " megapíxeles (" + Size(check.size) +
               "), y Velmora admite imágenes de hasta " +
               Megapixels(image::kMaxPicturePixels, false) +
               " megapíxeles, que se muestran en menos de un segundo";
    // The check's own count is not quoted, only that it passed the bound, so the same figure
    // appears twice. Extensions and DecodedPixels are told the same way.
    case PictureLimit::Frames:
        return "tiene más de " + Number(image::kMaxPictureFrames) +
               " fotogramas, y Velmora admite hasta " + Number(image::kMaxPictureFrames);
    case PictureLimit::Extensions:
        return "tiene más de " + Number(image::kMaxPictureExtensions) +
               " bloques de extensión (comentarios, datos de otros programas...), y Velmora "
               "admite hasta " +
               Number(image::kMaxPictureExtensions);
    case PictureLimit::DecodedPixels:
        // Both figures are the bound and both are rounded down, so they read the same in the
        // sentence.
        return "tiene fotogramas que suman más de " + Megapixels(image::kMaxDecodedPixels, false) +
               " megapíxeles, y Velmora admite hasta " +
               Megapixels(image::kMaxDecodedPixels, false) +
               ", que se muestran en menos de un segundo";
    case PictureLimit::SubBlocks:
        return "guarda sus comentarios y los datos de otros programas en " +
               Number(check.subBlocks) + " trozos, y Velmora admite hasta " +
               Number(image::kMaxExtensionSubBlocks) +
               ", para que se muestre en menos de un segundo";
    // Told in tenths because whole megabytes would be too coarse: 1,048,577 bytes against a bound
    // of 1 MB reads as "1,1" against "1".
    case PictureLimit::ExtensionBytes:
        return "lleva " + Tenths(check.extensionBytes, 1024.0 * 1024.0, true) +
               " MB de comentarios y datos de otros programas, y Velmora admite hasta " +
               Tenths(image::kMaxExtensionBytes, 1024.0 * 1024.0, false) +
               " MB, para que se muestre en menos de un segundo";
    case PictureLimit::Scans:
        return "está guardada en " + Number(check.scans) +
               " pasadas (es un JPEG progresivo), y Velmora admite hasta " +
               Number(image::kMaxJpegScans) + ", para que se lea en un momento";
    case PictureLimit::None:
        break;
    }
    return "es demasiado grande";
}

// The whole sentence for a picture at path that the gate finds beyond a
// bound: which, with the figures, and what the user can do.
std::string BeyondBounds(const image::PictureCheck& check, std::uint64_t fileBytes,
                         const std::string& path) {
    // Convert, since this sentence is for a picture meant to become the background;
    // NotShownMessage passes Show for one that is only to be viewed.
    const std::string met = LimitMet(check, image::PictureUse::Convert, fileBytes);
    switch (check.limit) {
    case PictureLimit::Extensions:
    case PictureLimit::SubBlocks:
    case PictureLimit::ExtensionBytes:
        // What makes it slow is not the picture: saved again, it goes.
        return QuotedPath(path) + " no se puede usar de fondo: " + met +
               ". Ábrela con un editor de imágenes, guárdala de nuevo como GIF y elige esa copia.";
    case PictureLimit::Scans:
        return QuotedPath(path) + " no se puede usar de fondo: " + met +
               ". Ábrela con un editor de imágenes, guárdala de nuevo como JPEG y elige esa "
               "copia.";
    // For the remaining limits the advice is a smaller picture, as saving the same one again would
    // not bring it within the bound.
    default:
        return QuotedPath(path) + " es demasiado grande: " + met +
               ". Elige una imagen más pequeña.";
    }
}

std::string DamagedMessage(const std::string& path) {
    return "La imagen " + QuotedPath(path) +
           " está dañada: le falta una parte, o tiene datos que no cuadran. Elige otra imagen.";
}

// Why a file the gate walked is not taken.
std::string NotTakenMessage(const NotTaken& refusal) {
    const image::PictureCheck& check = refusal.check;
    const std::string& path = refusal.path;
    // Comes before the questions about format, so a picture beyond a bound is told its figures
    // whatever its kind.
    if (check.verdict == image::PictureVerdict::TooLarge)
        return BeyondBounds(check, refusal.fileBytes, path);
    // HEIC and AVIF are recognised but not read, so the user is told how to convert them instead
    // of that the file is damaged.
    if (check.kind == image::PictureKind::Heic)
        return QuotedPath(path) +
               " es una foto HEIC, el formato en que el iPhone y otros móviles guardan sus fotos, "
               "y "
               "Velmora no sabe leerlo. Ábrela y guárdala como JPEG, y elige esa copia. Para que "
               "el iPhone guarde en JPEG las próximas, elige «Más compatible» en Ajustes, Cámara, "
               "Formatos.";
    if (check.kind == image::PictureKind::Avif)
        return QuotedPath(path) +
               " es una imagen AVIF, y Velmora no sabe leer ese formato. Ábrela con un editor de "
               "imágenes o un navegador, guárdala como JPEG o PNG y elige esa copia.";
    // The remaining refusals share this sentence, which leaves open whether the file is no picture
    // at all or a broken one.
    return QuotedPath(path) +
           " no es una imagen, o está dañada. Velmora admite imágenes GIF, PNG, JPEG, BMP y WebP.";
}

// Why a picture that passed the walk did not decode whole.
std::string NotDecodedMessage(const NotDecoded& refusal) {
    const std::string name = QuotedPath(refusal.path);
    // Looked at before the outcome, because animation is reason enough by itself. Only Png is told
    // apart, and any other kind is called WebP, so the flag must be set for no third format.
    if (refusal.animated)
        return name + " es una imagen " +
               (refusal.kind == image::PictureKind::Png ? "PNG animada (APNG)" : "WebP animada") +
               ", y el Messenger solo anima imágenes GIF. Elige una imagen fija, o la animación "
               "guardada como GIF.";
    switch (refusal.outcome) {
    case image::decode::Outcome::Unsupported:
        return "Velmora no sabe leer " + name +
               ": es de una variante poco común de su formato. Ábrela con un editor de imágenes, "
               "guárdala como PNG o JPEG y elige esa copia.";
    case image::decode::Outcome::TooLarge:
        // Beyond what the gate let through: the file says two sizes.
    case image::decode::Outcome::Damaged:
    case image::decode::Outcome::OutOfMemory:
    case image::decode::Outcome::Picture:
        break;
    }
    // Unsupported is the only outcome with words of its own; the others end here, including a size
    // that contradicts what the walk found.
    return DamagedMessage(refusal.path);
}

std::string NotOneFileMessage(const NotOneFile& refusal) {
    const std::string verb = refusal.way == HandedWay::Dropped ? "soltado" : "abierto con Velmora";
    // Nothing counted as a file gets its own sentence, since "0 archivos" would not explain what
    // went wrong.
    if (refusal.count == 0)
        return "Lo que has " + verb + " no es un archivo. Velmora solo admite una imagen.";
    // The plural is fixed, so the count must be two or more here; a single file is not a case for
    // this refusal.
    return "Has " + verb + " " + std::to_string(refusal.count) +
           " archivos, y Velmora solo admite uno: la imagen que quieras de fondo.";
}

// Why the refusal, in a sentence or two.
std::string Why(const Refusal& refusal) {
    // One overload for each alternative and no catch-all: std::visit needs an overload that
    // accepts every alternative, so a new kind of refusal will not compile until it has words
    // here.
    struct Words {
        // ReplaceBackground gives this alternative when the copy itself failed, hence the opening
        // line. Failures of other operations arrive as FileFailed and are told by the file's
        // message alone.
        std::string operator()(const NotReplaced& r) const {
            return "No se ha podido cambiar el fondo.\r\n\r\n" + FileMessage(r.error);
        }
        std::string operator()(const FileFailed& r) const { return FileMessage(r.error); }
        std::string operator()(const NotTaken& r) const { return NotTakenMessage(r); }
        std::string operator()(const NotDecoded& r) const { return NotDecodedMessage(r); }
        std::string operator()(const NoMemory& r) const { return OutOfMemoryMessage(r.path); }
        std::string operator()(const NotOneFile& r) const { return NotOneFileMessage(r); }
    };
    return std::visit(Words{}, refusal);
}

// Passes PictureUse::Show to LimitMet, so a picture that is not a GIF is measured here against the
// general pixel bound and not the one for conversion.
std::string NotShownMessage(const NotShown& notShown) {
    switch (notShown.why) {
    case NotShown::Why::TooLarge:
        return "Tu imagen de fondo, " + QuotedPath(notShown.path) +
               ", es demasiado grande para mostrarla: " +
               LimitMet(notShown.check, image::PictureUse::Show, notShown.fileBytes) + ".";
    case NotShown::Why::NoMemory:
        return "No queda memoria libre para mostrar tu imagen de fondo. Cierra otros programas "
               "y vuelve a probar.";
    case NotShown::Why::NoPicture:
        break;
    }
    return "No tienes ninguna imagen de fondo";
}

std::string KeepingProblemMessage(const KeepingProblem& problem) {
    switch (problem.why) {
    case KeepingProblem::Why::FolderInTheWay:
        return "Donde Velmora la guarda, " + QuotedPath(problem.kept) +
               ", hay una carpeta con ese nombre. Cámbiale el nombre si quieres que Velmora "
               "guarde la copia.";
    case KeepingProblem::Why::FileFailed:
        // The error is optional, and reading it while empty would be undefined behaviour, so it is
        // tested first.
        if (problem.error)
            return FileMessage(*problem.error);
        break;
    case KeepingProblem::Why::NoDocumentsFolder:
        break;
    }
    return "Velmora no encuentra tu carpeta de documentos.";
}

// The GIF entry first, as the dialog opens; then every kind of picture the
// program makes into a GIF; then the empty entry that ends the list.
constexpr char kPictureFilterText[] =
    "(*.gif)\0*.gif\0"
    "Todas las imágenes\0*.gif;*.png;*.jpg;*.jpeg;*.bmp;*.webp\0\0";

} // namespace

// The length is given explicitly because the list has null characters inside it: built from the
// pointer alone, the view would end after "(*.gif)". Taking one off sizeof drops the terminator
// the literal adds by itself and keeps the two nulls written at the end, which close the list. The
// array is static, so the view stays valid after the return.
std::string_view PictureFilter() {
    return {kPictureFilterText, sizeof kPictureFilterText - 1};
}

std::string RefusalMessage(const Refusal& refusal) {
    return Why(refusal) + "\r\n\r\nEl fondo que tenías sigue como estaba.";
}

void TellUnchanged(Forms& forms, const std::optional<Refusal>& refusal) {
    // An empty refusal means that the change was made or that the user called it off; neither
    // opens a box.
    if (refusal)
        forms.messageBox({RefusalMessage(*refusal), "Velmora", {.icon = Icon::Exclamation}});
}

void TellNotShown(Forms& forms, const NotShown& notShown) {
    forms.messageBox({NotShownMessage(notShown), "Error", {.icon = Icon::Exclamation}});
}

// Only an explicit yes returns true; any other answer leaves the background alone.
bool AskToPutAsBackground(Forms& forms, const std::string& path) {
    return forms.messageBox(
               {"¿Quieres poner " + QuotedPath(path) + " como fondo del MSN Messenger?",
                "Velmora",
                {Buttons::YesNo, Icon::Question}}) == Answer::Yes;
}

void TellMessengerMissing(Forms& forms) {
    forms.messageBox({"Para utilizar esta opción debes\r\ntener el MSN Messenger instalado",
                      "Velmora",
                      {.icon = Icon::Question}});
}

// The second button, No, is the default, so that pressing Enter without reading does not lose the
// messenger's own picture. Only Yes returns true.
bool AskToGoOnWithoutKeeping(Forms& forms, const KeepingProblem& problem) {
    return forms.messageBox(
               {"Antes de cambiar el fondo por primera vez, Velmora guarda una copia del que traía "
                "el Messenger, y no ha podido hacerlo.\r\n\r\n" +
                    KeepingProblemMessage(problem) +
                    "\r\n\r\nSi cambias el fondo de todos modos, el que traía el Messenger se "
                    "perderá. ¿Quieres cambiarlo?",
                "Velmora",
                {Buttons::YesNo, Icon::Exclamation, DefaultButton::Second}}) == Answer::Yes;
}

// The first type that matches wins, so a type derived from another one tested here has to come
// before it. The casts need the exception's real type, which is why it is taken by reference.
std::string FailureMessage(const std::exception& failure) {
    if (const auto* file = dynamic_cast<const FileError*>(&failure))
        return FileMessage(*file);
    if (const auto* missing = dynamic_cast<const sys::forms::SystemPartMissing*>(&failure)) {
        // An empty function name means that the library itself could not be loaded; otherwise it
        // loaded but lacks that function.
        if (missing->function.empty())
            return "Windows no ha podido cargar " + missing->library +
                   ", que esta orden necesita. Puede que falte o esté dañado.";
        return "Esta versión de Windows no tiene la función " + missing->function + " de " +
               missing->library + ", que esta orden necesita.";
    }
    // Building this sentence takes memory too and may throw again; UnexpectedFailureNotice is
    // ready for that.
    if (dynamic_cast<const std::bad_alloc*>(&failure))
        return "No queda memoria libre para terminar esta orden. Cierra otros programas y vuelve "
               "a probar.";
    if (const auto* skin = dynamic_cast<const sys::forms::SkinPictureMissing*>(&failure))
        return "Falta la imagen " + skin->name + " de la piel del programa, o está dañada.";
    if (const auto* window = dynamic_cast<const sys::forms::WindowNotCreated*>(&failure))
        return "No se puede crear la ventana " + window->caption + ".";
    // An exception of any other type is told in its own words, which may not be in Spanish.
    return failure.what();
}

// Returns the notice without opening a box. A null failure stands for one with no exception to
// describe, and leaves just the two general sentences.
sys::forms::FailureNotice UnexpectedFailureNotice(const std::exception* failure) {
    std::string prompt = "Se ha producido un error inesperado.";
    if (failure) {
        std::string what;
        // Putting the message together allocates and can throw while a failure is already being
        // reported. The exception's own text then takes its place, so the notice still says
        // something about the cause.
        try {
            what = FailureMessage(*failure);
        } catch (...) {
            what = failure->what();
        }
        // An empty description is left out, so that no blank paragraph appears between the two
        // general sentences.
        if (!what.empty())
            prompt += "\r\n\r\n" + what;
    }
    return {prompt + "\r\n\r\nVelmora sigue funcionando.", "Velmora"};
}

} // namespace app
