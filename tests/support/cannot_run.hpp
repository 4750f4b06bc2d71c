// A test that cannot run here — no second file system at /dev/shm, no way to protect a
// folder — is skipped with its reason on a developer's machine. When the environment
// variable CI is set it fails instead, so that a run which tested nothing never passes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

namespace clarova::testing {

inline bool under_ci() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && *ci != '\0';
}

}  // namespace clarova::testing

#define CLAROVA_CANNOT_RUN(reason)                                                       \
  do {                                                                                   \
    if (::clarova::testing::under_ci()) {                                                \
      FAIL() << (reason) << " — CI is set, so this test fails instead of being skipped"; \
    } else {                                                                             \
      GTEST_SKIP() << (reason);                                                          \
    }                                                                                    \
  } while (0)
