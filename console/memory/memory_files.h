// A file service in memory, for the in-memory back end: captures are kept by
// name and never reach the disk.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "file_service.h"

namespace con {

// Keeps each capture under its name, or fails it as the kind of its name says.
class MemoryFiles : public FileService {
public:
    // What a name opens: a file kept here, a device that takes no byte (as
    // a full disk), a device that takes every byte and keeps none, or
    // nothing (the name cannot be used).
    enum class Kind { file, full_device, null_device, unusable };
    // Says what each name opens; without it every name is a file.
    std::function<Kind(const std::string& name)> kind_of;

    // The bytes of each file by name, as its last capture closed whole left
    // them; a failed one leaves the file as it was.
    std::map<std::string, std::string> files;

    // One file at a time: null while one is open.
    OutputFile* open(const char* name) override;

private:
    class File : public OutputFile {
    public:
        explicit File(MemoryFiles& owner) : owner_(owner) {}
        bool put(std::uint8_t byte) override;
        bool close() override;
        bool shows_on_screen() const override { return false; }

        bool open = false;
        Kind kind = Kind::file;
        std::string name;
        std::string bytes;
        bool failed = false;

    private:
        MemoryFiles& owner_;
    };

    File file_{*this};  // the only file ever open
};

}  // namespace con
