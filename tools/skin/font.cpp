/*
 * Parses glyph sheets into a map from character to rows of text, then measures and draws strings
 * from it. The constructor does all the parsing and throws on a malformed sheet, so drawing can
 * rely on rows of equal width within a glyph. Measuring and drawing advance by the same rule,
 * glyph width plus gap plus extra, and centring depends on that agreement.
 */
#include "font.h"

#include <sstream>
#include <stdexcept>

namespace skin {
namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

} // namespace

BitmapFont::BitmapFont(int gap, int space, std::initializer_list<std::string_view> sheets)
    : gap_(gap) {
    // A space has a width but no rows, so it moves the position without inking anything.
    glyphs_[' '] = Glyph{space, {}};
    for (std::string_view sheet : sheets) {
        std::istringstream in{std::string(sheet)};
        std::vector<std::string> letters;
        for (std::string line; std::getline(in, line);) {
            const std::vector<std::string> words = Words(line);
            if (words.empty())
                continue;
            if (letters.empty()) {
                letters = words;
                continue;
            }
            if (words.size() != letters.size())
                throw std::logic_error("a glyph sheet row does not match its letters: " + line);
            for (size_t i = 0; i < words.size(); ++i) {
                // Only the first character of a name counts. A character named again in a later
                // sheet gets the new rows appended below its old ones.
                Glyph& g = glyphs_[letters[i].front()];
                if (!g.rows.empty() && words[i].size() != g.rows.front().size())
                    throw std::logic_error("ragged glyph '" + letters[i] + "'");
                g.width = static_cast<int>(words[i].size());
                g.rows.push_back(words[i]);
            }
        }
    }
}

const BitmapFont::Glyph& BitmapFont::find(char letter) const {
    const auto it = glyphs_.find(letter);
    if (it == glyphs_.end())
        throw std::logic_error(std::string("the font has no glyph '") + letter + "'");
    return it->second;
}

int BitmapFont::width(std::string_view text, int extra) const {
    int width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Gaps go between letters only, so n letters have n - 1 of them and empty text is 0 wide.
        if (i > 0)
            width += gap_ + extra;
        width += find(text[i]).width;
    }
    return width;
}

void BitmapFont::draw(Image& image, int x, int top, std::string_view text, Rgb ink,
                      int extra) const {
    for (char letter : text) {
        const Glyph& g = find(letter);
        for (size_t row = 0; row < g.rows.size(); ++row)
            for (size_t col = 0; col < g.rows[row].size(); ++col)
                if (g.rows[row][col] == '#')
                    image.set(x + static_cast<int>(col), top + static_cast<int>(row), ink);
        x += g.width + gap_ + extra;
    }
}

void BitmapFont::drawCentred(Image& image, int left, int span, int top, std::string_view text,
                             Rgb ink, int extra) const {
    // The division leaves an odd spare pixel on the right: text 8 wide in a span of 11 starts 1
    // column in and leaves 2.
    draw(image, left + (span - width(text, extra)) / 2, top, text, ink, extra);
}

} // namespace skin
