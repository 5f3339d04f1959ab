// File output on Windows: written byte by byte straight to the system, so
// that a failure shows at the write that meets it.
#include "windows_files.h"

#include <string>
#include <utility>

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

// The folder part of a path, with its separator or drive colon; empty for a
// name in the working folder.
std::wstring folder_of(const std::wstring& path) {
    const std::wstring::size_type end = path.find_last_of(L"\\/:");
    return end == std::wstring::npos ? std::wstring() : path.substr(0, end + 1);
}

// Makes the new file that is to replace `target`, under a name no other
// file has; INVALID_HANDLE_VALUE when the folder takes none.
HANDLE make_new_file(const std::wstring& target, std::wstring& temp) {
    const std::wstring base =
        folder_of(target) + L".nuldev-capture-" + std::to_wstring(GetCurrentProcessId()) + L"-";
    for (unsigned n = 0; n < 100; ++n) {
        temp = base + std::to_wstring(GetTickCount() + n);
        const HANDLE handle = CreateFileW(temp.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) return handle;
        if (GetLastError() != ERROR_FILE_EXISTS) break;
    }
    return INVALID_HANDLE_VALUE;
}

}  // namespace

WindowsFiles::~WindowsFiles() {
    if (file_.is_open()) file_.abandon();
}

// A file that cannot be opened for writing is refused before anything is
// made; a device is written as it stands.
OutputFile* WindowsFiles::open(const char* name) {
    if (file_.is_open() || name[0] == '\0') return nullptr;
    const std::wstring wide = wide_name(name);
    const HANDLE existing = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (existing == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_NOT_FOUND) return nullptr;
    if (existing != INVALID_HANDLE_VALUE && GetFileType(existing) != FILE_TYPE_DISK) {
        file_.take(existing);
        return &file_;
    }
    if (existing != INVALID_HANDLE_VALUE) CloseHandle(existing);
    std::wstring temp;
    const HANDLE fresh = make_new_file(wide, temp);
    if (fresh != INVALID_HANDLE_VALUE) {
        file_.take(fresh, std::move(temp), wide);
        return &file_;
    }
    const HANDLE handle = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    file_.take(handle);
    return &file_;
}

void WindowsFiles::File::take(HANDLE handle, std::wstring temp, std::wstring target) {
    take(handle);
    temp_ = std::move(temp);
    target_ = std::move(target);
}

void WindowsFiles::File::take(HANDLE handle) {
    handle_ = handle;
    failed_ = false;
    temp_.clear();
    target_.clear();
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
    if (WriteFile(handle_, &byte, 1, &written, nullptr) && written == 1) return true;
    failed_ = true;
    return false;
}

// A file on a disk is flushed first: a disk that fills up only when the
// system writes its cache out reports it here rather than never. A new file
// then takes the old one's place, or is removed when anything failed.
bool WindowsFiles::File::close() {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    bool ok = !failed_ && (!disk_ || FlushFileBuffers(handle));
    if (!CloseHandle(handle)) ok = false;
    if (temp_.empty()) return ok;
    if (ok && !MoveFileExW(temp_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        ok = false;
    if (!ok) DeleteFileW(temp_.c_str());
    return ok;
}

void WindowsFiles::File::abandon() {
    CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    if (!temp_.empty()) DeleteFileW(temp_.c_str());
}

}  // namespace con
