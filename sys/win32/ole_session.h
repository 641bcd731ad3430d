// OLE on the program's one thread: started the first time something needs it
// (a user's picture, the shell's folders, pages and dialog), never at
// start-up, and ended once, with the platform.
#pragma once

namespace sys::win32 {

// Throws FormsError when OLE's library cannot be loaded.
void StartOle();
// Ends what StartOle started; does nothing when it never ran.
void EndOle();

} // namespace sys::win32
