// The keyboard: a queue of key bytes filled from the back end.
#include "internal.h"

namespace con {
namespace {

// Key bytes taken from the back end and not yet read, oldest first.
constexpr int QUEUE_SIZE = 256;
std::uint8_t queue[QUEUE_SIZE];
int head = 0;  // index of the oldest byte
int count = 0;

// Moves what the back end has (waiting up to timeout_ms) into the queue.
void fill(int timeout_ms) {
    std::uint8_t bytes[QUEUE_SIZE];
    const int room = QUEUE_SIZE - count;
    if (room < 2) return;
    const int n = detail::backend().read_keys(bytes, room, timeout_ms);
    for (int i = 0; i < n; ++i) queue[(head + count++) % QUEUE_SIZE] = bytes[i];
}

}  // namespace

namespace detail {
void reset_keyboard() {
    head = 0;
    count = 0;
}
}  // namespace detail

int kbhit() {
    if (count == 0) fill(0);
    return count > 0;
}

int getch() {
    while (count == 0) fill(-1);
    const int c = queue[head];
    head = (head + 1) % QUEUE_SIZE;
    --count;
    return c;
}

int getche() {
    const int c = getch();
    detail::direct_put(static_cast<unsigned char>(c));
    return c;
}

}  // namespace con
