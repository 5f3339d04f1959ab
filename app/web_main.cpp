// The page's entry point: the calculator on the browser's screen, started
// again by any key after each quit.
#include "nuldev.h"
#include "run_in_browser.h"

int main() { con::run_in_browser(nuldev, init_working_values); }
