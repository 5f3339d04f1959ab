// The invariants of the running program, checked at every wait for a key:
// working values in their ranges, no "nan" or "inf" on the screen, the main
// frame's fixed text intact outside its fields and nothing of a wider value
// left beside one, every field and the null table showing what the working
// values say (the deviation shown is the deviation held), the help viewer
// showing a whole page, and every screen capture complete or reported. A broken invariant prints what is wrong with
// the screen and aborts, which the fuzzer reports as a crash.
#pragma once

#include <string>

#include "backend.h"
#include "memory_files.h"
#include "nuldev.h"

namespace fuzz {

// A field of the main frame: columns x to x + width - 1 of row y.
using Field = layout::Field;

// What the program waits for, as the screen shows it.
enum class Wait { select, quit, entry, name, help };

class ScreenChecks {
public:
    // files: where Save Scrn writes its captures.
    explicit ScreenChecks(con::MemoryFiles& files);

    // Checks everything that must hold at this wait and says where it is.
    Wait at_wait();
    // A Save Scrn may run before the next select prompt; full_device says
    // that its name may be the device that refuses every write.
    void expect_capture(bool full_device);
    // Checks the screen a confirmed quit leaves, and removes any capture.
    void after_quit();

private:
    Wait check_all();
    Wait classify() const;
    void check_select();
    void check_help() const;
    void check_unchanged() const;
    void start();
    void check_table();
    void check_mult_field();
    void check_deviation_field();
    void check_frequency_fields();
    void check_frequency_field(const Field& f, double value, int overrun_end);
    void check_captures();
    void check_fixed_text() const;
    void show_error_at(int x, int y);

    con::MemoryFiles& files_;
    char expected_[24][80];    // fixed text, with what legal overruns left on it
    con::Cell last_[24][80];   // rows 1 to 24 at the last select prompt
    bool started_ = false;     // the first select prompt has been checked
    bool mult_shown_ = false;  // the mult field has been written
    bool dev_shown_ = false;   // the deviation field has been written
    bool capture_expected_ = false;
    bool full_device_ = false;

    // What the last whole check of a select prompt or a help page found
    // holding: the same screen with the same working values holds still.
    struct Checked {
        con::Screen screen;
        double dev, mod, carrier, osc_frq;
        int mult, frq;
        bool operator==(const Checked&) const;
    };
    static Checked now();
    Checked checked_{};
    Wait checked_wait_ = Wait::select;
    bool checked_valid_ = false;
};

// Prints what is wrong, the screen and the working values, and aborts.
[[noreturn]] void fail(const std::string& what);

}  // namespace fuzz
