// The start and the end of a run in the console. The program draws in a
// screen buffer of its own, made active for the run, so that the one the
// console had, with what it showed and its cursor, is untouched; only the
// input mode is changed, and put back.
#include "run_on_console.h"

#include <windows.h>

#include <atomic>
#include <cstdio>

#include "console_backend.h"
#include "ending.h"
#include "windows_files.h"

namespace con {
namespace {

using win32::ConsoleBackend;
using win32::Ending;

// What the run changes, as found, for the restore.
struct Saved {
    HANDLE input = INVALID_HANDLE_VALUE;
    HANDLE output = INVALID_HANDLE_VALUE;  // the screen buffer active at start
    DWORD input_mode = 0;
    HANDLE buffer = INVALID_HANDLE_VALUE;  // the program's own, while it runs
    std::atomic<bool> restored{true};
};
Saved saved;

// Puts the console back, once, whichever thread comes first: the buffer the
// console had made active again, then the input mode, with the input the
// program left unread dropped.
void restore_console() {
    if (saved.restored.exchange(true)) return;
    SetConsoleActiveScreenBuffer(saved.output);
    FlushConsoleInputBuffer(saved.input);
    SetConsoleMode(saved.input, saved.input_mode);
}

// The input mode of the run: key events one by one, with no line editing
// and no echo; Ctrl-C a key, as on a terminal in raw mode (Ctrl-Break is
// still a control event); changes of the window's size reported.
constexpr DWORD PROGRAM_INPUT_MODE = ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS;

// A screen buffer as large as the window, so that it shows no scroll bars.
HANDLE make_screen_buffer(HANDLE output) {
    const HANDLE buffer = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                    nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (buffer == INVALID_HANDLE_VALUE) return buffer;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(output, &info)) {
        const COORD window{static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1),
                           static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1)};
        SetConsoleScreenBufferSize(buffer, window);
    }
    SetConsoleMode(buffer, ENABLE_PROCESSED_OUTPUT);
    return buffer;
}

int complain(const char* problem) {
    std::fprintf(stderr, "nuldev: %s\n", problem);
    return 1;
}

}  // namespace

int run_on_console(void (*program)()) {
    saved.input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD output_mode = 0;
    if (!GetConsoleMode(saved.input, &saved.input_mode) ||
        !GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &output_mode))
        return complain("standard input and standard output must be the console");
    // The buffer active now, by a handle of its own: under wine the standard
    // output handle stands for whichever buffer is active.
    saved.output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
    if (saved.output == INVALID_HANDLE_VALUE) return complain("cannot open the console's screen buffer");
    const HANDLE ending = win32::install_ctrl_handler(restore_console);
    saved.buffer = ending == nullptr ? INVALID_HANDLE_VALUE : make_screen_buffer(saved.output);
    if (saved.buffer == INVALID_HANDLE_VALUE) {
        if (ending != nullptr) win32::remove_ctrl_handler();
        CloseHandle(saved.output);
        return complain("cannot set up the console");
    }
    saved.restored = false;
    int status = 0;
    if (!SetConsoleMode(saved.input, PROGRAM_INPUT_MODE) || !SetConsoleActiveScreenBuffer(saved.buffer)) {
        status = complain("cannot set up the console");
    } else {
        ConsoleBackend backend(saved.input, saved.buffer, ending);
        WindowsFiles files;
        attach(&backend, &files);
        try {
            program();
        } catch (const Ending& end) {
            status = end.status;
        }
        detach();
    }
    restore_console();
    win32::remove_ctrl_handler();
    CloseHandle(saved.buffer);
    CloseHandle(saved.output);
    return status;
}

}  // namespace con
