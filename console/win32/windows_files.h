// The file service on Windows' files and devices: CON, PRN, NUL, COM1 to
// COM9 and LPT1 to LPT9 are the devices they have always been.
#pragma once

#include <windows.h>

#include "file_service.h"

namespace con {

class WindowsFiles : public FileService {
public:
    WindowsFiles() = default;
    // A file still open is closed.
    ~WindowsFiles() override;
    WindowsFiles(const WindowsFiles&) = delete;
    WindowsFiles& operator=(const WindowsFiles&) = delete;

    // One file at a time: null while one is open. The name is the code page
    // 437 text typed.
    OutputFile* open(const char* name) override;

private:
    class File : public OutputFile {
    public:
        bool put(std::uint8_t byte) override;
        bool close() override;
        bool shows_on_screen() const override { return console_; }

        // Takes the open handle.
        void take(HANDLE handle);
        bool is_open() const { return handle_ != INVALID_HANDLE_VALUE; }

    private:
        HANDLE handle_ = INVALID_HANDLE_VALUE;
        bool console_ = false;  // the console itself (CON): the capture is written over the screen
        bool disk_ = false;     // a file on a disk, flushed at the close
    };

    File file_;  // the only file ever open
};

}  // namespace con
