// SIGINT and SIGTERM as a clean stop request for a program without an event loop (the
// served mode). The handler only writes one byte to a pipe (async-signal-safe, whatever
// thread the kernel picks); wait_for_stop() reads it on an ordinary thread. One pipe per
// process: a signal handler can reach nothing else. Call watch_stop_signals() once,
// before the first wait_for_stop().
#pragma once

namespace clarova::platform {

// Installs the handler for SIGINT and SIGTERM (also when the parent had them ignored);
// false when the pipe or the handler cannot be set up.
bool watch_stop_signals();
// Blocks until SIGINT or SIGTERM arrives or wake_stop_waiter() is called; returns the
// signal number, or 0 for a wake-up.
int wait_for_stop();
// Makes a pending or later wait_for_stop() return 0.
void wake_stop_waiter();

}  // namespace clarova::platform
