#include "engine/platform/stop_signals.hpp"

#include <pthread.h>
#include <signal.h>

namespace clarova::platform {

namespace {

sigset_t stop_set() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

}  // namespace

void block_stop_signals() {
  const sigset_t set = stop_set();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

int wait_for_stop() {
  const sigset_t set = stop_set();
  int signal = 0;
  while (sigwait(&set, &signal) != 0) {
  }
  return signal;
}

void wake(std::thread& waiter) {
  // The signal is blocked in every thread, so it stays pending for the waiter and its
  // sigwait takes it, even when the waiter has not reached sigwait yet.
  pthread_kill(waiter.native_handle(), SIGTERM);
}

}  // namespace clarova::platform
