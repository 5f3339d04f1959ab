// The runs of the program in the page, one after another.
#include "run_in_browser.h"

#include <emscripten.h>

#include <cstddef>

#include "page.h"
#include "web_backend.h"
#include "web_files.h"

namespace con {

void run_in_browser(void (*program)(), void (*reset)()) {
    web::WebBackend backend;
    web::WebFiles files;
    for (;;) {
        attach(&backend, &files);
        reset();
        program();
        backend.draw();
        detach();
        web::page::show_ended(true);
        backend.wait_for_any_key();
        web::page::show_ended(false);
    }
}

}  // namespace con

// Where the page finds the model: its cells, then the cursor's column and row.
extern "C" EMSCRIPTEN_KEEPALIVE const con::Screen* nuldev_model() { return &con::screen(); }
static_assert(offsetof(con::Screen, x) == sizeof con::Screen::cells && offsetof(con::Screen, y) == offsetof(con::Screen, x) + 4);
