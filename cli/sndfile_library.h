// libsndfile, loaded when a WAV file is first written rather than at every
// start of nuldev: its codec libraries are large, and only the tone needs it.
#pragma once

#include <sndfile.h>

#include <string>

namespace cli {

// The libsndfile functions the tone calls, typed as <sndfile.h> declares them.
struct SndfileLibrary {
    decltype(&sf_open) open;
    decltype(&sf_open_virtual) open_virtual;
    decltype(&sf_write_int) write_int;
    decltype(&sf_close) close;
    decltype(&sf_strerror) strerror;
    decltype(&sf_error_number) error_number;
};

// The library's functions, loaded on the first call and kept to the end;
// nullptr, with message saying why, when the library cannot be loaded.
const SndfileLibrary* sndfile_library(std::string& message);

}  // namespace cli
