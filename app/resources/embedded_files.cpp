// A compiled-in page file or icon found by its path and inflated from gzip.
#include "app/resources/embedded_files.hpp"

#include <zlib.h>

namespace clarova::app {

std::optional<std::string> gunzip(std::string_view data) {
  z_stream stream{};
  // 15 is zlib's largest window; adding 16 makes it accept only a gzip header and trailer, not a
  // raw or zlib stream.
  if (inflateInit2(&stream, 15 + 16) != Z_OK) return std::nullopt;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  std::string out;
  char buffer[64 * 1024];
  int rc = Z_OK;
  // Each turn empties the buffer into `out`: 150 KiB of content arrives as 64, 64 and 22.
  // Truncated data ends the loop with Z_BUF_ERROR and no input left.
  while (rc == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    rc = inflate(&stream, Z_NO_FLUSH);
    if (rc == Z_OK || rc == Z_STREAM_END) out.append(buffer, sizeof buffer - stream.avail_out);
    if (rc == Z_BUF_ERROR && stream.avail_in > 0) rc = Z_OK;  // output was full: go on
  }
  inflateEnd(&stream);
  // Only a complete stream counts, so a partial `out` is never returned.
  if (rc != Z_STREAM_END) return std::nullopt;
  return out;
}

std::optional<ServedFile> find_embedded(const EmbeddedFileTable& table, std::string_view path) {
  // Cut before the test for "/", so "/?x=1" also becomes "/index.html".
  const auto cut = path.find_first_of("?#");
  if (cut != std::string_view::npos) path = path.substr(0, cut);
  if (path.empty() || path == "/") path = "/index.html";
  for (std::size_t i = 0; i < table.count; ++i) {
    const EmbeddedFile& file = table.files[i];
    // The comparison is exact, case included, and the first match decides.
    if (file.path != path) continue;
    auto body = gunzip(file.gzip);
    if (!body) return std::nullopt;
    return ServedFile{std::move(*body), std::string(file.mime)};
  }
  return std::nullopt;
}

}  // namespace clarova::app
