// nuldev given arguments: a command-line calculator that prints its answer
// and exits, without a terminal.
#pragma once

namespace cli {

// Runs the command line for main's arguments and gives the exit status: 0
// done, 1 standard output could not be written, 2 bad arguments.
int run(int argc, char** argv);

}  // namespace cli
