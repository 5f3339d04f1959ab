// The browser's file service: a capture is kept in memory and offered as a
// download when it is closed, named by the last part of the name typed.
#pragma once

#include <string>

#include "file_service.h"

namespace con::web {

// The name a download gets for a name typed at Save Scrn: its last part
// after any /, \ or the drive's :; empty when that part cannot name a file
// (nothing, "." or "..").
std::string download_name(const std::string& typed);

class WebFiles : public FileService {
public:
    // One capture at a time: null while one is open, or for a name that
    // cannot name a download.
    OutputFile* open(const char* name) override;

private:
    class Download : public OutputFile {
    public:
        bool put(std::uint8_t byte) override;
        // The page takes the bytes at once: nothing is held after this.
        bool close() override;
        bool shows_on_screen() const override { return false; }

        bool open = false;
        std::string name;
        std::string bytes;
    };

    Download download_;
};

}  // namespace con::web
