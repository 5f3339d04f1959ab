// Captures as downloads.
#include "web_files.h"

#include "page.h"

namespace con::web {

std::string download_name(const std::string& typed) {
    const std::size_t separator = typed.find_last_of("/\\:");
    // A name ending in a separator comes out empty: in "caps/" it stands at 4, and substr(5), at
    // the very end, is still valid.
    std::string name = separator == std::string::npos ? typed : typed.substr(separator + 1);
    if (name == "." || name == "..") name.clear();
    return name;
}

OutputFile* WebFiles::open(const char* name) {
    if (download_.open) return nullptr;
    std::string usable = download_name(name);
    if (usable.empty()) return nullptr;
    download_.open = true;
    download_.name = std::move(usable);
    download_.bytes.clear();
    // The one member object, still owned here: the next capture after close() reuses it.
    return &download_;
}

bool WebFiles::Download::put(std::uint8_t byte) {
    bytes.push_back(static_cast<char>(byte));
    return true;
}

bool WebFiles::Download::close() {
    open = false;
    // The length goes with the pointer, so a zero byte in the capture does not end it.
    page::download(name.c_str(), reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    bytes.clear();
    return true;
}

}  // namespace con::web
