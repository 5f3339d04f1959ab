// The browser's file service: a capture is kept in memory and offered as a
// download when it is closed, named by the last part of the name typed.
#pragma once

#include <cstdint>
#include <string>

namespace con::web {

// The name a download gets for a name typed at Save Scrn: its last part
// after any /, \ or the drive's :; empty when that part cannot name a file
// (nothing, "." or "..").
std::string download_name(const std::string& typed);

class WebFiles {
public:
    class File {
    public:
        bool put(std::uint8_t byte);
        bool close();
        bool shows_on_screen() const { return false; }

    private:
        friend class WebFiles;
        bool open_ = false;
        std::string name_;
        std::string bytes_;
    };

    // One capture at a time: null while one is open, or for a name that
    // cannot name a download.
    File* open(const char* name);

private:
    File file_;
};

}  // namespace con::web
