// The file service on the system's files and devices, for the back ends that
// run on a POSIX system.
#pragma once

#include <functional>

#include "file_service.h"

namespace con {

// Waits up to timeout_ms for the descriptor fd to take more bytes, serving
// meanwhile what the back end serves; it may return early. False when it
// cannot wait at all.
using WriteWait = std::function<bool(int fd, int timeout_ms)>;

// A plain poll() on fd, for a back end that serves nothing while it waits.
bool poll_to_write(int fd, int timeout_ms);

class PosixFiles : public FileService {
public:
    explicit PosixFiles(WriteWait wait = poll_to_write);
    // A file still open is closed.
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

        // Takes the open descriptor fd.
        void take(int fd);
        bool is_open() const { return fd_ >= 0; }

    private:
        const WriteWait& wait_;
        int fd_ = -1;
        bool terminal_ = false;  // a terminal device: the capture is written over the screen
    };

    WriteWait wait_;
    File file_{wait_};  // the only file ever open
};

}  // namespace con
