// Captures as downloads.
#include "web_files.h"

#include "page.h"

namespace con::web {

std::string download_name(const std::string& typed) {
    const std::size_t slash = typed.find_last_of("/\\:");
    std::string name = slash == std::string::npos ? typed : typed.substr(slash + 1);
    if (name == "." || name == "..") name.clear();
    return name;
}

WebFiles::File* WebFiles::open(const char* name) {
    if (file_.open_) return nullptr;
    std::string usable = download_name(name);
    if (usable.empty()) return nullptr;
    file_.open_ = true;
    file_.name_ = std::move(usable);
    file_.bytes_.clear();
    return &file_;
}

bool WebFiles::File::put(std::uint8_t byte) {
    bytes_.push_back(static_cast<char>(byte));
    return true;
}

// The page takes the bytes at once: nothing is held after this.
bool WebFiles::File::close() {
    open_ = false;
    page::download(name_.c_str(), reinterpret_cast<const std::uint8_t*>(bytes_.data()), bytes_.size());
    bytes_.clear();
    return true;
}

}  // namespace con::web
