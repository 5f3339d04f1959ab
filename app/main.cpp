// The program's entry point: without arguments, the calculator on the real
// terminal; with any, the command line, which never touches the terminal.
#include "command_line.h"
#include "nuldev.h"
#include "run_on_terminal.h"

int main(int argc, char** argv) {
    if (argc > 1) return cli::run(argc, argv);
    return con::run_on_terminal(nuldev);
}
