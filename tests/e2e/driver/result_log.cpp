#include "tests/e2e/driver/result_log.h"

#include "sys/forms/errors.h"

#include <cstdio>

namespace e2e {
namespace {

// A JSON string: the names and folders the dialog returns may hold quotes,
// backslashes and, in a broken result, code 0s.
std::string QuotedText(const std::string& text) {
    std::string out(1, '"');
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

} // namespace

std::string ResultLog::Quoted(const std::string& text) {
    return QuotedText(text);
}

void ResultLog::dialog(const sys::OpenFileResult& result, std::uint32_t nMaxFile) {
    std::string line = "{\"Cancelled\":";
    line += result.Cancelled ? "true" : "false";
    line += ",\"FileCount\":" + std::to_string(result.FileCount);
    line += ",\"Directory\":" + Quoted(result.Directory);
    line += ",\"FileNames\":[";
    for (std::size_t i = 0; i < result.FileNames.size(); ++i) {
        if (i > 0)
            line += ',';
        line += Quoted(result.FileNames[i]);
    }
    line += "],\"nMaxFile\":" + std::to_string(nMaxFile) + "}";
    append(line);
}

void ResultLog::append(const std::string& line) {
    FILE* file = _wfopen(path_.c_str(), L"ab");
    // Shown by the runtime's dispatcher, so that a failing test's screenshot says why.
    if (!file)
        throw sys::forms::FormsError("No se puede escribir el archivo de resultados");
    std::fwrite(line.data(), 1, line.size(), file);
    std::fputc('\n', file);
    std::fclose(file);
}

} // namespace e2e
