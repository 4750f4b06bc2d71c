// The SHA-256 digest against the standard's test vectors: in one call, fed in pieces of
// every size that crosses the 64-byte blocks, and one object reused for digest after
// digest, an unfinished one forgotten by start().
#include "engine/duplicates/sha256.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace clarova {
namespace {

std::span<const std::byte> bytes_of(std::string_view text) { return std::as_bytes(std::span(text)); }

struct Vector {
  std::string message;
  std::string digest;
};

std::vector<Vector> vectors() {
  return {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1'000'000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
}

TEST(Sha256Test, OneCallGivesTheStandardDigests) {
  for (const auto& [message, digest] : vectors()) {
    EXPECT_EQ(sha256_hex(bytes_of(message)), digest) << message.size() << " bytes";
  }
}

TEST(Sha256Test, PiecesOfAnySizeGiveTheSameDigestAsOneCall) {
  Sha256 hash;
  for (const auto& [message, digest] : vectors()) {
    for (std::size_t piece : {1, 7, 63, 64, 65, 4096}) {
      ASSERT_TRUE(hash.start());
      const std::string_view rest(message);
      for (std::size_t at = 0; at < rest.size(); at += piece) {
        ASSERT_TRUE(hash.add(bytes_of(rest.substr(at, piece))));
      }
      EXPECT_EQ(hash.finish_hex(), digest) << message.size() << " bytes in pieces of " << piece;
    }
  }
}

TEST(Sha256Test, StartForgetsAnUnfinishedDigest) {
  Sha256 hash;
  ASSERT_TRUE(hash.start());
  ASSERT_TRUE(hash.add(bytes_of("not part of it")));
  ASSERT_TRUE(hash.start());
  ASSERT_TRUE(hash.add(bytes_of("abc")));
  const auto digest = hash.finish();
  ASSERT_TRUE(digest.has_value());
  EXPECT_EQ(to_hex(*digest), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace clarova
