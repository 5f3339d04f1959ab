// The file service on Windows' files and devices: CON, PRN, NUL, COM1 to
// COM9 and LPT1 to LPT9 are the devices they have always been.
#pragma once

#include <windows.h>

#include <string>

#include "file_service.h"

namespace con {

// A capture to a file on a disk never destroys what the file held: it is
// written to a new file in the same folder, which takes the old one's place
// only once the whole capture is written and closed. Devices, pipes, and
// files in a folder that takes no new file are written directly.
class WindowsFiles : public FileService {
public:
    WindowsFiles() = default;
    // A capture still open is abandoned: the file it would replace stays.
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

        // Takes the open handle, writing straight to its file.
        void take(HANDLE handle);
        // Takes the open handle of the new file temp, which replaces target
        // at a close after a whole capture.
        void take(HANDLE handle, std::wstring temp, std::wstring target);
        bool is_open() const { return handle_ != INVALID_HANDLE_VALUE; }
        // Closes the file; a new file is removed, leaving the old one.
        void abandon();

    private:
        HANDLE handle_ = INVALID_HANDLE_VALUE;
        bool console_ = false;  // the console itself (CON): the capture is written over the screen
        bool disk_ = false;     // a file on a disk, flushed at the close
        bool failed_ = false;   // a byte could not be written
        std::wstring temp_;     // the new file, when one replaces target_ at the end
        std::wstring target_;
    };

    File file_;  // the only file ever open
};

}  // namespace con
