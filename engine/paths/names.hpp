// File-name components: cleaning any text into a usable name, splitting a name into stem
// and extension, finding a free numbered name in a folder, and judging a name typed by
// the user. Names are byte strings (UTF-8 when they come from text). The character rules
// are those of Windows names, kept on Linux so that a tidied folder stays portable.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/error.hpp"

namespace clarova::paths {

// The name to use when cleaning leaves nothing.
inline constexpr std::string_view kNoName = "sans-nom";

// True for the 22 Windows device names ("CON", "PRN", "AUX", "NUL", "COM1".."COM9",
// "LPT1".."LPT9"); `upper` must already be upper-cased.
bool is_reserved_device_name(std::string_view upper);

// A valid name from any text: forbidden and control characters become "_", trailing
// spaces and dots go, a device-name stem gets a leading "_", and nothing becomes
// "sans-nom". Never fails.
std::string sanitize_name(std::string_view text);

// (stem, extension). The extension keeps its leading dot and the name's case; the
// multi-part ".tar.gz", ".tar.bz2", ".tar.xz" and ".tar.zst" are recognised in any case.
// A name without a dot, or whose only dot is its first character, has no extension.
std::pair<std::string, std::string> split_extension(std::string_view name);

// A hidden item by its name: one that starts with ".". There is no hidden attribute here,
// so the name decides for the scan and the search alike.
bool is_hidden_name(std::string_view name);

// A name that says its file is still being downloaded: it ends, in any letter case, with
// ".part", ".crdownload", ".download", ".partial", ".opdownload", or the ".!qB" / ".!ut"
// of torrent clients, after at least one character ("x.part", not ".part" alone nor
// "rapport.partiel.pdf").
bool is_download_in_progress_name(std::string_view name);

// The longest name, in bytes, that every file system the program meets accepts: 255
// bytes where the limit counts bytes, and no more than 255 UTF-16 units where it counts
// those (a UTF-8 byte count is never below the UTF-16 count).
inline constexpr std::size_t kLongestName = 255;

// The numbered variant of a name: "{stem} ({n}){extension}", as in "photo (2).jpg". When
// that would be longer than kLongestName, the stem is shortened at a character boundary
// (and, failing that, the extension from its end) so that the numbered name can exist.
std::string numbered_name(std::string_view stem, int n, std::string_view extension);

// The highest number a numbered name carries: "stem (9999).ext".
inline constexpr int kLastNumber = 9999;

// Whether a name is already taken where an item is to go: by something on disk, by an
// earlier item of the same plan, or both, as the caller decides.
using NameTaken = std::function<bool(std::string_view name)>;

// Where the number goes: before the extension ("photo (2).jpg", "archive (2).tar.gz"),
// or after the whole name, as for a folder, whose dots are part of its name
// ("Projet.v2 (2)").
enum class Numbering { BeforeExtension, AfterWholeName };

// The first name not `taken`: `name` itself, then numbered_name(stem, n, extension) for
// n = 2 … kLastNumber (stem and extension as `numbering` says). nullopt when all are taken.
std::optional<std::string> first_free_name(std::string_view name, const NameTaken& taken,
                                           Numbering numbering = Numbering::BeforeExtension);

// The name numbered kLastNumber: what a preview announces when every numbered name is
// taken (the move then looks again, and never replaces anything).
std::string last_numbered_name(std::string_view name, Numbering numbering = Numbering::BeforeExtension);

// The first free path in `folder` for sanitize_name(name): first_free_name where a name is
// taken when anything, even a dangling link, is there. DestinationOccupied (folder joined
// with the clean name) when all are taken. The answer is only a snapshot: moves still
// refuse to replace at the system call.
Result<std::string> unique_destination(std::string_view folder, std::string_view name);
// The same where what is already in `folder` is told by `taken`, for a caller that holds
// the folder open and looks names up in it.
Result<std::string> unique_destination(std::string_view folder, std::string_view name, const NameTaken& taken);

// The first rule a user-typed name breaks, as a code ("vide", "point", "controle",
// "caractere-interdit", "fin-point-espace", "reserve-windows", "trop-long"), or nullopt
// for a valid name.
std::optional<std::string> validate_name(std::string_view name);

}  // namespace clarova::paths
