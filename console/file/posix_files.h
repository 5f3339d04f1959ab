// The file service on the system's files and devices, for the back ends that
// run on a POSIX system.
#pragma once

#include <functional>
#include <string>

#include "file_service.h"

namespace con {

// Waits up to timeout_ms for the descriptor fd to take more bytes, serving
// meanwhile what the back end serves; it may return early. False when it
// cannot wait at all.
using WriteWait = std::function<bool(int fd, int timeout_ms)>;

// A plain poll() on fd, for a back end that serves nothing while it waits.
bool poll_to_write(int fd, int timeout_ms);

// A capture to a regular file never destroys what the file held: it is
// written to a new file in the same folder, which takes the old one's place
// (and mode) only once the whole capture is written and closed. Through a
// symbolic link, the file replaced is the link's target. Devices and pipes
// are written directly.
class PosixFiles : public FileService {
public:
    explicit PosixFiles(WriteWait wait = poll_to_write);
    // A capture still open is abandoned: the file it would replace stays.
    ~PosixFiles() override;
    PosixFiles(const PosixFiles&) = delete;
    PosixFiles& operator=(const PosixFiles&) = delete;

    // One file at a time: null while one is open.
    OutputFile* open(const char* name) override;

private:
    class File : public OutputFile {
    public:
        explicit File(const WriteWait& wait) : wait_(wait) {}
        bool put(std::uint8_t byte) override;
        bool close() override;
        bool shows_on_screen() const override { return terminal_; }

        // Takes the open descriptor fd, writing straight to its file.
        void take(int fd);
        // Takes the open descriptor of the new file temp, which replaces
        // target at a close after a whole capture.
        void take(int fd, std::string temp, std::string target);
        bool is_open() const { return fd_ >= 0; }
        // Closes the file; a new file is removed, leaving the old one.
        void abandon();

    private:
        const WriteWait& wait_;
        int fd_ = -1;
        bool terminal_ = false;  // a terminal device: the capture is written over the screen
        bool failed_ = false;    // a byte could not be written
        std::string temp_;       // the new file, when one replaces target_ at the end
        std::string target_;
    };

    WriteWait wait_;
    File file_{wait_};  // the only file ever open
};

}  // namespace con
