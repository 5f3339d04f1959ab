// libsndfile opened with dlopen, its functions found with dlsym.
#include "sndfile_library.h"

#include <dlfcn.h>

namespace cli {
namespace {

#ifdef __APPLE__
constexpr const char* LIBRARY = "libsndfile.1.dylib";
#else
constexpr const char* LIBRARY = "libsndfile.so.1";
#endif

struct Loaded {
    SndfileLibrary functions{};
    std::string error;  // empty when every function was found
};

// The dynamic loader's last error, or a stand-in when it has none.
std::string loader_error() {
    const char* error = dlerror();
    return error ? error : "unknown error";
}

// Sets function to the symbol name in handle; false, with error set, when
// the library has no such symbol.
template <class Function>
bool find(void* handle, const char* name, Function& function, std::string& error) {
    // POSIX guarantees a function's address survives the trip through void*.
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (!function) error = std::string("cannot load ") + LIBRARY + ": " + loader_error();
    return function != nullptr;
}

// Opens the library and finds every function, or says why it cannot.
Loaded load() {
    Loaded loaded;
    void* handle = dlopen(LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        loaded.error = std::string("cannot load ") + LIBRARY + ": " + loader_error();
        return loaded;
    }
    SndfileLibrary& f = loaded.functions;
    std::string& e = loaded.error;
    if (find(handle, "sf_open", f.open, e) && find(handle, "sf_open_virtual", f.open_virtual, e) &&
        find(handle, "sf_write_int", f.write_int, e) && find(handle, "sf_close", f.close, e) &&
        find(handle, "sf_strerror", f.strerror, e) && find(handle, "sf_error_number", f.error_number, e))
        return loaded;
    dlclose(handle);
    return loaded;
}

}  // namespace

const SndfileLibrary* sndfile_library(std::string& message) {
    static const Loaded loaded = load();
    if (loaded.error.empty()) return &loaded.functions;
    message = loaded.error;
    return nullptr;
}

}  // namespace cli
