// SIGINT and SIGTERM as a clean stop request for a program without an event loop (the
// served mode): block() in the main thread before any other thread starts, so that no
// thread gets the signal asynchronously; then one thread calls wait_for_stop(), which
// returns when either signal arrives or when another thread calls wake(that thread).
#pragma once

#include <thread>

namespace clarova::platform {

// Blocks SIGINT and SIGTERM in the calling thread (inherited by threads it starts).
void block_stop_signals();
// Waits for SIGINT or SIGTERM (blocked beforehand); returns the signal number.
int wait_for_stop();
// Makes `waiter`'s wait_for_stop() return, whether it is already waiting or not.
void wake(std::thread& waiter);

}  // namespace clarova::platform
