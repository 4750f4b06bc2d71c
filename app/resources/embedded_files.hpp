// The page's files and the application icons, compiled into the program gzip-compressed
// (tables generated at build time by tools/embed_files.cpp) and decompressed on request.
// Read-only data: any thread may look files up.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace clarova::app {

struct EmbeddedFile {
  std::string_view path;  // "/index.html", "/assets/index-3f2a.js", ...
  std::string_view gzip;  // the compressed bytes
  std::string_view mime;  // Content-Type, with a charset for text
};

struct EmbeddedFileTable {
  const EmbeddedFile* files;
  std::size_t count;
};

// The page: every file of the built interface.
extern const EmbeddedFileTable page_files;
// The application icons (PNG), by size: "/zev-clarova-32.png", "-128", "-256".
extern const EmbeddedFileTable icon_files;

struct ServedFile {
  std::string body;
  std::string mime;
};

// The file at `path` ("/" means "/index.html"; a query or fragment is ignored), or
// nullopt when the table has no such file or its data cannot be decompressed.
std::optional<ServedFile> find_embedded(const EmbeddedFileTable& table, std::string_view path);

// Decompresses gzip data; nullopt when it is damaged.
std::optional<std::string> gunzip(std::string_view data);

}  // namespace clarova::app
