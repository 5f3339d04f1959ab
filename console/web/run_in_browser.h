// Running a program in the browser page.
#pragma once

namespace con {

// Runs `program` on the page's screen; when it ends the page says so, and
// any key starts it again with `reset` having put its state back to a
// fresh start. Never returns.
[[noreturn]] void run_in_browser(void (*program)(), void (*reset)());

}  // namespace con
