// Bitmap fonts drawn by hand for the skin. Glyphs are written as sheets: a
// line naming the letters, then the glyphs' rows side by side, separated by a
// space, in which '#' is ink and '.' is background. The rows start at the top
// of the font's tallest letters, so lowercase letters begin with blank rows.
// Letters follow each other with a fixed gap.
#pragma once

#include "image.h"

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace skin {

class BitmapFont {
  public:
    // `space` is the width of the blank between words.
    BitmapFont(int gap, int space, std::initializer_list<std::string_view> sheets);

    // The width of the text in pixels, with `extra` more gap between letters.
    int width(std::string_view text, int extra = 0) const;
    // Draws the text with the top row of its tallest letters on row `top`.
    void draw(Image& image, int x, int top, std::string_view text, Rgb ink, int extra = 0) const;
    // Draws the text centred on the span of columns [left, left + span).
    void drawCentred(Image& image, int left, int span, int top, std::string_view text, Rgb ink,
                     int extra = 0) const;

  private:
    struct Glyph {
        int width = 0;
        std::vector<std::string> rows;
    };

    const Glyph& find(char letter) const;

    int gap_;
    std::map<char, Glyph> glyphs_;
};

// Bold, 10 rows from the tops of the capitals to the baseline, 3 more below
// it: the window title, the site names, the words on the command tiles.
const BitmapFont& BoldFont();
// Bold capitals 7 rows high: the "RECOMENDAMOS" heading.
const BitmapFont& Caps7Font();
// Bold capitals 8 rows high: the accept button.
const BitmapFont& Caps8Font();
// Bold capitals 11 rows high, spaced wide: a wordmark.
const BitmapFont& Caps11Font();
// A light face 7 rows to the baseline, 2 below: small print on the logos.
const BitmapFont& SmallFont();
// A face 5 rows high for the application icon.
const BitmapFont& TinyFont();

} // namespace skin
