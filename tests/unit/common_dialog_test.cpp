// ShowOpenDialog over a scripted dialog: the request it passes, the file
// buffer carried from one call to the next, the centring hook it selects, and
// the hook's life: one activation moves one window, and the hook goes with it.
#include "sys/services/common_dialog.h"
#include "sys/testing/fake_dialog.h"

#include <gtest/gtest.h>

using namespace std::string_literals;
using sys::testing::ChooseOne;
using sys::testing::ChooseSeveral;

namespace {

// Handles here are only keys into the fake's table of windows, so their values matter only in
// being different from each other.
constexpr base::NativeWindow kOwner = 0x0A11;
constexpr base::NativeWindow kMessageBox = 0x0B0C;

// Builds the blank filling of the buffers, with no code 0 at the end. Callers add one where the
// real buffer has it.
std::u16string Spaces(std::size_t n) {
    return std::u16string(n, u' ');
}

class CommonDialogTest : public ::testing::Test {
  protected:
    CommonDialogTest() {
        // Rectangles are left, top, right, bottom, so the owner is 640 x 480 with its centre at
        // 420, 290. The 400 x 300 dialog centred there starts at 220, 140, the numbers used
        // further down.
        ops.windows[kOwner] = {100, 50, 740, 530};
        ops.windows[ops.dialogWindow] = {0, 0, 400, 300};
        ops.windows[kMessageBox] = {0, 0, 200, 100};
        // The s suffix keeps the zeros inside the filter; without it the string would end after
        // "(*.gif)".
        dialog.OpenFileRequest.lpstrFilter = "(*.gif)\0*.gif\0\0"s;
        dialog.OpenFileRequest.lpstrInitialDir = "C:\\users\\ana\\Documents";
    }

    // Must stay declared before dialog, which is built on it: members are made in the order of
    // declaration and destroyed in reverse.
    sys::testing::FakeDialogOps ops;
    sys::CommonDialog dialog{ops};
};

} // namespace

TEST_F(CommonDialogTest, TheFirstDialogGetsTheCallersTextsAndFreshBuffers) {
    // No answer is queued, and the fake then acts as a cancelled dialog, so only the request that
    // was sent matters here.
    const sys::OpenFileResult r = dialog.ShowOpenDialog(kOwner, -1);

    ASSERT_EQ(ops.shown.size(), 1u);
    const sys::OpenFileName& sent = ops.shown[0];
    EXPECT_EQ(sent.hwndOwner, kOwner);
    EXPECT_EQ(sent.lpstrFilter, "(*.gif)\0*.gif\0\0"s);
    EXPECT_EQ(sent.lpstrInitialDir, "C:\\users\\ana\\Documents");
    EXPECT_EQ(sent.Flags, 0x382204u);
    EXPECT_EQ(sent.lpstrFile, Spaces(2047) + u'\0');
    EXPECT_EQ(sent.nMaxFile, 2048u);
    // The title buffer is blank to its last place, while the file buffer gives its last place to a
    // code 0. Both have 2048 in all.
    EXPECT_EQ(sent.lpstrFileTitle, Spaces(2048));
    EXPECT_EQ(sent.nMaxFileTitle, 2048u);
    EXPECT_EQ(sent.nFilterIndex, 0u);
    EXPECT_TRUE(r.Cancelled);
}

TEST_F(CommonDialogTest, EachCallStartsFromTheNameThePreviousDialogLeft) {
    // Answers are used up in order, one for each dialog shown.
    ops.answers = {ChooseOne("C:\\Fotos\\a.gif"), sys::testing::Cancel(),
                   ChooseSeveral("C:\\Fotos", {"b.gif", "c.gif"}), sys::testing::Cancel()};

    const sys::OpenFileResult first = dialog.ShowOpenDialog(kOwner, -1);
    EXPECT_EQ(first.Directory, "C:\\Fotos\\");
    // A copy, because the next call rebuilds the request's buffer. The path has 14 characters, so
    // the 15 compared below take in the code 0 that ends it.
    const std::u16string afterFirst = dialog.OpenFileRequest.lpstrFile;
    EXPECT_EQ(afterFirst.substr(0, 15), u"C:\\Fotos\\a.gif"s + u'\0');
    EXPECT_EQ(afterFirst.size(), 2048u);

    // The chosen path is the name the next dialog starts with.
    const std::u16string named = u"C:\\Fotos\\a.gif"s + u'\0' + Spaces(2047) + u'\0';
    // The buffer for this call is the old name, its code 0 and a whole fresh buffer: 14 + 1 + 2048
    // = 2063 characters.
    const sys::OpenFileResult second = dialog.ShowOpenDialog(kOwner, -1);
    EXPECT_TRUE(second.Cancelled);
    EXPECT_EQ(ops.shown[1].lpstrFile, named);
    EXPECT_EQ(ops.shown[1].nMaxFile, named.size());
    EXPECT_EQ(ops.shown[1].nFilterIndex, 1u); // what the first dialog left

    // The cancelled dialog left its buffer as it was: the same name again,
    // and a buffer no longer than before.
    const sys::OpenFileResult third = dialog.ShowOpenDialog(kOwner, -1);
    // Only the text up to the first code 0 is carried. Were the blank rest carried too, the buffer
    // would grow by 2048 with each call.
    EXPECT_EQ(ops.shown[2].lpstrFile, named);
    EXPECT_EQ(ops.shown[2].lpstrFileTitle, Spaces(2048)); // a fresh title buffer every call
    EXPECT_EQ(third.Directory, "C:\\Fotos");
    EXPECT_EQ(third.FileNames, (std::vector<std::string>{"b.gif", "c.gif"}));
    EXPECT_EQ(ops.shown[2].lpstrFilter, "(*.gif)\0*.gif\0\0"s); // kept, not rewritten

    // After a multiple choice, the directory is the name carried.
    dialog.ShowOpenDialog(kOwner, -1);
    // A multiple choice comes back as the folder, a code 0 and then the names, so reading up to
    // the first code 0 yields the folder alone.
    EXPECT_EQ(ops.shown[3].lpstrFile, u"C:\\Fotos"s + u'\0' + Spaces(2047) + u'\0');
}

TEST_F(CommonDialogTest, TheFileBufferStaysBoundedWhateverTheDialogsLeave) {
    const std::u16string fresh = Spaces(2047) + u'\0';
    // Exactly at the limit, to pin both sides of it: this length is carried whole, and one
    // character more drops the name altogether instead of cutting it.
    const std::u16string longest(sys::kMaxCarriedName, u'x');
    const struct {
        const char* what;
        std::u16string left; // the buffer as the previous dialog left it
        std::u16string next; // the buffer the next dialog gets
    } cases[] = {
        {"blank: starts as the first", Spaces(6000) + u'\0', fresh},
        {"no code 0 at all, blank", Spaces(4000), fresh},
        {"the longest name is carried", longest + u'\0', longest + u'\0' + fresh},
        {"a longer one is dropped", longest + u"x" + u'\0', fresh},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Written straight into the request, as if an earlier dialog had left it, since the state
        // between calls lives there.
        dialog.OpenFileRequest.lpstrFile = c.left;
        dialog.ShowOpenDialog(kOwner, -1);
        EXPECT_EQ(ops.shown.back().lpstrFile, c.next);
        EXPECT_EQ(ops.shown.back().nMaxFile, c.next.size());
    }
    // A hundred dialogs in a row: never longer than one name and a fresh buffer.
    ops.answers.assign(100, ChooseOne("C:\\Fotos\\a.gif"));
    for (int i = 0; i < 100; ++i)
        dialog.ShowOpenDialog(kOwner, -1);
    EXPECT_EQ(ops.shown.back().nMaxFile, 15u + 2048u);
}

TEST_F(CommonDialogTest, ASecondDialogCannotTakeTheRequestWhileOneIsUp) {
    ops.answers = {ChooseOne("C:\\Fotos\\a.gif"), ChooseOne("C:\\Fotos\\b.gif")};
    sys::OpenFileResult inner;
    ops.whileOpen = [&] {
        // The callback runs for every dialog, so the count limits the nested call to the first
        // one. Without it the last dialog of the test would try to open another as well.
        if (ops.shown.size() == 1)
            inner = dialog.ShowOpenDialog(kOwner, -1);
    };
    const sys::OpenFileResult outer = dialog.ShowOpenDialog(kOwner, -1);
    // The refused call returns as cancelled and takes no answer from the queue, so b.gif is still
    // there for the dialog after this one.
    EXPECT_TRUE(inner.Cancelled);
    EXPECT_EQ(ops.shown.size(), 1u) << "no second dialog";
    EXPECT_EQ(ops.hooks.size(), 0u);
    EXPECT_EQ(outer.FileNames, std::vector<std::string>{"a.gif"}) << "the first choice stands";
    // Once it is closed, the next dialog opens as usual.
    EXPECT_EQ(dialog.ShowOpenDialog(kOwner, -1).FileNames, std::vector<std::string>{"b.gif"});
}

TEST_F(CommonDialogTest, OnlyMinusOneCentresOverTheOwner) {
    struct Case {
        std::int16_t centerOnOwner;
        sys::CbtHookProc proc;
        std::int32_t x, y;
    } cases[] = {
        {-1, sys::CbtHookProc::CenterOnOwner, 220, 140},
        {1, sys::CbtHookProc::CenterOnScreen, 312, 234},
        {0, sys::CbtHookProc::CenterOnScreen, 312, 234},
    };
    for (const Case& c : cases) {
        // Each case gets its own fake, so its hooks and moves start from none, with the window
        // places copied from the fixture.
        sys::testing::FakeDialogOps fresh;
        fresh.windows = ops.windows;
        sys::CommonDialog d{fresh};
        // A dialog that is never activated leaves its hook in place, so the test can look at it
        // and then send the activation by hand.
        fresh.answers = {{.chosen = false, .activated = false}};
        d.ShowOpenDialog(kOwner, c.centerOnOwner);
        ASSERT_EQ(fresh.hooks.size(), 1u);
        EXPECT_EQ(fresh.hooks[0].proc, c.proc) << c.centerOnOwner;
        EXPECT_EQ(fresh.hooks[0].owner, kOwner);

        fresh.notify(sys::kHcbtActivate, fresh.dialogWindow);
        ASSERT_EQ(fresh.moves.size(), 1u);
        EXPECT_EQ(fresh.moves[0].window, fresh.dialogWindow);
        EXPECT_EQ(fresh.moves[0].x, c.x) << c.centerOnOwner;
        // Over the owner the place is 220, 140. The other one, 312, 234, puts the dialog's centre
        // at 512, 384, the middle of a 1024 x 768 screen.
        EXPECT_EQ(fresh.moves[0].y, c.y) << c.centerOnOwner;
    }
}

TEST_F(CommonDialogTest, TheActivatedDialogIsMovedOnceAndTheHookGoesInThatNotification) {
    ops.answers = {ChooseOne("C:\\Fotos\\a.gif")};
    dialog.ShowOpenDialog(kOwner, -1);

    // The dialog's creation reached the hook first and moved nothing.
    ASSERT_EQ(ops.moves.size(), 1u);
    EXPECT_EQ(ops.moves[0].window, ops.dialogWindow);
    EXPECT_EQ(ops.moves[0].x, 220);
    EXPECT_EQ(ops.moves[0].y, 140);
    // One entry means the hook was removed once, by the activation, and not a second time when the
    // dialog returned.
    EXPECT_EQ(ops.unhooked, std::vector<sys::HookHandle>{0x400});
    EXPECT_TRUE(ops.hooks.empty());

    ops.notify(sys::kHcbtActivate, kMessageBox); // the next activation is left alone
    EXPECT_EQ(ops.moves.size(), 1u);
}

TEST_F(CommonDialogTest, OtherHookCodesMoveNothingAndLeaveTheHook) {
    ops.answers = {{.chosen = false, .activated = false}};
    dialog.ShowOpenDialog(kOwner, -1);
    ASSERT_EQ(ops.hooks.size(), 1u);

    // Every CBT code from 0 to 9 except 5, the activation, plus a negative one. The procedures are
    // called directly, and 0 is the answer that lets the system go on with the action.
    for (const int code : {0, 1, 2, 3, 4, 6, 7, 8, 9, -1}) {
        EXPECT_EQ(dialog.CenterOnOwnerProc(code, kMessageBox, 0), 0) << code;
        EXPECT_EQ(dialog.CenterOnScreenProc(code, kMessageBox, 0), 0) << code;
    }
    EXPECT_TRUE(ops.moves.empty());
    EXPECT_TRUE(ops.unhooked.empty());
    EXPECT_EQ(ops.hooks.size(), 1u);
}

TEST_F(CommonDialogTest, AHookLeftByADialogThatFailedAtOnceCentresTheNextActivatedWindow) {
    ops.answers = {{.chosen = false, .activated = false}};
    const sys::OpenFileResult r = dialog.ShowOpenDialog(kOwner, -1);
    EXPECT_TRUE(r.Cancelled);
    EXPECT_TRUE(ops.moves.empty());

    // Only an activation removes the hook, so one whose dialog never appeared waits for whichever
    // window comes next, here a message box. It is centred over the owner of the failed call, and
    // the hook then goes.
    EXPECT_EQ(ops.notify(sys::kHcbtActivate, kMessageBox), 0);
    ASSERT_EQ(ops.moves.size(), 1u);
    EXPECT_EQ(ops.moves[0].window, kMessageBox);
    EXPECT_EQ(ops.moves[0].x, 320); // 100 + 320 - 100
    EXPECT_EQ(ops.moves[0].y, 240); // 50 + 240 - 50
    EXPECT_TRUE(ops.hooks.empty());
}

TEST_F(CommonDialogTest, TheHookCentresOverTheLatestCallsOwner) {
    constexpr base::NativeWindow kHelp = 0x0A22;
    // Odd sides on purpose: half of 641 is taken as 320 and half of 481 as 240, so the dialog
    // lands at 320 - 200 = 120 and 240 - 150 = 90.
    ops.windows[kHelp] = {0, 0, 641, 481};
    ops.answers = {sys::testing::Cancel(), sys::testing::Cancel()};
    dialog.ShowOpenDialog(kOwner, -1);
    dialog.ShowOpenDialog(kHelp, -1);

    ASSERT_EQ(ops.moves.size(), 2u);
    EXPECT_EQ(ops.moves[1].x, 120);
    EXPECT_EQ(ops.moves[1].y, 90);
    EXPECT_EQ(ops.shown[1].hwndOwner, kHelp);
}
