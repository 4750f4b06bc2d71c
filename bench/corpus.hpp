// Generators of realistic folders for the benchmarks: a flat "messy Desktop" of mixed
// items and a deep tree for the search. Deterministic for a given seed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace clarova::bench {

// Fills `folder` (created if needed) with `items` entries directly inside it: files of
// many extensions and sizes (names with accents, typographic apostrophes, keywords
// that rules match), empty and non-empty sub-folders, symbolic links and dotfiles.
// With `empty_files`, the same items with every file empty: quick to make by the hundred
// thousand, for the benchmarks that read only names and metadata.
void make_flat_corpus(const std::string& folder, std::size_t items, std::uint32_t seed = 42, bool empty_files = false);

// Fills `root` with a tree of about `entries` files and folders, some of them inside
// ".git" and "node_modules" folders that a search prunes.
void make_tree_corpus(const std::string& root, std::size_t entries, std::uint32_t seed = 7);

// A fresh temporary folder (under /tmp) that the caller removes with remove_tree.
std::string make_temp_folder(const std::string& prefix);
void remove_tree(const std::string& path);

// Peak resident set size of this process, in kB (VmHWM).
std::size_t peak_rss_kb();

}  // namespace clarova::bench
