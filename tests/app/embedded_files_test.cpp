// The page and icons compiled into the program.
#include <gtest/gtest.h>

#include "app/resources/embedded_files.hpp"

namespace clarova::app {
namespace {

// Looks up files embedded as gzip data and checks what comes out: the media type, the decompressed
// body and the refusal of unknown paths. Further tests walk both tables entry by entry and feed
// gunzip damaged input, which has to give an empty result.
TEST(EmbeddedFiles, ServesTheIndexForTheRootAndIgnoresQueries) {
  auto index = find_embedded(page_files, "/");
  ASSERT_TRUE(index);
  EXPECT_EQ(index->mime, "text/html; charset=utf-8");
  EXPECT_NE(index->body.find("<html"), std::string::npos);
  auto same = find_embedded(page_files, "/index.html?x=1#top");
  ASSERT_TRUE(same);
  EXPECT_EQ(same->body, index->body);
  // The path is matched as it stands: the ".." is not resolved to the index.
  EXPECT_FALSE(find_embedded(page_files, "/../index.html"));
  EXPECT_FALSE(find_embedded(page_files, "/absent.js"));
}

TEST(EmbeddedFiles, EveryFileDecompresses) {
  for (const EmbeddedFileTable* table : {&page_files, &icon_files}) {
    ASSERT_GT(table->count, 0u);
    for (std::size_t i = 0; i < table->count; ++i) {
      const auto& file = table->files[i];
      EXPECT_TRUE(file.path.starts_with("/")) << file.path;
      EXPECT_TRUE(gunzip(file.gzip)) << file.path;
    }
  }
  auto icon = find_embedded(icon_files, "/zev-clarova-128.png");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->mime, "image/png");
  // A PNG file begins with one non-text byte followed by the letters PNG, hence the offset of 1.
  EXPECT_EQ(icon->body.substr(1, 3), "PNG");
}

TEST(EmbeddedFiles, DamagedDataIsRefused) {
  EXPECT_FALSE(gunzip("not gzip at all"));
  const auto& file = page_files.files[0];
  // Half a stream starts with a valid header but ends early, so the end of the data has to be
  // checked too.
  EXPECT_FALSE(gunzip(file.gzip.substr(0, file.gzip.size() / 2)));
}

}  // namespace
}  // namespace clarova::app
