// The served page's address carrying a folder: every byte of the folder survives the
// address's standard decoding, and the characters that would end the fragment's value or
// start another ("&", "#", "+", "=", "%", a blank) are encoded.
#include <gtest/gtest.h>

#include "app/served/folder_address.hpp"

namespace clarova::app::testing {
namespace {

TEST(FolderAddress, EncodesEveryByteButTheUnreservedOnesAndTheSlash) {
  const std::string base = "http://127.0.0.1:8080/#token=ab";
  struct Case {
    std::string folder;
    std::string expected;
  };
  const Case cases[] = {
      {"/home/ana/Bureau", base + "&dossier=/home/ana/Bureau"},
      {"/home/ana/Mes dossiers", base + "&dossier=/home/ana/Mes%20dossiers"},
      {"/tmp/a&dossier=/etc#x+y=z%41", base + "&dossier=/tmp/a%26dossier%3D/etc%23x%2By%3Dz%2541"},
      {"/tmp/été", base + "&dossier=/tmp/%C3%A9t%C3%A9"},
      {"/tmp/\xff\x01~._-", base + "&dossier=/tmp/%FF%01~._-"},
  };
  for (const Case& c : cases) EXPECT_EQ(address_opening(base, c.folder), c.expected) << c.folder;
}

}  // namespace
}  // namespace clarova::app::testing
