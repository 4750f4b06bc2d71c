// An incremental SHA-256 digest through the system's cryptography (OpenSSL's EVP
// interface on Linux, BCrypt on Windows), which uses the processor's SHA instructions
// where it has them. One object is reused for many files (start() begins a new digest)
// so that a run allocates its context once. Not shared between threads.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace clarova {

// A digest as its 32 bytes: what a search keeps for each file (the text form is twice as
// long and needs an allocation of its own).
using Sha256Digest = std::array<unsigned char, 32>;

// The digest as 64 lower-case hexadecimal digits.
std::string to_hex(const Sha256Digest& digest);

class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  // Begins a new digest, forgetting any unfinished one. False when the library refuses.
  bool start();
  // Feeds bytes to the digest begun by start(). False when the library refuses.
  bool add(std::span<const std::byte> bytes);
  // The digest of everything added since start(); nullopt when the library refuses.
  std::optional<Sha256Digest> finish();
  // The same as 64 lower-case hexadecimal digits.
  std::optional<std::string> finish_hex();

 private:
  struct Context;
  std::unique_ptr<Context> context_;
};

// The digest of `bytes` in one call (nullopt when the library refuses).
std::optional<std::string> sha256_hex(std::span<const std::byte> bytes);

}  // namespace clarova
