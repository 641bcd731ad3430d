// Where features meet: a file handed over ("Open with", a second start, a
// drop the system delivers anyway) while the program is in a modal state
// waits until that state ends, and is then asked about, one at a time, in the
// order the files came. Nothing starts a second box or dialog over the first.
#include "app/commands.h"
#include "app_fixture.h"
#include "sys/testing/fake_files.h"
#include "sys/testing/picture_bytes.h"
#include "ui/ayuda.h"
#include "ui/ver_imagen.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmora_test {
namespace {

using namespace sys::forms;
using sys::testing::ChooseOne;
using sys::testing::GifBytes;

constexpr char kBackground[] = "C:\\msn\\lvback.gif";
constexpr char kFirst[] = "C:\\Fotos\\uno.gif";
constexpr char kSecond[] = "C:\\Fotos\\dos.gif";

std::string Question(const std::string& path) {
    return "¿Quieres poner «" + path + "» como fondo del MSN Messenger?";
}

// The program up, with every modal state reporting to `during` while it is up:
// the dialog, each message box, each wait of a modal window.
struct Meeting : FakedProgram {
    Meeting() {
        installMessenger(u"C:\\msn\\");
        folders.addFolder(sys::kCsidlPersonal, "C:\\Mis documentos");
        disk.files[kBackground] = GifBytes(20, 20);
        disk.files[kFirst] = GifBytes(10, 10);
        disk.files[kSecond] = GifBytes(30, 30);
        disk.files["C:\\Mis documentos\\Velmora\\Fondo original del Messenger.gif"] = "kept";
        main = &start();
        dialog.whileOpen = [this] { during("dialog"); };
        backend.onMessageBox = [this](const sys::testing::ShownMessageBox& box) {
            during(box.prompt);
        };
    }

    // What the event loop does while a modal state is up: hand-overs come
    // in, and the loop runs what was posted.
    void during(const std::string& state) {
        states.push_back(state);
        mostPending = std::max(mostPending, disk.pendingCopies);
        if (handOver) {
            auto deliver = std::move(handOver);
            handOver = nullptr;
            deliver();
        }
        backend.runPosted();
    }

    std::vector<std::string> prompts() const {
        std::vector<std::string> all;
        for (const auto& box : backend.messageBoxes())
            all.push_back(box.prompt);
        return all;
    }

    Form* main = nullptr;
    std::vector<std::string> states; // modal states entered, in turn
    std::function<void()> handOver;  // arrives in the next modal state
    int mostPending = 0;             // copies beside the picture at once, in any modal state
};

class FeaturesMeet : public ::testing::Test, protected Meeting {};

TEST_F(FeaturesMeet, AHandOverDuringAnyModalStateIsAskedOnlyOnceItEnds) {
    const struct {
        const char* what;
        std::function<void(Meeting&)> enter; // enters the state and leaves it again
        size_t ownBoxes;                     // the state's own message boxes
    } cases[] = {
        {"the open-file dialog, cancelled", [](Meeting& m) { m.velmora.commands().cambiarFondo(); },
         0},
        {"a message box",
         [](Meeting& m) {
             m.velmora.forms().messageBox({"Hola", "Velmora"});
         },
         1},
        {"the closing question, answered No",
         [](Meeting& m) {
             m.backend.answerNext(Answer::No);
             m.velmora.forms().unload(*m.main);
         },
         1},
        {"the help window",
         [](Meeting& m) {
             m.backend.whileWaiting([&m] {
                 m.during("help");
                 m.velmora.forms().unload(m.windows.ayuda());
             });
             m.velmora.commands().mostrarAyuda();
         },
         0},
        {"the viewer",
         [](Meeting& m) {
             m.backend.whileWaiting([&m] {
                 m.during("viewer");
                 m.velmora.forms().unload(ui::VerImagen());
             });
             m.velmora.commands().verFondoActual();
         },
         0},
    };
    for (const auto& c : cases) {
        for (const bool dropped : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (dropped ? ", a drop" : ", Open with"));
            Meeting m;
            m.handOver = [&m, dropped] {
                if (dropped) // the system may deliver it to a disabled window
                    static_cast<WindowSink&>(*m.main).onFilesDropped({kFirst});
                else
                    m.velmora.open({kFirst});
            };
            c.enter(m);
            ASSERT_FALSE(m.states.empty());
            EXPECT_EQ(m.disk.files[kBackground], GifBytes(20, 20)) << "nothing done meanwhile";
            EXPECT_EQ(m.prompts().size(), c.ownBoxes) << "no box over the modal state";
            m.backend.answerNext(Answer::Yes);
            m.backend.runPosted();
            EXPECT_TRUE(m.velmora.forms().idle());
            EXPECT_EQ(m.disk.files[kBackground], GifBytes(10, 10)) << "done once it ended";
            if (!dropped) {
                EXPECT_EQ(m.prompts().back(), Question(kFirst));
            }
            EXPECT_TRUE(m.backend.window(m.main->windowId()).enabled);
        }
    }
}

TEST_F(FeaturesMeet, HandOversAreAskedOneAtATimeInTheOrderTheyCame) {
    handOver = [this] {
        velmora.open({kFirst});
        velmora.open({kSecond});
        velmora.open({"c:\\fotos\\UNO.gif"}); // the first again, before it was asked
    };
    velmora.commands().cambiarFondo();
    ASSERT_TRUE(prompts().empty());

    backend.answerNext(Answer::No);
    backend.answerNext(Answer::Yes);
    backend.runPosted();
    // The second question came only after the first was answered, not over it.
    EXPECT_EQ(prompts(), (std::vector<std::string>{Question(kFirst), Question(kSecond)}));
    EXPECT_EQ(states, (std::vector<std::string>{"dialog", Question(kFirst), Question(kSecond)}));
    EXPECT_EQ(disk.files[kBackground], GifBytes(30, 30));
    EXPECT_EQ(backend.postedTasks(), 0u);
    // Nothing waits beside the picture while a question is up, and none is left.
    EXPECT_EQ(mostPending, 0);
    EXPECT_EQ(disk.pendingCopies, 0);

    // Asked and answered: the same file handed over again is asked again.
    velmora.open({kFirst});
    backend.answerNext(Answer::No);
    backend.runPosted();
    EXPECT_EQ(prompts().size(), 3u);
}

TEST_F(FeaturesMeet, AHandOverWhileTheProgramIsClosingChangesNothing) {
    handOver = [this] { velmora.open({kFirst}); };
    backend.answerNext(Answer::Yes);
    velmora.forms().unload(*main);
    backend.runPosted();
    EXPECT_FALSE(velmora.forms().anyLoaded());
    EXPECT_EQ(prompts(), std::vector<std::string>{"¿Deseas finalizar la aplicación?"});
    EXPECT_EQ(disk.files[kBackground], GifBytes(20, 20));
}

// What a click that got through to the tiles would ask for while the dialog
// is up: no second dialog, a box that tells and the help window once the
// dialog has gone, and a question, which cannot wait, failing loudly.
TEST_F(FeaturesMeet, NothingModalStartsOverTheDialogAndNothingIsDroppedUnseen) {
    dialog.answers = {ChooseOne(kFirst), ChooseOne(kSecond)};
    std::optional<FormsFailure> question;
    dialog.whileOpen = [&] {
        if (dialog.shown.size() > 1)
            return;
        velmora.commands().cambiarFondo();
        try {
            velmora.forms().messageBox({"¿Otra?", "Velmora", {Buttons::YesNo}});
        } catch (const FormsError& e) {
            question = e.kind();
        }
        EXPECT_EQ(velmora.forms().messageBox({"Hola", "Velmora"}), Answer::Ok);
        velmora.commands().mostrarAyuda();
    };
    bool helpShownModal = false;
    backend.whileWaiting([&] {
        const Form* help = velmora.forms().find(windows.ayuda());
        helpShownModal = help && help->visible() && !backend.window(main->windowId()).enabled;
        velmora.forms().unload(windows.ayuda());
    });
    velmora.commands().cambiarFondo();
    EXPECT_EQ(dialog.shown.size(), 1u);
    EXPECT_EQ(question, FormsFailure::QuestionOverBox);
    EXPECT_EQ(disk.files[kBackground], GifBytes(10, 10)) << "the first choice stands";
    EXPECT_TRUE(backend.messageBoxes().empty()) << "nothing over the dialog";
    const Form* waiting = velmora.forms().find(windows.ayuda());
    ASSERT_NE(waiting, nullptr) << "the help window waits, loaded";
    EXPECT_FALSE(waiting->visible());

    backend.runPosted();
    EXPECT_EQ(prompts(), std::vector<std::string>{"Hola"});
    EXPECT_TRUE(helpShownModal) << "shown, modal, after the box";
    EXPECT_EQ(velmora.forms().find(windows.ayuda()), nullptr);
    EXPECT_TRUE(backend.window(main->windowId()).enabled);
}

} // namespace
} // namespace velmora_test
