// Light faces with one-pixel strokes for small print.
#include "font.h"

namespace skin {
namespace {

// Cells are matched to letters by their order in the line, not by column, so the spacing of the
// top line is free, but every row needs one cell for each letter. A blank cell must be spelled out
// in dots of the glyph's width.
constexpr std::string_view kSmall = R"(
G     M     V     a    b    c   d    e    f   g    i l m     n    o    r   s   t   u    w
.###. #...# #...# .... #... ... ...# .... .## .... # # ..... .... .... ... ... ... .... .....
#...# ##.## #...# .... #... ... ...# .... #.. .... . # ..... .... .... ... ... .#. .... .....
#.... #.#.# #...# .##. ###. .## .### .##. ### .### # # ####. ###. .##. #.# .## ### #..# #...#
#.### #.#.# #...# ...# #..# #.. #..# #..# #.. #..# # # #.#.# #..# #..# ##. #.. .#. #..# #...#
#...# #...# .#.#. .### #..# #.. #..# #### #.. #..# # # #.#.# #..# #..# #.. .#. .#. #..# #.#.#
#...# #...# .#.#. #..# #..# #.. #..# #... #.. #..# # # #.#.# #..# #..# #.. ..# .#. #..# #.#.#
.###. #...# ..#.. .### ###. .## .### .### #.. .### # # #.#.# #..# .##. #.. ##. ..# .### .#.#.
..... ..... ..... .... .... ... .... .... ... ...# . . ..... .... .... ... ... ... .... .....
..... ..... ..... .... .... ... .... .... ... ###. . . ..... .... .... ... ... ... .... .....
)";

// The '.' that opens the top line is a letter, the full stop. Below it dots are background, so
// that glyph has ink only in its last row.
constexpr std::string_view kTiny = R"(
. 0   1  V   a   e    l m     o   r
. .#. .# #.# ... .... # ..... ... ...
. #.# ## #.# .## .##. # ####. .#. #.#
. #.# .# #.# #.# #### # #.#.# #.# ##.
. #.# .# #.# #.# #... # #.#.# #.# #..
# .#. .# .#. .## .### # #.#.# .#. #..
)";

} // namespace

// Capitals and ascenders 7 rows, x-height 5, descenders 2.
const BitmapFont& SmallFont() {
    // The sheet is parsed on the first call; later calls return the same object.
    static const BitmapFont font(1, 2, {kSmall});
    return font;
}

// Five rows, capitals and lowercase alike: the lettering of the application icon.
const BitmapFont& TinyFont() {
    // With this gap of 1, "1.0" measures 2 + 1 + 1 + 1 + 3 = 8 pixels.
    static const BitmapFont font(1, 2, {kTiny});
    return font;
}

} // namespace skin
