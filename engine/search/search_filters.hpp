// The tests the search applies to each item: name normalisation and word matching, the
// extension filter, the excluded-folder pruning (hidden names are paths::is_hidden_name),
// and the size and date bounds. Pure functions of their arguments (nothing here touches
// the disk); a WordMatcher keeps scratch buffers and belongs to one search.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/walk.hpp"
#include "engine/search/search.hpp"

namespace clarova::search_filters {

// The form in which names and query text are compared: "_", "-", "'" and "’" become
// "-", then the text is brought to NFC and lower-cased code point by code point
// (accents stay: "été" is not "ete").
std::string normalize_name(std::string_view text);

// The words of the query text: the normalised text split at Unicode white space.
std::vector<std::string> query_words(std::string_view text);

// The extension list of a query: each entry trimmed of white space, stripped of its
// leading dots and lower-cased; entries left empty are dropped.
std::vector<std::string> query_extensions(const std::vector<std::string>& extensions);

// A file name has an extension in the list, compared either whole ("tar.gz") or by
// its last part ("gz"). A name without an extension matches nothing.
bool extension_matches(std::string_view file_name, const std::vector<std::string>& extensions);

// Tells whether every word occurs in a normalised name. A name that cannot hold a word
// is rejected from a cheap ASCII sketch of it, without the full Unicode normalisation:
// the sketch folds ASCII and the few other characters whose normalised form holds
// ASCII, so every ASCII stretch of a word found in the normalised name is found in it.
class WordMatcher {
 public:
  explicit WordMatcher(std::vector<std::string> words);

  bool empty() const { return words_.empty(); }
  // Every word occurs in normalize_name(name).
  bool matches(std::string_view name);

 private:
  std::vector<std::string> words_;
  std::vector<std::vector<std::string>> ascii_runs_;  // per word, its maximal ASCII stretches
  bool any_non_ascii_word_ = false;
  std::string sketch_;    // scratch: the sketch of the current name
  std::string replaced_;  // scratch: the current name with the dash characters replaced
};

// The walk never enters a folder with one of the always excluded names, at any depth,
// nor one with a system folder name directly under the file-system root.
bool is_excluded_directory(std::string_view name, std::string_view path);

// The walk neither reports nor enters this item: a link, a hidden item (unless
// `include_hidden`), or an excluded folder. Shared by every walk over a person's folders.
bool pruned_from_walk(const platform::WalkEntry& entry, bool include_hidden);

// `path` names an item directly under "/": its parent has no parent.
bool is_directly_under_filesystem_root(std::string_view path);

// Size and modification time lie within the query's inclusive bounds.
bool within_bounds(const SearchQuery& query, std::uint64_t size, std::int64_t modified_ms);

}  // namespace clarova::search_filters
