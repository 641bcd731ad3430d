// The background commands on the test backend: the messenger guard, the view
// with its one error message and its hidden, reused viewer, the change from
// the dialog's choice to the copy (and every way it ends without one), and
// the pages the commands open on the main window's behalf.
#include "app/commands.h"
#include "app/web_addresses.h"
#include "app_fixture.h"
#include "sys/testing/picture_bytes.h"
#include "ui/pop_up_form.h"
#include "ui/ver_imagen.h"

#include <functional>
#include <optional>
#include <string>

namespace velmora_test {
namespace {

using namespace sys::forms;
using sys::testing::ChooseOne;
using sys::testing::ChooseSeveral;
using sys::testing::DialogAnswer;
using sys::testing::PixelSize;
using sys::testing::TestPicture;

// The trailing backslash is part of the value, so that the file name joined to it gives
// kBackground. The narrow constants below are keys into the faked disk, and a change to one path
// has to be matched in the others.
constexpr char16_t kFolder[] = u"C:\\Programas\\Messenger\\";
constexpr char kBackground[] = "C:\\Programas\\Messenger\\lvback.gif";
constexpr char kDocuments[] = "C:\\Documents and Settings\\ana\\Mis documentos";
constexpr char kKeptOriginal[] =
    "C:\\Documents and Settings\\ana\\Mis documentos\\Velmora\\Fondo original del Messenger.gif";

// A whole GIF of the given size; rest, after its end, tells files apart.
std::string Gif(int width, int height, std::string_view rest = "") {
    // The tail lands behind a complete GIF, so two pictures of the same size still differ as byte
    // strings. Comparing whole contents then shows which file was copied, for example "nuevo"
    // against "antiguo".
    return sys::testing::GifBytes(width, height) + std::string(rest);
}

// The whole program on the test backend with every service faked, the
// messenger in kFolder unless told otherwise. A fresh one per case of a table.
struct Program : FakedProgram {
    // Pass false to start without the messenger, or to install it afterwards with another folder
    // value. The documents folder is added in both cases, because the dialog's starting folder and
    // the kept original depend on it.
    explicit Program(bool messenger = true) {
        if (messenger)
            installMessenger(kFolder);
        folders.addFolder(sys::kCsidlPersonal, kDocuments);
    }
};

TEST(Commands, WithoutTheMessengerViewAndChangeSayWhyThenOpenTheSite) {
    // Pointers to members let one loop put both commands through the same checks. A further
    // command that needs the messenger only has to be added to this table.
    const std::pair<const char*, void (app::Commands::*)()> commands[] = {
        {"VerFondoActual", &app::Commands::verFondoActual},
        {"CambiarFondo", &app::Commands::cambiarFondo}};
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        Program p(false);
        Form& main = p.start();
        // 99 is a value the callback would not leave here. If no message box appears, the callback
        // never runs and the comparison with 0 below fails instead of passing by accident.
        std::size_t pagesWhileAsking = 99;
        // Runs while the box is up, so it records how many pages had been opened before the user
        // answered. Counting after the command returns could not tell the two orders apart, since
        // one page is open by then either way.
        p.backend.onMessageBox = [&](const auto&) { pagesWhileAsking = p.web.calls.size(); };

        (p.velmora.commands().*command)();

        ASSERT_EQ(p.backend.messageBoxes().size(), 1u);
        const auto& box = p.backend.messageBoxes()[0];
        EXPECT_EQ(box.prompt,
                  "Para utilizar esta opción debes\r\ntener el MSN Messenger instalado");
        EXPECT_EQ(box.style, (MessageBoxStyle{Buttons::Ok, Icon::Question}));
        EXPECT_EQ(box.title, "Velmora");
        EXPECT_EQ(pagesWhileAsking, 0u) << "the site opens once the message is answered";
        ASSERT_EQ(p.web.calls.size(), 1u);
        EXPECT_EQ(p.web.calls[0].address, app::UrlPrograma);
        EXPECT_EQ(p.web.calls[0].owner, main.hWnd());
        EXPECT_TRUE(p.dialog.shown.empty()) << "no dialog";
        EXPECT_EQ(p.velmora.forms().find(ui::VerImagen()), nullptr) << "no viewer";
        EXPECT_TRUE(p.disk.copies.empty());
    }
}

TEST(Commands, ViewShowsTheBackgroundInTheViewerUntilTheUserClosesIt) {
    Program p;
    p.start();
    p.disk.files[kBackground] = Gif(181, 77);
    // These three carry what the callback saw out of the wait. The viewer is gone once the command
    // returns, so nothing about it can be read afterwards. A resizes of -1 means the callback did
    // not get far enough to look.
    std::string shownPicture;
    base::PixelSize client;
    int resizes = -1;
    // The command does not return until the viewer closes, so the checks on the open window have
    // to run from inside its wait. An ASSERT here leaves only the callback, not the test, which is
    // why the results are compared again below.
    p.backend.whileWaiting([&] {
        const Form* viewer = p.velmora.forms().find(ui::VerImagen());
        ASSERT_NE(viewer, nullptr);
        const auto* picture =
            dynamic_cast<const TestPicture*>(viewer->control("ImgFondo")->picture().get());
        ASSERT_NE(picture, nullptr);
        shownPicture = picture->bytes();
        client = p.backend.window(viewer->windowId()).clientSize();
        resizes = p.backend.window(viewer->windowId()).resizes;
        // A click on the picture is what closes the viewer and lets the command return. It has to
        // be the last step, after everything has been copied out of the form.
        p.backend.click(viewer->windowId(), {5, 5});
    });

    p.velmora.commands().verFondoActual();

    EXPECT_EQ(shownPicture, Gif(181, 77))
        << "read from the folder text and the file name, joined as they are";
    EXPECT_EQ(client, (base::PixelSize{181, 77}));
    EXPECT_EQ(resizes, 0) << "made at the picture's size, not made and then fitted";
    EXPECT_EQ(p.velmora.forms().find(ui::VerImagen()), nullptr) << "returns once it is closed";
    EXPECT_TRUE(p.backend.messageBoxes().empty());
    EXPECT_EQ(p.backend.abandonedLoops(), 0);
}

TEST(Commands, ABackgroundThatIsNoPictureGivesOneMessageAndTheHiddenViewerIsReused) {
    const struct {
        const char* what;
        // An optional keeps two cases apart: no file at all, and a file that is there but has
        // nothing in it. The test on c.bytes below asks whether there is a value, not whether it
        // has content.
        std::optional<std::string> bytes; // none: no such file
    } cases[] = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"truncated", sys::testing::GifBytes(40, 30).substr(0, 30)},
        {"not a picture", "Esto es texto, no una imagen."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Program p;
        Form& main = p.start();
        if (c.bytes)
            p.disk.files[kBackground] = *c.bytes;

        // Returns without any wait being scripted, because a picture that cannot be loaded leaves
        // the viewer hidden and there is nothing for the user to close.
        p.velmora.commands().verFondoActual();

        ASSERT_EQ(p.backend.messageBoxes().size(), 1u);
        const auto& box = p.backend.messageBoxes()[0];
        EXPECT_EQ(box.prompt, "No tienes ninguna imagen de fondo");
        EXPECT_EQ(box.style, (MessageBoxStyle{Buttons::Ok, Icon::Exclamation}));
        EXPECT_EQ(box.title, "Error");
        EXPECT_EQ(box.owner, main.windowId());
        Form* hidden = p.velmora.forms().find(ui::VerImagen());
        ASSERT_NE(hidden, nullptr) << "the viewer stays loaded";
        // The id is kept by value because the form behind the pointer is unloaded when the second
        // view ends. The id also proves the reuse: a newly made viewer would not be the window
        // looked up by it below.
        const WindowId hiddenId = hidden->windowId();
        EXPECT_FALSE(p.backend.window(hiddenId).visible);
        EXPECT_TRUE(p.web.calls.empty());
        EXPECT_TRUE(p.backend.window(main.windowId()).enabled) << "back to the main window";

        // Once there is a picture, the next view shows it in that same viewer.
        p.disk.files[kBackground] = Gif(40, 30);
        // Starts false, so a second view that never waits, or that waits on another window, fails
        // the check after the command.
        bool shownInTheSameWindow = false;
        p.backend.whileWaiting([&] {
            const auto& w = p.backend.window(hiddenId);
            shownInTheSameWindow = w.visible && w.clientSize() == base::PixelSize{40, 30};
            p.backend.requestClose(hiddenId);
        });
        p.velmora.commands().verFondoActual();
        EXPECT_TRUE(shownInTheSameWindow);
        // Still the one message from the first, failed view; the successful one adds none. Closing
        // a viewer that was shown also unloads it, unlike the failure above, which left it loaded
        // and hidden.
        EXPECT_EQ(p.backend.messageBoxes().size(), 1u);
        EXPECT_EQ(p.velmora.forms().find(ui::VerImagen()), nullptr);
    }
}

// A picture there, but beyond what the viewer shows, is never "no picture":
// the one message says it is too large to show, and by which bound.
TEST(Commands, ABackgroundTooLargeToShowIsToldWithItsSize) {
    // Each file is meant to pass one bound and stay under the others, so the message names the
    // right reason. 20000 x 2, for instance, is only 40000 pixels but has a side over 16384, while
    // 5000 x 4000 has allowed sides and 20 million pixels.
    const struct {
        const char* what;
        std::string bytes;
        // The part of the message after the colon. Sizes in it are rounded up: 70 x 2^20 zero
        // bytes plus a small GIF come to just over 70 MB, and the text says 71.
        std::string said;
    } cases[] = {
        {"too many pixels", sys::testing::GifBytes(5000, 4000),
         "tiene 20 megapíxeles (5000 × 4000), y Velmora admite imágenes de hasta 8,3 "
         "megapíxeles, que se muestran en menos de un segundo."},
        {"a side too long", sys::testing::GifBytes(20000, 2),
         "mide 20000 × 2 píxeles, y Velmora "
         "admite hasta 16384 píxeles de lado."},
        {"too many frames", sys::testing::GifBytes(1, 1, 5000),
         "tiene más de 4096 fotogramas, y Velmora admite hasta 4096."},
        {"a file too long", sys::testing::GifBytes(20, 20) + std::string(70u << 20, '\0'),
         "ocupa 71 MB, y Velmora admite archivos de hasta 64 MB."},
        {"a comment in more pieces than the system's loader walks at once",
         sys::testing::GifWithComment(258'000, 1),
         "guarda sus comentarios y los datos de otros programas en 258000 trozos, y Velmora "
         "admite hasta 16384, para que se muestre en menos de un segundo."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Program p;
        Form& main = p.start();
        p.disk.files[kBackground] = c.bytes;

        p.velmora.commands().verFondoActual();

        ASSERT_EQ(p.backend.messageBoxes().size(), 1u);
        const auto& box = p.backend.messageBoxes()[0];
        // The whole prompt is compared, so a change in the wording, the quoted path or the number
        // format has to be made here and in the table together.
        EXPECT_EQ(box.prompt, "Tu imagen de fondo, «C:\\Programas\\Messenger\\lvback.gif», es "
                              "demasiado grande para mostrarla: " +
                                  c.said);
        EXPECT_EQ(box.style, (MessageBoxStyle{Buttons::Ok, Icon::Exclamation}));
        EXPECT_EQ(box.title, "Error");
        EXPECT_EQ(box.owner, main.windowId());
    }
}

TEST(Commands, ChangeAsksForAGifInTheDocumentsFolderCentredOverTheMainWindow) {
    Program p;
    Form& main = p.start();
    // Opens a second window of the program, so the test can see that the dialog holds back more
    // than its owner.
    p.velmora.forms().show(p.velmora.forms().load(p.windows.popUpForm()));
    // Starts true, the failing value, so the check at the end also fails if the dialog never opens
    // and the callback never runs.
    bool menuTookInput = true;
    p.dialog.whileOpen = [&] {
        const Form* menu = p.velmora.forms().find(p.windows.popUpForm());
        menuTookInput = menu && p.backend.window(menu->windowId()).enabled;
    };
    // A reference to the program's own request, not a copy. What is written through it at the end
    // of each round is what the next command finds there.
    sys::OpenFileName& request = p.velmora.openFileRequest();
    // The main window at its place, 475 x 236, and a dialog of 426 x 292.
    p.dialog.windows[main.hWnd()] = base::PixelRect::At(192, 170, 475, 236);
    // With the main window at 192, 170, the centred place is x = 192 + 237 - 213 = 216, where half
    // of 475 loses its odd pixel, and y = 170 + 118 - 146 = 142. The dialog is taller than the
    // window, so it starts above it.
    p.dialog.windows[p.dialog.dialogWindow] = base::PixelRect::At(0, 0, 426, 292);

    // Two rounds are needed: the first shows the texts being set, the second that they are set
    // again after the request was overwritten in between.
    for (std::size_t call = 1; call <= 2; ++call) {
        SCOPED_TRACE(call);
        p.velmora.commands().cambiarFondo();
        ASSERT_EQ(p.dialog.shown.size(), call);
        const sys::OpenFileName& shown = p.dialog.shown.back();
        const char filter[] =
            "(*.gif)\0*.gif\0Todas las imágenes\0*.gif;*.png;*.jpg;*.jpeg;*.bmp;*.webp\0\0";
        // The filter holds zero characters between its parts, so it is compared with an explicit
        // length; a plain C string would end at the first one. The - 1 drops only the terminator
        // the compiler adds and keeps the two zeros written at the end.
        EXPECT_EQ(shown.lpstrFilter, std::string_view(filter, sizeof filter - 1));
        EXPECT_EQ(shown.lpstrInitialDir, kDocuments);
        EXPECT_EQ(shown.hwndOwner, main.hWnd());
        ASSERT_EQ(p.dialog.moves.size(), call);
        EXPECT_EQ(p.dialog.moves.back().x, 216) << "centred over the main window";
        EXPECT_EQ(p.dialog.moves.back().y, 142);
        // No hook may outlive its dialog, or it would move the next window of the program to be
        // activated.
        EXPECT_TRUE(p.dialog.hooks.empty());
        // Something else wrote the request meanwhile: the command sets both again.
        request.lpstrFilter = "otro";
        request.lpstrInitialDir = "C:\\otra";
    }
    // Checked after the loop, so it holds what the second dialog saw. The line after it checks the
    // other half: the main window takes input again once the dialog is gone.
    EXPECT_FALSE(menuTookInput) << "the program's other windows wait for the dialog";
    EXPECT_TRUE(p.backend.window(main.windowId()).enabled);
}

TEST(Commands, ChangeCopiesTheFirstChosenFileOverTheBackground) {
    const struct {
        const char* what;
        DialogAnswer answer;
        // The path expected as the copy's source, built from a folder and a name. The dialog's
        // folder may or may not end in a backslash, and a drive's root always does, so the join
        // must give exactly one. With several files the first as listed counts, b.gif here, not
        // the first by name.
        const char* source;
    } cases[] = {
        {"one file", ChooseOne("C:\\Fotos\\a.gif"), "C:\\Fotos\\a.gif"},
        {"several files", ChooseSeveral("C:\\Fotos", {"b.gif", "a.gif"}), "C:\\Fotos\\b.gif"},
        {"a file in a drive's root", ChooseOne("C:\\a.gif"), "C:\\a.gif"},
        {"a name with accents", ChooseOne("C:\\Fotos\\Álbum\\otoño.gif"),
         "C:\\Fotos\\Álbum\\otoño.gif"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Program p;
        p.start();
        for (const char* name :
             {"C:\\Fotos\\a.gif", "C:\\Fotos\\b.gif", "C:\\a.gif", "C:\\Fotos\\Álbum\\otoño.gif"})
            p.disk.files[name] = Gif(10, 10, name);
        // Each candidate's content ends in its own path and the old background in "antiguo", all
        // through Gif's tail, so equal bytes after the change can only come from the expected
        // source.
        p.disk.files[kBackground] = Gif(20, 20, "antiguo");
        p.dialog.answers.push_back(c.answer);

        p.velmora.commands().cambiarFondo();

        // Last, after the messenger's own picture has been kept.
        ASSERT_FALSE(p.disk.copies.empty());
        EXPECT_EQ(p.disk.copies.back().from, c.source);
        EXPECT_EQ(p.disk.copies.back().to, kBackground);
        EXPECT_EQ(p.disk.files[kBackground], p.disk.files[c.source]);
        EXPECT_TRUE(p.backend.messageBoxes().empty()) << "nothing is shown on success";
    }
}

TEST(Commands, ChangeWithoutAChoiceLeavesThePictureAndShowsNothing) {
    // Three ways to end without a file: the user cancels, the dialog never becomes active, or it
    // reports a choice but names nothing. The last must not be taken for a copy from an empty
    // path.
    const struct {
        const char* what;
        DialogAnswer answer;
    } cases[] = {
        {"cancelled", sys::testing::Cancel()},
        {"the dialog failed before it showed", {.activated = false}},
        {"chosen, but no file", {.chosen = true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Program p;
        Form& main = p.start();
        p.disk.files[kBackground] = Gif(20, 20, "antiguo");
        p.dialog.answers.push_back(c.answer);

        p.velmora.commands().cambiarFondo();

        // No copy at all, which includes the one that keeps the messenger's original: nothing is
        // set aside until there is a file to put in its place.
        EXPECT_TRUE(p.disk.copies.empty());
        EXPECT_EQ(p.disk.files[kBackground], Gif(20, 20, "antiguo"));
        EXPECT_TRUE(p.backend.messageBoxes().empty());
        EXPECT_TRUE(p.backend.window(main.windowId()).enabled);
    }
}

TEST(Commands, AFailedCopyIsExplainedAndTheProgramCarriesOn) {
    Program p;
    Form& main = p.start();
    p.disk.files["C:\\Fotos\\a.gif"] = Gif(10, 10, "nuevo");
    p.disk.files[kBackground] = Gif(20, 20, "antiguo");
    // With the original already in place, the scripted failure meets the copy over the background,
    // which is the one the message has to explain.
    p.disk.files[kKeptOriginal] = Gif(30, 30, "original"); // kept by an earlier change
    // Another program holds the messenger's picture open.
    p.disk.copyFailure =
        sys::FileError(sys::FileError::Operation::Copy, sys::FileError::Kind::SharingViolation,
                       sys::FileError::At::Target, "C:\\Fotos\\a.gif", kBackground);
    p.dialog.answers.push_back(ChooseOne("C:\\Fotos\\a.gif"));

    p.velmora.commands().cambiarFondo();

    ASSERT_EQ(p.backend.messageBoxes().size(), 1u);
    const auto& box = p.backend.messageBoxes()[0];
    EXPECT_EQ(box.prompt, "No se ha podido cambiar el fondo.\r\n\r\n"
                          "Otro programa está usando el archivo "
                          "«C:\\Programas\\Messenger\\lvback.gif». Ciérralo y vuelve a probar."
                          "\r\n\r\nEl fondo que tenías sigue como estaba.");
    EXPECT_EQ(box.style, (MessageBoxStyle{Buttons::Ok, Icon::Exclamation}));
    EXPECT_EQ(box.title, "Velmora");
    EXPECT_EQ(box.owner, main.windowId());
    // The message promises that the old background is unchanged, so the disk has to bear that out.
    EXPECT_EQ(p.disk.files[kBackground], Gif(20, 20, "antiguo"));

    // The user closes the other program and tries again.
    p.disk.copyFailure.reset();
    p.dialog.answers.push_back(ChooseOne("C:\\Fotos\\a.gif"));
    p.velmora.commands().cambiarFondo();
    EXPECT_EQ(p.disk.files[kBackground], Gif(10, 10, "nuevo"));
    // Still the message from the first try: the second succeeds and says nothing.
    EXPECT_EQ(p.backend.messageBoxes().size(), 1u);
}

// The installer's value ends with a backslash, but anyone can write it: the
// picture is the one in that folder, whatever the value ends with.
TEST(Commands, ViewAndChangeFindThePictureInTheFolderWhateverItsValueEndsWith) {
    const struct {
        // The folder as stored, with the path expected from it beside it. Separators at the end,
        // of either kind and however many, give way to one backslash, while those inside stay as
        // written: C:/msn becomes C:/msn\lvback.gif.
        const char16_t* value;
        const char* background;
    } cases[] = {
        {u"C:\\msn\\", "C:\\msn\\lvback.gif"},
        {u"C:\\msn", "C:\\msn\\lvback.gif"},
        {u"C:\\msn\\\\", "C:\\msn\\lvback.gif"},
        {u"C:\\msn/", "C:\\msn\\lvback.gif"},
        {u"C:/msn", "C:/msn\\lvback.gif"},
        {u"C:\\", "C:\\lvback.gif"},
        {u"\\\\servidor\\msn", "\\\\servidor\\msn\\lvback.gif"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.background);
        Program p(false);
        // The value is put in place before the program starts, as the constructor does for the
        // usual folder.
        p.installMessenger(c.value);
        p.start();
        p.disk.files[c.background] = Gif(20, 20, "antiguo");
        std::string shownPicture;
        p.backend.whileWaiting([&] {
            const Form* viewer = p.velmora.forms().find(ui::VerImagen());
            ASSERT_NE(viewer, nullptr);
            shownPicture =
                dynamic_cast<const TestPicture&>(*viewer->control("ImgFondo")->picture()).bytes();
            p.backend.requestClose(viewer->windowId());
        });
        p.velmora.commands().verFondoActual();
        EXPECT_EQ(shownPicture, Gif(20, 20, "antiguo")) << "the picture at " << c.background;

        p.disk.files["C:\\Fotos\\a.gif"] = Gif(10, 10, "nuevo");
        p.dialog.answers.push_back(ChooseOne("C:\\Fotos\\a.gif"));
        p.velmora.commands().cambiarFondo();
        ASSERT_FALSE(p.disk.copies.empty());
        EXPECT_EQ(p.disk.copies.back().to, c.background);
        EXPECT_EQ(p.disk.files[c.background], Gif(10, 10, "nuevo"));
        // This is the first change on this disk, so the old picture must have been kept. It has to
        // be found through the same joined path, or there would be nothing to keep.
        EXPECT_EQ(p.disk.files[kKeptOriginal], Gif(20, 20, "antiguo"));
        EXPECT_TRUE(p.backend.messageBoxes().empty());
    }
}

TEST(Commands, APictureWhosePlaceAFolderTakesIsTheProblemNamedNotTheChosenFile) {
    Program p;
    p.start();
    p.disk.notFiles[kBackground] = sys::FileKind::Folder;
    p.disk.files["C:\\Fotos\\a.gif"] = Gif(10, 10, "nuevo");
    p.dialog.answers.push_back(ChooseOne("C:\\Fotos\\a.gif"));

    p.velmora.commands().cambiarFondo();

    ASSERT_EQ(p.backend.messageBoxes().size(), 1u);
    const std::string& prompt = p.backend.messageBoxes()[0].prompt;
    EXPECT_NE(prompt.find("En el lugar del archivo «C:\\Programas\\Messenger\\lvback.gif» hay una "
                          "carpeta"),
              std::string::npos)
        << prompt;
    // The search is sound because "lvback.gif" does not itself contain "a.gif"; a hit could only
    // be the chosen file, which is not at fault.
    EXPECT_EQ(prompt.find("a.gif"), std::string::npos) << prompt;
    EXPECT_FALSE(p.disk.files.contains(kKeptOriginal)) << "a folder is no picture to keep";
}

TEST(Commands, SearchingOpensTheProductSiteForTheMainWindow) {
    // Started without the messenger on purpose: the two commands below must work without it,
    // unlike viewing and changing.
    Program p(false);
    Form& main = p.start();
    p.velmora.commands().buscarFondos();
    p.velmora.commands().abrirWebPrograma();
    ASSERT_EQ(p.web.calls.size(), 2u);
    for (const auto& call : p.web.calls) {
        EXPECT_EQ(call.address, app::UrlPrograma);
        EXPECT_EQ(call.owner, main.hWnd());
    }
    EXPECT_TRUE(p.backend.messageBoxes().empty()) << "neither asks for the messenger";
}

} // namespace
} // namespace velmora_test
