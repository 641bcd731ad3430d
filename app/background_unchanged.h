// The words that end every change of the background that did not happen,
// whichever step stopped it: why, and that the old picture stays as it was.
// Said the same by the gate, the change and the files handed over.
#pragma once

#include "sys/forms/forms.h"
#include "sys/services/files.h"

#include <string>

namespace app {

// Tells the user why the background was not changed, and that the old one
// stays as it was.
void TellUnchanged(sys::forms::Forms& forms, const std::string& why);

// The same, when the new picture could not be written in the old one's place.
void TellNotReplaced(sys::forms::Forms& forms, const sys::FileError& e);

} // namespace app
