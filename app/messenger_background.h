// The messenger and its contact-list picture, as the program knows them:
// where the messenger lives (learnt once at start-up), the picture's path,
// the user's documents folder, and the copy of the picture the messenger
// came with. It asks the user what these need asked: it tells the user when
// the messenger is missing, and asks before a change goes on without keeping
// the messenger's own picture. Once the user has gone on, the picture the
// messenger came with is gone, and this run asks no more.
#pragma once

#include "app/command_windows.h"
#include "app/refusal.h"
#include "sys/forms/forms.h"
#include "sys/services/services.h"

#include <optional>
#include <string>

namespace app {

// The module's variables, as the registry gave them.
struct Mod1 {
    // The messenger's installation folder exactly as the registry holds it,
    // trailing backslash included; empty when the messenger is not installed.
    std::string DirMessenger;
    // The file name of the messenger's contact-list background picture.
    std::string ArchivoFondo;
};

class MessengerBackground {
  public:
    MessengerBackground(sys::forms::Forms& forms, const sys::Services& services,
                        const CommandWindows& windows);
    MessengerBackground(const MessengerBackground&) = delete;
    MessengerBackground& operator=(const MessengerBackground&) = delete;

    // Learns where the messenger lives: its installation folder as the
    // registry holds it, empty when it is not installed.
    void readFolder();
    const Mod1& mod1() const { return mod1_; }

    // Without the messenger, tells the user so, opens the product's site and
    // answers false.
    bool installed();

    // The messenger's picture: its folder and the picture's name, joined by
    // exactly one backslash whatever the folder ends with.
    std::string backgroundPath() const;

    // The user's documents folder, asked of the shell once and then
    // remembered: each question costs the shell's registry a few
    // milliseconds, and a program running while the folder is moved keeps
    // the old place anyway. Empty while the shell names none.
    std::string documentsFolder() const;

    // Where the picture the messenger came with is kept: a folder of its own
    // in the user's documents, where the open-file dialog starts. Empty when
    // the documents folder is unknown.
    std::string keptOriginalPath() const;

    // Deletes what a write killed half-way (the program ended, the session
    // ended) left beside the messenger's picture or the kept copy of it.
    // Throws the file service's FileError.
    void removeLeftovers();

    // Before background is first replaced, keeps the messenger's own picture;
    // nothing ever overwrites that copy. When it cannot be kept, the user
    // decides whether to go on without it; No, the default, answers false
    // and nothing may change.
    bool keepOriginal(const std::string& background);

  private:
    // Why the messenger's own picture cannot be kept; empty once it is kept.
    std::optional<KeepingProblem> keepingProblem(const std::string& background);

    sys::forms::Forms& forms_;
    sys::Services services_;
    const CommandWindows& windows_;
    Mod1 mod1_;
    // The user chose to replace the messenger's picture without keeping it:
    // what is there now is no longer the picture the messenger came with.
    bool keptOriginalWaived_ = false;
    // The user's documents folder once the shell has named it: remembered,
    // not changed, by asking.
    mutable std::string documentsFolder_;
};

} // namespace app
