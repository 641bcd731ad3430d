// UTF-8 and UTF-16 conversions at the Windows boundary.
#include "sys/text.h"

#include <gtest/gtest.h>

TEST(Text, SpanishTextsSurviveTheRoundTrip) {
    for (const std::string s : {"¿Deseas finalizar la aplicación?", "C:\\Programas\\Messenger\\",
                                "", "ñÑáéíóúü€", "\xF0\x9F\x98\x80"}) {
        EXPECT_EQ(sys::Utf16ToUtf8(sys::Utf8ToUtf16(s)), s);
    }
    EXPECT_EQ(sys::Utf8ToUtf16("ó"), u"ó");
    EXPECT_EQ(sys::Utf8ToUtf16("\xF0\x9F\x98\x80").size(), 2u);
}

TEST(Text, MalformedInputBecomesReplacementCharacters) {
    EXPECT_EQ(sys::Utf8ToUtf16("a\xC3"), u"a\uFFFD");
    EXPECT_EQ(sys::Utf8ToUtf16("\xC0\xAF"), u"\uFFFD");
    EXPECT_EQ(sys::Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}
