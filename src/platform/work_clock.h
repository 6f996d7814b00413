#pragma once
// The time the program's own work has taken, for sharing out a frame's
// time: kept apart because the browser has no clock of a thread's work.

namespace klux {

// Milliseconds the calling thread has worked since some fixed moment: its
// processor time, which the other programs of a busy machine do not add to;
// in the browser, whose program has its one thread, the time passed.
double WorkMillis();

}  // namespace klux
