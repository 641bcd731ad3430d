// UTF-8 and UTF-16 conversions at the Windows boundary, and paths shortened
// in the middle to fit a message.
#include "sys/services/text.h"

#include <gtest/gtest.h>

// Text is converted both ways between UTF-8 and UTF-16, broken input is replaced rather than
// dropped, and long paths are cut in the middle to a given width. Widths are counted in UTF-16
// units through a small helper that the path tests share.
TEST(Text, SpanishTextsSurviveTheRoundTrip) {
    for (const std::string s : {"¿Deseas finalizar la aplicación?", "C:\\Programas\\Messenger\\",
                                "", "ñÑáéíóúü€", "\xF0\x9F\x98\x80"}) {
        EXPECT_EQ(sys::Utf16ToUtf8(sys::Utf8ToUtf16(s)), s);
    }
    EXPECT_EQ(sys::Utf8ToUtf16("ó"), u"ó");
    // A character beyond U+FFFF takes a surrogate pair.
    EXPECT_EQ(sys::Utf8ToUtf16("\xF0\x9F\x98\x80").size(), 2u);
}

TEST(Text, MalformedInputBecomesReplacementCharacters) {
    EXPECT_EQ(sys::Utf8ToUtf16("a\xC3"), u"a\uFFFD");
    // An overlong slash: both bytes together give one replacement mark.
    EXPECT_EQ(sys::Utf8ToUtf16("\xC0\xAF"), u"\uFFFD");
    EXPECT_EQ(sys::Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

namespace {

// Characters, not bytes: what a message box lays out.
std::size_t Characters(const std::string& text) {
    return sys::Utf8ToUtf16(text).size();
}

} // namespace

TEST(Text, LongPathsLoseTheirMiddleAndKeepTheDriveAndTheName) {
    const std::string deep = "C:\\" + std::string(5000, 'a') + "\\foto de las vacaciones.gif";
    std::string accents;
    // Each ñ is two bytes, so a cut made by bytes could split one.
    for (int i = 0; i < 100; ++i)
        accents += "ñ";
    // The ellipsis counts towards the width, and a third of the rest, rounded down, goes to the
    // head: for 72, 71 / 3 gives 23, leaving 48 for the tail.
    const struct {
        const char* what;
        std::string path;
        std::size_t max;
        std::string shown;
    } cases[] = {
        {"short enough", "C:\\Fotos\\a.gif", 72, "C:\\Fotos\\a.gif"},
        {"exactly the width", std::string(72, 'p'), 72, std::string(72, 'p')},
        {"one character over", std::string(73, 'p'), 72,
         std::string(23, 'p') + "…" + std::string(48, 'p')},
        {"thousands of characters", deep, 30, "C:\\aaaaaa…e las vacaciones.gif"},
        {"accents are never cut in two", accents, 10, "ñññ…ññññññ"},
        {"empty", "", 72, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string shown = sys::ShortenedPath(c.path, c.max);
        EXPECT_EQ(shown, c.shown);
        EXPECT_LE(Characters(shown), c.max);
    }
}

TEST(Text, MessagesQuoteAPathShortenedBetweenGuillemets) {
    EXPECT_EQ(sys::QuotedPath("C:\\msn\\lvback.gif"), "«C:\\msn\\lvback.gif»");
    const std::string quoted = sys::QuotedPath(std::string(7000, 'c') + ".gif");
    // The two extra characters are the guillemets, which lie outside the limit.
    EXPECT_EQ(Characters(quoted), sys::kMaxShownPathCharacters + 2);
    EXPECT_TRUE(quoted.ends_with("cc.gif»"));
}
