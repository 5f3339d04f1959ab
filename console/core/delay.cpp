// The pause: time passes with the screen shown, and keys typed meanwhile wait.
#include "internal.h"

namespace con {

void delay(unsigned ms) { detail::backend().pause(ms); }

}  // namespace con
