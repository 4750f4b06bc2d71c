// The records of a duplicate search: the candidate files it is given (each a JSON
// triple [path, size, modified_ms] as the analysis knows them) and the report it gives
// back — groups of byte-identical files, the suggested copy to keep in each, and the
// space the other copies take. Plain values; JSON members in the order written here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/error.hpp"
#include "engine/base/json_text.hpp"

namespace clarova {

// A file offered to the search. Size and time are trusted as given: the finder does
// not read the file's metadata again.
struct DuplicateCandidate {
  std::string path;
  std::uint64_t size = 0;
  std::int64_t modified_ms = 0;

  bool operator==(const DuplicateCandidate&) const = default;
};

struct DuplicateFile {
  std::string path;  // as given
  std::string name;  // last component (lossy UTF-8), or the whole path when it has none
  std::uint64_t size = 0;
  std::int64_t modified_ms = 0;
  bool keep_suggested = false;  // true for exactly one file of its group

  bool operator==(const DuplicateFile&) const = default;
};

struct DuplicateGroup {
  std::string hash;  // SHA-256 of the content, 64 lower-case hexadecimal digits
  std::uint64_t size = 0;
  std::vector<DuplicateFile> files;  // at least two, in the order of the candidates
  std::uint64_t reclaimable = 0;     // size × (files − 1)

  bool operator==(const DuplicateGroup&) const = default;
};

struct DuplicateReport {
  std::vector<DuplicateGroup> groups;  // largest reclaimable first
  std::uint64_t files_compared = 0;    // files whose whole content was digested
  std::uint64_t bytes_hashed = 0;      // bytes fed to completed digests, partial and full
  std::uint64_t total_reclaimable = 0;
  bool cancelled = false;  // stopped by the user: groups empty, counters = work done

  bool operator==(const DuplicateReport&) const = default;
};

// The name a file is shown under: the path's last component as text, or the whole
// path as text when it has none ("/").
std::string duplicate_display_name(std::string_view path);

Json to_json(const DuplicateFile& file);
Json to_json(const DuplicateGroup& group);
Json to_json(const DuplicateReport& report);

// An array of candidates, each an array of exactly three values [path (text), size
// (unsigned 64-bit), modified_ms (signed 64-bit)]; `member` names the array in error
// texts, member[index] an element and member[index][k] a value. Read by the record
// readers (engine/records), from a Json document or straight from a parsed text, with the
// same refusals and texts.
Result<std::vector<DuplicateCandidate>> duplicate_candidates_from_json(const Json& value, std::string_view member);
Result<std::vector<DuplicateCandidate>> duplicate_candidates_from_text(const json::TextValue& value,
                                                                       std::string_view member);

}  // namespace clarova
