// Reading the open-file dialog's buffers into an OpenFileResult: cancel, one
// file (told apart by the title buffer alone), several files up to the limit of
// 200, and buffers the dialog would never return, which must still end cleanly.
#include "sys/services/common_dialog_result.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

using Names = std::vector<std::string>;

// A buffer as the dialog leaves it: its text over the start of spaces, and the
// code 0 that every call puts at the end.
std::u16string Returned(const std::u16string& text, std::size_t length = 2048) {
    std::u16string buffer(length - 1, u' ');
    buffer += u'\0';
    // The text overwrites the spaces instead of being inserted, so the buffer keeps its length.
    // This holds only while the text is shorter than length: a longer one would also replace the
    // final code 0 and make the buffer grow.
    buffer.replace(0, text.size(), text);
    return buffer;
}

// Built without Returned, because the code 0 that Returned puts at the end counts as text and
// would turn every choice of several files into a single one.
const std::u16string kUntouchedTitle(2048, u' ');

// Names repeat every ten, so the 11th is f1.gif again. Each takes 7 units with its code 0: 450 of
// them need 9 + 3150 + 1 = 3160 units, more than the default length of Returned.
std::u16string SeveralNames(int count) {
    std::u16string text = u"C:\\Fotos"s + u'\0';
    for (int i = 1; i <= count; ++i)
        text += u"f" + std::u16string(1, char16_t(u'0' + i % 10)) + u".gif" + u'\0';
    // The last name already ends in a code 0; this second one makes the pair that ends the list.
    return text + u'\0';
}

} // namespace

// Both buffers hold a complete choice, so only the false in front can empty the result.
TEST(OpenFileResult, ACancelledDialogGivesAnEmptyCancelledResult) {
    const auto r = sys::ReadOpenFileResult(false, Returned(u"C:\\Fotos\\a.gif"s + u'\0'),
                                           Returned(u"a.gif"s + u'\0'), 9);
    EXPECT_TRUE(r.Cancelled);
    EXPECT_EQ(r.FileCount, 0);
    EXPECT_TRUE(r.FileNames.empty());
    EXPECT_EQ(r.Directory, "");
}

// The offset is the index of the name's first unit in the path: "C:\Fotos\" has 9 units, so the
// name starts at 9 and the directory keeps its final backslash.
TEST(OpenFileResult, OneFileSplitsAtTheNameOffset) {
    struct Case {
        std::u16string path;
        std::uint16_t offset;
        std::string directory, name;
    } cases[] = {
        {u"C:\\Fotos\\a.gif", 9, "C:\\Fotos\\", "a.gif"},
        {u"C:\\a.gif", 3, "C:\\", "a.gif"},
        {u"\\\\servidor\\fondos\\mar azul.gif", 18, "\\\\servidor\\fondos\\", "mar azul.gif"},
        {u"C:\\Mis imágenes\\niño.gif", 16, "C:\\Mis imágenes\\", "niño.gif"},
    };
    for (const Case& c : cases) {
        const std::u16string name = c.path.substr(c.offset);
        const auto r = sys::ReadOpenFileResult(true, Returned(c.path + u'\0'),
                                               Returned(name + u'\0'), c.offset);
        EXPECT_FALSE(r.Cancelled) << c.name;
        EXPECT_EQ(r.FileCount, 1) << c.name;
        EXPECT_EQ(r.Directory, c.directory);
        EXPECT_EQ(r.FileNames, Names{c.name});
    }
}

// The s suffix is needed on these literals: without it the string would stop at its first code 0
// and hold the directory alone. Unlike with one file, the directory comes back as written, with no
// backslash added.
TEST(OpenFileResult, SeveralFilesComeInTheReturnedOrder) {
    struct Case {
        std::u16string text;
        std::string directory;
        Names names;
    } cases[] = {
        {u"C:\\Fotos\0tres.gif\0uno.gif\0dos.gif\0\0"s,
         "C:\\Fotos",
         {"tres.gif", "uno.gif", "dos.gif"}},
        {u"C:\\\0a.gif\0b.gif\0\0"s, "C:\\", {"a.gif", "b.gif"}},
        {u"D\0A\0B\0\0"s, "D", {"A", "B"}},
    };
    for (const Case& c : cases) {
        const auto r = sys::ReadOpenFileResult(true, Returned(c.text), kUntouchedTitle, 0);
        EXPECT_FALSE(r.Cancelled);
        EXPECT_EQ(r.Directory, c.directory);
        EXPECT_EQ(r.FileNames, c.names);
        EXPECT_EQ(r.FileCount, static_cast<int>(c.names.size()));
    }
}

TEST(OpenFileResult, TheTitleBufferAloneDecidesBetweenOneFileAndSeveral) {
    const std::u16string single = Returned(u"C:\\Fotos\\a.gif"s + u'\0');
    struct Case {
        std::u16string title;
        bool one;
    } cases[] = {
        {Returned(u"a.gif"s + u'\0'), true},
        {Returned(u"   x   "), true},
        {Returned(u"  \0  "s), true}, // a code 0 is text, not a space
        {kUntouchedTitle, false},
        {u"", false},
    };
    for (const Case& c : cases) {
        const auto r = sys::ReadOpenFileResult(true, single, c.title, 9);
        if (c.one) {
            EXPECT_EQ(r.Directory, "C:\\Fotos\\");
            EXPECT_EQ(r.FileNames, Names{"a.gif"});
        } else {
            // Read as a list, the path up to its code 0 at index 14 is the directory, and the 2032
            // spaces from 15 to 2046 are the one name.
            EXPECT_EQ(r.Directory, "C:\\Fotos\\a.gif");
            EXPECT_EQ(r.FileNames.size(), 1u); // the spaces up to the final code 0
        }
    }
}

TEST(OpenFileResult, KeepsExactly200NamesAndDropsTheRest) {
    for (const int chosen : {199, 200, 201, 450}) {
        const auto r =
            sys::ReadOpenFileResult(true, Returned(SeveralNames(chosen), 8192), kUntouchedTitle, 0);
        const int kept = std::min(chosen, 200);
        EXPECT_EQ(r.FileCount, kept) << chosen;
        ASSERT_EQ(r.FileNames.size(), static_cast<std::size_t>(kept)) << chosen;
        EXPECT_EQ(r.FileNames.front(), "f1.gif");
        // 199 ends in f9.gif and 200 in f0.gif. With 201 chosen, a name too many would show here
        // as f1.gif.
        EXPECT_EQ(r.FileNames.back(), "f" + std::to_string(kept % 10) + ".gif");
        EXPECT_EQ(r.Directory, "C:\\Fotos");
    }
}

// The first directory has 40003 units, so its names start past 32767, the signed 16-bit limit. The
// second has 3 + 65531 + 1 = 65535, the largest offset the parameter can carry, and its name runs
// on beyond it.
TEST(OpenFileResult, TextsBeyondSixteenBitPositionsAreReadLikeAnyOther) {
    const std::u16string deep = u"C:\\" + std::u16string(40000, u'd');
    const auto several = sys::ReadOpenFileResult(
        true, Returned(deep + u'\0' + u"a.gif" + u'\0' + u"b.gif" + u'\0' + u'\0', 50000),
        kUntouchedTitle, 0);
    EXPECT_EQ(several.Directory.size(), deep.size());
    EXPECT_EQ(several.FileNames, (Names{"a.gif", "b.gif"}));

    const std::u16string longer = u"C:\\" + std::u16string(65531, u'd') + u'\\';
    const auto one = sys::ReadOpenFileResult(true, Returned(longer + u"a.gif" + u'\0', 70000),
                                             Returned(u"a.gif"s + u'\0'), 65535);
    EXPECT_EQ(one.Directory.size(), 65535u);
    EXPECT_EQ(one.FileNames, Names{"a.gif"});
}

// Buffers the dialog never returns: the reading stays inside them and ends.
TEST(OpenFileResult, MalformedMultipleChoicesEndCleanly) {
    // These buffers go in raw, without the padding of Returned. A text counts only once its code 0
    // is found, so the B of D, A, B is dropped. The pair ends the list after a name but not
    // straight after the directory, which is why 5000 codes 0 give one empty name.
    struct Case {
        const char* what;
        std::u16string file;
        std::string directory;
        Names names;
    } cases[] = {
        {"no code 0 at all", std::u16string(3000, u' '), "", {}},
        {"empty buffer", u"", "", {}},
        {"last name unterminated", u"D\0A\0B"s, "D", {"A"}},
        {"ends after a separator", u"D\0A\0"s, "D", {"A"}},
        {"directory only", u"D\0"s, "D", {}},
        {"directory then the pair", u"D\0\0"s, "D", {""}},
        {"empty names", u"\0\0\0"s, "", {""}},
        {"only separators", std::u16string(5000, u'\0'), "", {""}},
        {"no pair anywhere", u"D\0A\0B\0C\0 "s, "D", {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        const auto r = sys::ReadOpenFileResult(true, c.file, kUntouchedTitle, 0);
        EXPECT_FALSE(r.Cancelled) << c.what;
        EXPECT_EQ(r.Directory, c.directory) << c.what;
        EXPECT_EQ(r.FileNames, c.names) << c.what;
        EXPECT_EQ(r.FileCount, static_cast<int>(c.names.size())) << c.what;
    }
}

TEST(OpenFileResult, MalformedSingleChoicesStayInsideTheBuffer) {
    const std::u16string title = u"a.gif"s + u'\0';
    // The directory is cut by the offset alone, so it may contain a code 0, and an offset past the
    // end takes the whole buffer. The name stops at the first code 0 of the buffer: with one at
    // index 2 and the offset at 4, nothing is left for it.
    struct Case {
        const char* what;
        std::u16string file;
        std::uint16_t offset;
        std::string directory, name;
    } cases[] = {
        {"no code 0: the name runs to the end", u"C:\\a.gif", 3, "C:\\", "a.gif"},
        {"offset past the end", u"C:\\a.gif"s + u'\0', 60000, "C:\\a.gif"s + '\0', ""},
        {"code 0 inside the directory", u"C:\0\\a.gif"s + u'\0', 4, "C:\0\\"s, ""},
        {"offset 0", u"a.gif"s + u'\0', 0, "", "a.gif"},
        {"empty buffer", u"", 9, "", ""},
    };
    for (const Case& c : cases) {
        const auto r = sys::ReadOpenFileResult(true, c.file, title, c.offset);
        // The title has text, so the count is 1 even where the name comes out empty.
        EXPECT_EQ(r.FileCount, 1) << c.what;
        EXPECT_EQ(r.Directory, c.directory) << c.what;
        EXPECT_EQ(r.FileNames, Names{c.name}) << c.what;
    }
}
