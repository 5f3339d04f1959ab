// The page's side of the calls, in the page's script: Module.page is the
// object the page sets up before the program starts.
#include "page.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, nuldev_paint_cell, (int row, int column, int glyph, int attr), {
    Module.page.paintCell(row, column, glyph, attr);
});
EM_JS(void, nuldev_paint_cursor, (int x, int y, int start, int end), {
    Module.page.paintCursor(x, y, start, end);
});
EM_JS(void, nuldev_ring, (), { Module.page.ring(); });
// `slice` copies the bytes out of the program's memory, so the page's array stays as it is when
// the caller reuses or frees its buffer.
EM_JS(void, nuldev_download, (const char* name, const std::uint8_t* bytes, std::size_t length), {
    Module.page.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + length));
});
EM_JS(void, nuldev_show_ended, (int ended), { Module.page.showEnded(ended !== 0); });
// `set` copies the whole chunk, so `takeChunk` itself has to keep to `room` bytes. An empty chunk
// gives 0, distinct from the -1 for none held. HEAPF64 is indexed in 8-byte doubles, hence the
// shift: address 4096 is element 512.
EM_JS(int, nuldev_take_chunk, (std::uint8_t* out, int room, double* arrived_ms), {
    const chunk = Module.page.takeChunk(room);
    if (chunk === null) return -1;
    HEAPU8.set(chunk.bytes, out);
    HEAPF64[arrived_ms >> 3] = chunk.time;
    return chunk.bytes.length;
});
// The await suspends the program's stack until the page's promise settles, and the browser handles
// its events meanwhile, which lets key bytes arrive during the wait.
EM_ASYNC_JS(void, nuldev_wait_for_bytes, (int timeout_ms, int idle), {
    await Module.page.waitForBytes(timeout_ms, idle !== 0);
});
// clang-format on

namespace con::web::page {

void paint_cell(int row, int column, char32_t glyph, std::uint8_t attr) {
    // Code points end at 0x10FFFF, so the cast to int keeps every one positive.
    nuldev_paint_cell(row, column, static_cast<int>(glyph), attr);
}
void paint_cursor(int x, int y, int start, int end) { nuldev_paint_cursor(x, y, start, end); }
void ring() { nuldev_ring(); }
void download(const char* name, const std::uint8_t* bytes, std::size_t length) {
    nuldev_download(name, bytes, length);
}
void show_ended(bool ended) { nuldev_show_ended(ended ? 1 : 0); }
int take_chunk(std::uint8_t* out, int room, double* arrived_ms) { return nuldev_take_chunk(out, room, arrived_ms); }
void wait_for_bytes(int timeout_ms, bool idle) { nuldev_wait_for_bytes(timeout_ms, idle ? 1 : 0); }

}  // namespace con::web::page
