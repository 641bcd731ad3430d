/*
 * Cuts the line into arguments in one left-to-right pass, with a single index that both loops
 * advance. The outer loop skips blanks and starts an argument; the inner one collects it, a run of
 * backslashes at a time, until a blank outside quotes or the end of the line.
 */
#include "sys/services/command_line.h"

namespace sys {

std::vector<std::string> SplitCommandLine(std::string_view line) {
    std::vector<std::string> arguments;
    std::size_t i = 0;
    const auto blank = [&line](std::size_t at) { return line[at] == ' ' || line[at] == '\t'; };
    while (true) {
        while (i < line.size() && blank(i))
            ++i;
        if (i >= line.size())
            return arguments;
        std::string argument;
        bool quoted = false;
        // Quotes still open at the end of the line simply end there, and "" standing alone gives
        // an empty argument.
        while (i < line.size() && (quoted || !blank(i))) {
            std::size_t slashes = 0;
            while (i < line.size() && line[i] == '\\') {
                ++slashes;
                ++i;
            }
            if (i < line.size() && line[i] == '"') {
                // 2n backslashes and a quote: n backslashes, and the quote groups;
                // 2n+1: n backslashes and a quote of the text.
                argument.append(slashes / 2, '\\');
                if (slashes % 2 == 1) {
                    argument += '"';
                } else if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                    argument += '"'; // "" inside quotes stands for one
                    ++i;
                } else {
                    quoted = !quoted;
                }
                ++i;
            } else {
                argument.append(slashes, '\\');
                // The backslashes may have run up to a blank, which has to end the argument, not
                // join it.
                if (i < line.size() && (quoted || !blank(i)))
                    argument += line[i++];
            }
        }
        arguments.push_back(std::move(argument));
    }
}

} // namespace sys
