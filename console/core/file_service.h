// The files the console writes a screen capture to, as an interface of their
// own: a back end's run hands the console a service together with the back
// end, and the core reaches files only through it.
#pragma once

#include <cstdint>

namespace con {

// One open file or device the console writes a capture to.
class OutputFile {
public:
    virtual ~OutputFile() = default;
    // Writes one byte; false when it cannot be written.
    virtual bool put(std::uint8_t byte) = 0;
    // Writes out what is held and releases the file; false when that fails.
    // The file is not used again either way.
    virtual bool close() = 0;
    // Whether what was written shows on the screen the back end draws (a
    // capture to the terminal itself).
    virtual bool shows_on_screen() const = 0;
};

// Opens the files the console writes.
class FileService {
public:
    virtual ~FileService() = default;
    // Opens `name` for writing a capture; null when it cannot be used. The
    // file stays the service's, valid until its close.
    virtual OutputFile* open(const char* name) = 0;
};

}  // namespace con
