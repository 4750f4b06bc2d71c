// Writing JSON text straight into a string, value by value, without a Json document: for
// the records of tens of thousands of items that cross the program's boundary. The bytes
// are exactly those json::dump writes for the same values and the same indent (compact
// with -1; with n, one member or item per line indented n spaces per level and
// "key": value), strings included: invalid UTF-8 becomes U+FFFD, control characters are
// escaped as dump escapes them, other text is written as it is.
// The caller writes a well-formed sequence (a key before each member value, every
// container closed); the writer checks nothing. Single-threaded, like a string.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace clarova::json {

// How a writer puts the characters beyond ASCII: as their UTF-8 bytes, or as \u escapes
// (the same JSON value in all-ASCII bytes, see json_ascii.hpp).
enum class NonAscii { Kept, Escaped };

class Writer {
 public:
  // Appends to `out`, which must outlive the writer; indent -1 = compact.
  explicit Writer(std::string& out, int indent = -1, NonAscii non_ascii = NonAscii::Kept)
      : out_(out), indent_(indent), non_ascii_(non_ascii) {}

  void begin_object() { open('{'); }
  void end_object() { close('}'); }
  void begin_array() { open('['); }
  void end_array() { close(']'); }
  // The key of the next member of the open object.
  void key(std::string_view name);

  void string(std::string_view text);
  void number(std::uint64_t value);
  void number(std::int64_t value);
  void number(std::uint32_t value) { number(static_cast<std::uint64_t>(value)); }
  void boolean(bool value);
  void null();

  // null when absent.
  void optional_string(const std::optional<std::string>& text);

  // From now on, each time an object or array closes with at least `threshold` bytes in
  // the text, they are handed to `spill` and the text is emptied (its room kept): a text
  // of tens of megabytes goes out in pieces without ever being whole in memory.
  void spill_every(std::size_t threshold, std::function<void(std::string_view)> spill) {
    spill_threshold_ = threshold;
    spill_ = std::move(spill);
  }
  template <class Number>
  void optional_number(const std::optional<Number>& value) {
    if (value) number(*value);
    else null();
  }

 private:
  void open(char bracket);
  void close(char bracket);
  // Before a value or a key: the comma and, when indenting, the line break and indent.
  void separate();
  void new_line();

  std::string& out_;
  const int indent_;
  const NonAscii non_ascii_;
  int depth_ = 0;
  bool has_items_ = false;  // the open container already holds something
  bool after_key_ = false;  // the next value is a member's, its separator already written
  std::size_t spill_threshold_ = 0;
  std::function<void(std::string_view)> spill_;
};

}  // namespace clarova::json
