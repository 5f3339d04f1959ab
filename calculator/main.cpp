// The program's entry point: the calculator on the real terminal.
#include "nuldev.h"
#include "run_on_terminal.h"

int main() { return con::run_on_terminal(nuldev); }
