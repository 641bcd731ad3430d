/* Prints what the message box titled argv[1] says, as the user reads it: one
 * line of JSON with its text and the buttons it offers, {"Texto": "...",
 * "Botones": ["Aceptar"...]} by the buttons' ids (OK, Yes, No, Cancel).
 * Exits 1 when no such box is shown. */
#include <windows.h>

#include <stdio.h>
#include <wchar.h>

static const wchar_t* wanted;
static HWND found;

static BOOL CALLBACK Take(HWND hwnd, LPARAM unused) {
    wchar_t title[256] = {0}, kind[64] = {0};
    (void)unused;
    GetClassNameW(hwnd, kind, 64);
    GetWindowTextW(hwnd, title, 256);
    if (IsWindowVisible(hwnd) && wcscmp(kind, L"#32770") == 0 && wcscmp(title, wanted) == 0) {
        found = hwnd;
        return FALSE;
    }
    return TRUE;
}

static void Quoted(const wchar_t* text) {
    char utf8[8192];
    int i;
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, NULL, NULL);
    putchar('"');
    for (i = 0; utf8[i]; ++i) {
        if (utf8[i] == '"' || utf8[i] == '\\')
            putchar('\\');
        if (utf8[i] == '\r')
            fputs("\\r", stdout);
        else if (utf8[i] == '\n')
            fputs("\\n", stdout);
        else
            putchar(utf8[i]);
    }
    putchar('"');
}

int wmain(int argc, wchar_t** argv) {
    static const struct { int id; const char* name; } buttons[] = {
        {IDOK, "Aceptar"}, {IDYES, "Si"}, {IDNO, "No"}, {IDCANCEL, "Cancelar"}};
    wchar_t text[4096] = {0};
    int i, first = 1;
    if (argc < 2)
        return 2;
    wanted = argv[1];
    EnumWindows(Take, 0);
    if (!found)
        return 1;
    /* A message box's text is its static control of id 0xFFFF. */
    GetDlgItemTextW(found, 0xFFFF, text, 4096);
    fputs("{\"Texto\": ", stdout);
    Quoted(text);
    fputs(", \"Botones\": [", stdout);
    for (i = 0; i < 4; ++i) {
        if (!GetDlgItem(found, buttons[i].id))
            continue;
        printf("%s\"%s\"", first ? "" : ", ", buttons[i].name);
        first = 0;
    }
    puts("]}");
    return 0;
}
