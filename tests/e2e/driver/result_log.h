// Where the bench reports what the program handed back: one JSON object per
// line, UTF-8, appended and closed at once so that a test can read it while
// the bench keeps running.
#pragma once

#include "sys/services/common_dialog_result.h"

#include <cstdint>
#include <string>
#include <utility>

namespace e2e {

class ResultLog {
  public:
    explicit ResultLog(std::wstring path) : path_(std::move(path)) {}

    // The dialog's result, with the length of the file buffer it was given.
    void dialog(const sys::OpenFileResult& result, std::uint32_t nMaxFile);
    // One JSON object, written as it is.
    void append(const std::string& line);
    static std::string Quoted(const std::string& text);

  private:
    std::wstring path_;
};

} // namespace e2e
