// Name rules: a text cleaned into a name, stem and extension, free numbered names, typed names.
#include "engine/paths/names.hpp"

#include <algorithm>
#include <array>

#include "engine/base/message.hpp"
#include "engine/base/text.hpp"
#include "engine/paths/path_compare.hpp"
#include "engine/platform/file_info.hpp"

namespace clarova::paths {

namespace {

constexpr std::array<std::string_view, 22> kReservedDeviceNames = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9",
};

// Tried before the last-dot rule, so "a.tar.gz" splits into "a" and ".tar.gz" rather than "a.tar"
// and ".gz". Entries must be in lower case, because the comparison lowers only the name's side.
constexpr std::array<std::string_view, 4> kMultiPartExtensions = {".tar.gz", ".tar.bz2", ".tar.xz", ".tar.zst"};

constexpr std::string_view kForbiddenCharacters = "\"*/:<>?\\|";

// Every forbidden or control character is ASCII, so a byte test is exact even for
// multi-byte UTF-8 (whose bytes are all 0x80 or above).
bool is_control_below_space(char c) { return static_cast<unsigned char>(c) < 0x20; }
bool is_forbidden(char c) { return kForbiddenCharacters.find(c) != std::string_view::npos; }

// The device names are pure ASCII and no non-ASCII character upper-cases into any of
// their letters, so ASCII upper-casing decides the test exactly.
std::string ascii_upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool ends_with_ignoring_ascii_case(std::string_view text, std::string_view lower_suffix) {
  if (text.size() < lower_suffix.size()) return false;
  const std::string_view tail = text.substr(text.size() - lower_suffix.size());
  return std::equal(tail.begin(), tail.end(), lower_suffix.begin(), [](char a, char b) { return ascii_lower(a) == b; });
}

// The text before the first ".", or the whole text.
std::string_view stem_before_first_dot(std::string_view name) { return name.substr(0, name.find('.')); }

// The longest beginning of `text` of at most `bytes` bytes that ends on a character
// boundary, so that a shortened name stays valid UTF-8 where it was.
std::string_view whole_characters(std::string_view text, std::size_t bytes) {
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t next = end + text::utf8_step(text, end).length;
    if (next > bytes) break;
    end = next;
  }
  return text.substr(0, end);
}

// The stem and extension a numbered name is made of.
std::pair<std::string, std::string> numbered_parts(std::string_view name, Numbering numbering) {
  if (numbering == Numbering::AfterWholeName) return {std::string(name), std::string()};
  return split_extension(name);
}

}  // namespace

bool is_reserved_device_name(std::string_view upper) {
  return std::find(kReservedDeviceNames.begin(), kReservedDeviceNames.end(), upper) != kReservedDeviceNames.end();
}

bool is_hidden_name(std::string_view name) { return name.starts_with('.'); }

bool is_download_in_progress_name(std::string_view name) {
  // The endings browsers (Firefox, Chrome, Safari, Opera, Edge…) and torrent clients
  // (qBittorrent, µTorrent) give a file they are still writing, lower-cased.
  static constexpr std::array<std::string_view, 7> kEndings = {".part",       ".crdownload", ".download", ".partial",
                                                               ".opdownload", ".!qb",        ".!ut"};
  return std::ranges::any_of(kEndings, [&](std::string_view ending) {
    return name.size() > ending.size() && ends_with_ignoring_ascii_case(name, ending);
  });
}

std::string sanitize_name(std::string_view text) {
  std::string name(text);
  // The order of the steps matters: the device test comes after the trimming, which can uncover a
  // device name. "con. " is trimmed to "con" and then becomes "_con".
  for (char& c : name) {
    if (is_control_below_space(c) || is_forbidden(c)) c = '_';
  }
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
  // The stem keeps any blank before its dot: "con .txt" is not a device name here.
  if (is_reserved_device_name(ascii_upper(stem_before_first_dot(name)))) name.insert(name.begin(), '_');
  // Reached when the text was empty or held only spaces and dots, so "." and ".." cannot come out
  // either.
  if (name.empty()) return std::string(kNoName);
  return name;
}

std::pair<std::string, std::string> split_extension(std::string_view name) {
  for (const std::string_view extension : kMultiPartExtensions) {
    if (ends_with_ignoring_ascii_case(name, extension)) {
      const std::size_t cut = name.size() - extension.size();
      return {std::string(name.substr(0, cut)), std::string(name.substr(cut))};
    }
  }
  const std::size_t dot = name.rfind('.');
  // A leading dot marks a hidden file, not an extension: ".profile" stays whole and is numbered
  // ".profile (2)".
  if (dot == std::string_view::npos || dot == 0) return {std::string(name), std::string()};
  return {std::string(name.substr(0, dot)), std::string(name.substr(dot))};
}

std::string numbered_name(std::string_view stem, int n, std::string_view extension) {
  const std::string number = " (" + std::to_string(n) + ")";
  const std::size_t room = kLongestName - number.size();
  if (stem.size() + extension.size() > room) {
    if (extension.size() > room) {
      extension = whole_characters(extension, room);
      stem = {};
    } else {
      stem = whole_characters(stem, room - extension.size());
    }
  }
  return fill("{} ({}){}", {stem, std::to_string(n), extension});
}

std::optional<std::string> first_free_name(std::string_view name, const NameTaken& taken, Numbering numbering) {
  if (!taken(name)) return std::string(name);
  const auto [stem, extension] = numbered_parts(name, numbering);
  for (int n = 2; n <= kLastNumber; ++n) {
    std::string numbered = numbered_name(stem, n, extension);
    if (!taken(numbered)) return numbered;
  }
  return std::nullopt;
}

std::string last_numbered_name(std::string_view name, Numbering numbering) {
  const auto [stem, extension] = numbered_parts(name, numbering);
  return numbered_name(stem, kLastNumber, extension);
}

Result<std::string> unique_destination(std::string_view folder, std::string_view name) {
  return unique_destination(folder, name,
                            [&](std::string_view candidate) { return platform::exists_any(join(folder, candidate)); });
}

Result<std::string> unique_destination(std::string_view folder, std::string_view name, const NameTaken& taken) {
  const std::string clean = sanitize_name(name);
  const auto free = first_free_name(clean, taken);
  if (!free) return fail(EngineError::occupied(join(folder, clean)));
  return join(folder, *free);
}

std::optional<std::string> validate_name(std::string_view name) {
  const std::u32string code_points = text::to_code_points(name);
  // all_of is true for an empty range, so an empty name ends here too and the back() calls below
  // have a byte to read.
  if (std::all_of(code_points.begin(), code_points.end(), [](char32_t c) { return text::is_white_space(c); }))
    return "vide";
  // Must come before the test on the last character, which would otherwise report these two as
  // "fin-point-espace".
  if (name == "." || name == "..") return "point";
  if (std::any_of(name.begin(), name.end(), [](char c) { return is_control_below_space(c) || c == '\x7f'; }))
    return "controle";
  if (std::any_of(name.begin(), name.end(), is_forbidden)) return "caractere-interdit";
  if (name.back() == ' ' || name.back() == '.') return "fin-point-espace";
  // Stricter than sanitize_name: the blank before the dot is trimmed, so "con .txt" is reduced to
  // "CON" and refused.
  if (is_reserved_device_name(ascii_upper(text::trim_white_space_end(stem_before_first_dot(name)))))
    return "reserve-windows";
  // Counts bytes, not characters: 255 pass, while 128 letters of two bytes each make 256 and are
  // too long.
  if (name.size() >= 256) return "trop-long";
  return std::nullopt;
}

}  // namespace clarova::paths
