// The console back end's waits: for input events, for a pause's end, and
// for a control event, which ends the run from any of them.
#include "console_backend.h"

#include <chrono>

#include "ending.h"
#include "pc_keys.h"

namespace con::win32 {
namespace {

using Clock = std::chrono::steady_clock;

// The wait timeout until `end`, in whole milliseconds rounded up.
DWORD timeout_until(Clock::time_point end) {
    const Clock::duration left = end - Clock::now();
    if (left <= Clock::duration::zero()) return 0;
    return static_cast<DWORD>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

}  // namespace

// Whole keys from the front of the queue, as PC key bytes; an extended
// key's two bytes are never split.
int ConsoleBackend::read_keys(std::uint8_t* out, int room, int timeout_ms) {
    const bool blocking = timeout_ms != 0;
    if (blocking) draw();
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeout_ms > 0 ? timeout_ms : 0);
    if (!blocking) wait_once(0, false);
    while (keys_.empty() && blocking) {
        const DWORD timeout = timeout_ms < 0 ? INFINITE : timeout_until(end);
        if (!wait_once(timeout, true) && timeout != INFINITE && Clock::now() >= end) break;
    }
    return move_keys(keys_, out, room);
}

// Keys typed meanwhile are read into the queue, for the next read; a change
// of the window's size is drawn at once.
void ConsoleBackend::pause(unsigned ms) {
    draw();
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) wait_once(timeout_until(end), true);
}

// Waits up to timeout_ms for input events or a control event, and takes
// what came; false when nothing did.
bool ConsoleBackend::wait_once(DWORD timeout_ms, bool drawing) {
    const HANDLE handles[2] = {ending_, input_};
    const DWORD woken = WaitForMultipleObjects(2, handles, FALSE, timeout_ms);
    check_ending();
    if (woken == WAIT_OBJECT_0 + 1) {
        read_events(drawing);
        return true;
    }
    if (woken == WAIT_FAILED) throw Ending{HANGUP_STATUS};
    return false;
}

// Reads the input events waiting, without blocking: key events become keys
// (repeated as often as the key repeated), a new window size is measured.
void ConsoleBackend::read_events(bool drawing) {
    DWORD waiting = 0;
    if (!GetNumberOfConsoleInputEvents(input_, &waiting)) throw Ending{HANGUP_STATUS};
    while (waiting > 0) {
        INPUT_RECORD records[64];
        DWORD got = 0;
        if (!ReadConsoleInputW(input_, records, waiting < 64 ? waiting : 64, &got)) throw Ending{HANGUP_STATUS};
        waiting -= got < waiting ? got : waiting;
        for (DWORD i = 0; i < got; ++i) {
            if (records[i].EventType == WINDOW_BUFFER_SIZE_EVENT) {
                display_.fit_to_window();
                if (drawing) draw();
            }
            if (records[i].EventType != KEY_EVENT) continue;
            const KEY_EVENT_RECORD& event = records[i].Event.KeyEvent;
            if (const auto key = pc_key(event))
                for (WORD r = 0; r < (event.wRepeatCount > 0 ? event.wRepeatCount : 1); ++r) keys_.push_back(*key);
        }
        if (got == 0) break;
    }
}

}  // namespace con::win32
