// The program's entry point on Windows: without arguments, the calculator in
// the console; with any, the command line, which never touches the console.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "command_line.h"
#include "nuldev.h"
#include "run_on_console.h"

int main(int argc, char** argv) {
    if (argc > 1) {
        // The same bytes as on every other system: no CR put before each LF.
        _setmode(_fileno(stdout), _O_BINARY);
        _setmode(_fileno(stderr), _O_BINARY);
        return cli::run(argc, argv);
    }
    return con::run_on_console(nuldev);
}
