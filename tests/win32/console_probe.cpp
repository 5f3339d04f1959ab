// A fixture for the console tests under wine: runs a program in the console
// it has, then says whether the program left the console as it found it —
// the active screen buffer, what it shows, its cursor, the input mode — and
// exits with the program's status.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct State {
    DWORD input_mode = 0;
    CONSOLE_CURSOR_INFO cursor{};
    COORD at{};
    std::vector<CHAR_INFO> cells;
};

State read_state(HANDLE in, HANDLE out) {
    State state;
    GetConsoleMode(in, &state.input_mode);
    GetConsoleCursorInfo(out, &state.cursor);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(out, &info);
    state.at = info.dwCursorPosition;
    const COORD size{info.dwSize.X, 3};
    SMALL_RECT rows{0, 0, static_cast<SHORT>(info.dwSize.X - 1), 2};
    state.cells.resize(static_cast<std::size_t>(size.X) * size.Y);
    ReadConsoleOutputW(out, state.cells.data(), size, COORD{0, 0}, &rows);
    return state;
}

bool same_cells(const State& a, const State& b) {
    if (a.cells.size() != b.cells.size()) return false;
    for (std::size_t i = 0; i < a.cells.size(); ++i)
        if (a.cells[i].Char.UnicodeChar != b.cells[i].Char.UnicodeChar || a.cells[i].Attributes != b.cells[i].Attributes)
            return false;
    return true;
}

// Whether `buffer` is the one the console shows: a mark written through
// CONOUT$, which is always the active buffer, reads back through it.
bool is_active(HANDLE buffer) {
    const HANDLE active = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (active == INVALID_HANDLE_VALUE) return false;
    const COORD cell{0, 2};
    WCHAR old = 0, mark = L'#', seen = 0;
    DWORD n = 0;
    ReadConsoleOutputCharacterW(buffer, &old, 1, cell, &n);
    WriteConsoleOutputCharacterW(active, &mark, 1, cell, &n);
    ReadConsoleOutputCharacterW(buffer, &seen, 1, cell, &n);
    WriteConsoleOutputCharacterW(active, &old, 1, cell, &n);
    CloseHandle(active);
    return seen == mark;
}

BOOL WINAPI ignore(DWORD) { return TRUE; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: console_probe program\n");
        return 2;
    }
    // A control event is the program's to end on; the probe stays to report.
    SetConsoleCtrlHandler(ignore, TRUE);
    const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    // A console in a state of its own, for the program to find.
    DWORD n = 0;
    WriteConsoleW(out, L"console probe: before\r\n", 23, &n, nullptr);
    SetConsoleMode(in, ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_EXTENDED_FLAGS);
    const CONSOLE_CURSOR_INFO shape{50, TRUE};
    SetConsoleCursorInfo(out, &shape);
    SetConsoleCursorPosition(out, COORD{5, 1});
    const State before = read_state(in, out);

    std::string command = std::string("\"") + argv[1] + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "console probe: cannot start %s\n", command.c_str());
        return 2;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);

    const State after = read_state(in, out);
    std::string changed;
    if (!is_active(out)) changed += " active-buffer";
    if (after.input_mode != before.input_mode) changed += " input-mode";
    if (after.cursor.dwSize != before.cursor.dwSize || after.cursor.bVisible != before.cursor.bVisible)
        changed += " cursor-shape";
    if (after.at.X != before.at.X || after.at.Y != before.at.Y) changed += " cursor-position";
    if (!same_cells(before, after)) changed += " text";
    char report[200];
    const int length = std::snprintf(report, sizeof report, "\r\nconsole probe: status %lu, %s%s\r\n", status,
                                     changed.empty() ? "console as found" : "changed:", changed.c_str());
    WriteConsoleA(out, report, static_cast<DWORD>(length), &n, nullptr);
    return static_cast<int>(status);
}
