// SIGINT and SIGTERM turned into one byte on a pipe, and the wait for it on an ordinary thread.
#include "engine/platform/stop_signals.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace clarova::platform {

namespace {

// Read end and write end of the stop pipe; -1 until watch_stop_signals().
int stop_pipe[2] = {-1, -1};

void write_byte(unsigned char byte) {
  const int saved = errno;
  while (write(stop_pipe[1], &byte, 1) < 0 && errno == EINTR) {
  }
  errno = saved;
}

extern "C" void on_stop_signal(int signal) { write_byte(static_cast<unsigned char>(signal)); }

}  // namespace

bool watch_stop_signals() {
  if (stop_pipe[0] < 0 && pipe2(stop_pipe, O_CLOEXEC) != 0) return false;
  struct sigaction action {};
  action.sa_handler = on_stop_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  return sigaction(SIGINT, &action, nullptr) == 0 && sigaction(SIGTERM, &action, nullptr) == 0;
}

int wait_for_stop() {
  unsigned char byte = 0;
  for (;;) {
    const ssize_t n = read(stop_pipe[0], &byte, 1);
    if (n == 1) return byte;
    if (n < 0 && errno == EINTR) continue;
    return 0;  // pipe closed or unusable: treat as a stop
  }
}

void wake_stop_waiter() { write_byte(0); }

}  // namespace clarova::platform
