// Test support: the random source of a crash test. A new seed each run, unless
// CLAROVA_CRASH_SEED gives one to replay; the seed is printed and recorded with the test's
// result, so that a failing run can be replayed exactly.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

namespace clarova::testing {

class CrashSeed {
 public:
  // `label` names the test family in the printed line; `note` is added to it.
  CrashSeed(const std::string& label, const std::string& note) {
    if (const char* given = std::getenv("CLAROVA_CRASH_SEED")) {
      seed_ = std::strtoull(given, nullptr, 10);
    } else {
      seed_ = std::random_device{}();
    }
    rng_.seed(seed_);
    std::cout << "[" << label << "] seed " << seed_ << " (replay with CLAROVA_CRASH_SEED=" << seed_ << ")" << note
              << std::endl;
    ::testing::Test::RecordProperty("seed", std::to_string(seed_));
  }

  std::uint64_t seed() const { return seed_; }
  std::mt19937_64& rng() { return rng_; }
  std::uint64_t uniform(std::uint64_t low, std::uint64_t high) {
    return std::uniform_int_distribution<std::uint64_t>(low, high)(rng_);
  }

 private:
  std::uint64_t seed_ = 0;
  std::mt19937_64 rng_;
};

}  // namespace clarova::testing
