// File output on Windows: written byte by byte straight to the system, so
// that a failure shows at the write that meets it.
#include "windows_files.h"

#include <string>

#include "cp437.h"

namespace con {
namespace {

// How long a serial or parallel port may take no byte before its write
// fails: a line held by flow control, a printer that is off.
constexpr DWORD WRITE_WAIT_MS = 3000;

// The name as the UTF-16 name Windows takes: the line input takes ASCII
// only, and anything above is taken as the code page 437 character.
std::wstring wide_name(const char* name) {
    std::wstring wide;
    for (const char* p = name; *p != '\0'; ++p)
        wide.push_back(static_cast<wchar_t>(cp437_glyph(static_cast<std::uint8_t>(*p))));
    return wide;
}

// A port's writes time out instead of waiting for ever; other devices
// refuse the call, and keep their own ways.
void limit_write_wait(HANDLE handle) {
    COMMTIMEOUTS timeouts{};
    timeouts.WriteTotalTimeoutConstant = WRITE_WAIT_MS;
    SetCommTimeouts(handle, &timeouts);
}

}  // namespace

WindowsFiles::~WindowsFiles() {
    if (file_.is_open()) file_.close();
}

// Created or emptied; a device takes the name as it stands.
OutputFile* WindowsFiles::open(const char* name) {
    if (file_.is_open() || name[0] == '\0') return nullptr;
    const HANDLE handle = CreateFileW(wide_name(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    file_.take(handle);
    return &file_;
}

void WindowsFiles::File::take(HANDLE handle) {
    handle_ = handle;
    const DWORD type = GetFileType(handle);
    // The console's own write takes only a console: GetConsoleMode would
    // need read access, which CON opened for writing has not.
    DWORD written = 0;
    console_ = type == FILE_TYPE_CHAR && WriteConsoleW(handle, L"", 0, &written, nullptr);
    disk_ = type == FILE_TYPE_DISK;
    if (type == FILE_TYPE_CHAR && !console_) limit_write_wait(handle);
}

bool WindowsFiles::File::put(std::uint8_t byte) {
    DWORD written = 0;
    return WriteFile(handle_, &byte, 1, &written, nullptr) && written == 1;
}

// A file on a disk is flushed first: a disk that fills up only when the
// system writes its cache out reports it here rather than never.
bool WindowsFiles::File::close() {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    bool ok = !disk_ || FlushFileBuffers(handle);
    if (!CloseHandle(handle)) ok = false;
    return ok;
}

}  // namespace con
