// The video services of interrupt 0x10 that the program uses.
#include "internal.h"

namespace con {

namespace {

// AX as the services leave it: the callers write and read the byte
// registers, so AX is read through them as well.
int ax(const REGS& regs) { return regs.h.ah << 8 | regs.h.al; }

}  // namespace

int int86(int intno, const REGS* in, REGS* out) {
    Screen& s = screen();
    *out = *in;
    if (intno != 0x10) return ax(*out);
    switch (out->h.ah) {
        case 0x01:  // set cursor shape
            s.cursor_start = in->h.ch;
            s.cursor_end = in->h.cl;
            break;
        case 0x03:  // read cursor position and shape
            out->h.ch = s.cursor_start;
            out->h.cl = s.cursor_end;
            out->h.dh = static_cast<std::uint8_t>(s.y - 1);
            out->h.dl = static_cast<std::uint8_t>(s.x - 1);
            break;
        case 0x08: {  // read character and attribute at the cursor
            const Cell& cell = s.cells[s.y - 1][s.x - 1];
            out->h.al = cell.ch;
            out->h.ah = cell.attr;
            break;
        }
        default:
            break;
    }
    return ax(*out);
}

}  // namespace con
