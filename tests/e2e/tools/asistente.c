/* Sends one command to the test bench's stand-in for an assistive tool
 * (tests/e2e/driver/asistente.h) and waits until it has been carried out.
 * Exits 1 when no bench runs. */
#include <windows.h>

#include <wchar.h>

int wmain(int argc, wchar_t** argv) {
    HWND bench = FindWindowW(L"VelmoraBancoAsistente", NULL);
    COPYDATASTRUCT data;
    if (!bench || argc < 2)
        return 1;
    data.dwData = 0;
    data.cbData = (DWORD)(wcslen(argv[1]) * sizeof(wchar_t));
    data.lpData = argv[1];
    return SendMessageW(bench, WM_COPYDATA, 0, (LPARAM)&data) ? 0 : 1;
}
