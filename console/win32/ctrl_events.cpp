// The control handler runs on a thread of its own. It tells the program's
// thread through an event, which the back end's waits include, then waits
// for the run to put the console back; once the handler returns, a closed
// window's process is ended by the system. A program that does not reach a
// wait in time (a write to a device that hangs) has the console put back by
// the handler itself, and the process ends there.
#include "ending.h"

#include <atomic>

namespace con::win32 {
namespace {

// How long the handler gives the program to unwind; the system allows a
// closing window's handler 5 seconds in all.
constexpr DWORD UNWIND_WAIT_MS = 3000;

HANDLE ending_event = nullptr;    // signalled: a control event has come
HANDLE restored_event = nullptr;  // signalled: the console is as found
std::atomic<int> ending_status{0};
RestoreFunction restore_console = nullptr;

int status_of(DWORD type) {
    return type == CTRL_C_EVENT || type == CTRL_BREAK_EVENT ? INTERRUPT_STATUS : HANGUP_STATUS;
}

BOOL WINAPI on_ctrl(DWORD type) {
    int expected = 0;
    ending_status.compare_exchange_strong(expected, status_of(type));
    SetEvent(ending_event);
    if (WaitForSingleObject(restored_event, UNWIND_WAIT_MS) != WAIT_OBJECT_0) {
        restore_console();
        ExitProcess(static_cast<UINT>(ending_status.load()));
    }
    return TRUE;
}

}  // namespace

HANDLE install_ctrl_handler(RestoreFunction restore) {
    restore_console = restore;
    ending_status = 0;
    ending_event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    restored_event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (ending_event == nullptr || restored_event == nullptr || !SetConsoleCtrlHandler(on_ctrl, TRUE)) return nullptr;
    return ending_event;
}

// The events stay: a handler thread may still be waiting on them.
void remove_ctrl_handler() {
    SetConsoleCtrlHandler(on_ctrl, FALSE);
    SetEvent(restored_event);
}

void check_ending() {
    if (WaitForSingleObject(ending_event, 0) == WAIT_OBJECT_0) throw Ending{ending_status.load()};
}

}  // namespace con::win32
