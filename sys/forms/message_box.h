// A message box as the program asks for one: its text, its buttons, its icon
// and which button Enter presses, each typed, and the answer it gives. The
// numbers are the system's own (its MB_ flags and ID answers), so that a
// backend only has to add them up; nothing else of ours sums them.
#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace sys::forms {

enum class Buttons : unsigned {
    Ok = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
};

enum class Icon : unsigned {
    None = 0,
    Stop = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
};

// Which of the box's buttons, in their order, Enter presses.
enum class DefaultButton : unsigned {
    First = 0,
    Second = 256,
    Third = 512,
};

enum class Answer : int {
    Ok = 1,
    Cancel = 2,
    Abort = 3,
    Retry = 4,
    Ignore = 5,
    Yes = 6,
    No = 7,
};

struct MessageBoxStyle {
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    DefaultButton defaultButton = DefaultButton::First;
    bool operator==(const MessageBoxStyle&) const = default;
};

// Owns its words: a box that has to wait is shown after its caller has gone.
struct MessageBoxRequest {
    std::string prompt;
    std::string title;
    MessageBoxStyle style;
};

namespace detail {
inline constexpr Answer kOk[] = {Answer::Ok};
inline constexpr Answer kOkCancel[] = {Answer::Ok, Answer::Cancel};
inline constexpr Answer kAbortRetryIgnore[] = {Answer::Abort, Answer::Retry, Answer::Ignore};
inline constexpr Answer kYesNoCancel[] = {Answer::Yes, Answer::No, Answer::Cancel};
inline constexpr Answer kYesNo[] = {Answer::Yes, Answer::No};
inline constexpr Answer kRetryCancel[] = {Answer::Retry, Answer::Cancel};
} // namespace detail

// The answers of a box's buttons, in the order it shows them.
constexpr std::span<const Answer> AnswersOf(Buttons buttons) {
    switch (buttons) {
    case Buttons::OkCancel:
        return detail::kOkCancel;
    case Buttons::AbortRetryIgnore:
        return detail::kAbortRetryIgnore;
    case Buttons::YesNoCancel:
        return detail::kYesNoCancel;
    case Buttons::YesNo:
        return detail::kYesNo;
    case Buttons::RetryCancel:
        return detail::kRetryCancel;
    case Buttons::Ok:
        break;
    }
    return detail::kOk;
}

// The answer Enter gives: the default button's, or the first one's when the
// box has fewer buttons, as the system does.
constexpr Answer DefaultAnswer(MessageBoxStyle style) {
    const auto answers = AnswersOf(style.buttons);
    const auto index = static_cast<std::size_t>(style.defaultButton) / 256;
    return index < answers.size() ? answers[index] : answers[0];
}

} // namespace sys::forms
