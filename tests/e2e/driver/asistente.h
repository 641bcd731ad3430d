// The bench's stand-in for an assistive tool, in the program's own process:
// under Wine, AccessibleObjectFromWindow cannot reach a custom object, so the
// tool asks our windows for their accessible objects in-process. A test sends
// it commands (WM_COPYDATA to its hidden window, from tests/e2e/tools/asistente.c):
//   arbol TITLE          the accessible tree of our visible window TITLE
//   hacer TITLE|CHILD    the default action of a child (counted from 1)
//   soltar PATH          PATH dropped on the main window, posted as the system posts it
// Every focus event our windows raise is recorded too, with the focused item's name.
#pragma once

#include "tests/e2e/driver/result_log.h"

#include <windows.h>

#include <string>

namespace e2e {

class Asistente {
  public:
    Asistente(HINSTANCE instance, ResultLog& log);
    ~Asistente();
    Asistente(const Asistente&) = delete;
    Asistente& operator=(const Asistente&) = delete;

  private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static void CALLBACK FocusEvent(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD,
                                    DWORD);
    void run(const std::wstring& command);
    void tree(const std::wstring& title);

    ResultLog& log_;
    HWND hwnd_ = nullptr;
    HWINEVENTHOOK hook_ = nullptr;
};

} // namespace e2e
