/* What a click on a window's taskbar button does, for a session without a
 * taskbar: restores the window named on the command line when it is
 * minimised and brings it to the front. Exits 1 when there is no such window. */
#include <windows.h>

int main(int argc, char** argv) {
    HWND window = FindWindowA(NULL, argc > 1 ? argv[1] : "Velmora");
    if (!window)
        return 1;
    if (IsIconic(window))
        ShowWindowAsync(window, SW_RESTORE);
    SetForegroundWindow(window);
    return 0;
}
