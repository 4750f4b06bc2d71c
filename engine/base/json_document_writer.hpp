// Building a Json document value by value, through the same calls as json::Writer: a
// record written once over "a JSON sink" (begin_object, key, string, number, ...) gives
// through this writer the document whose json::dump is the text json::Writer writes for
// it. Objects keep their members in the order written. The caller writes one well-formed
// value (a key before each member value, every container closed); the writer checks
// nothing. Single-threaded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/error.hpp"

namespace clarova::json {

class DocumentWriter {
 public:
  void begin_object() { open(Json::object()); }
  void end_object() { open_.pop_back(); }
  void begin_array() { open(Json::array()); }
  void end_array() { open_.pop_back(); }
  // The key of the next member of the open object.
  void key(std::string_view name) { key_.assign(name); }

  void string(std::string_view text) { place(Json(std::string(text))); }
  void number(std::uint64_t value) { place(Json(value)); }
  void number(std::int64_t value) { place(Json(value)); }
  void number(std::uint32_t value) { number(static_cast<std::uint64_t>(value)); }
  void boolean(bool value) { place(Json(value)); }
  void null() { place(Json(nullptr)); }

  // The document written; the writer is left empty.
  Json take() { return std::move(root_); }

 private:
  // Puts `value` where the next value goes: the root, the open object under the last key,
  // or the end of the open array. Only the open containers are pointed to, and nothing is
  // added to a container but to the innermost open one, so the pointers stay valid.
  Json& place(Json value) {
    if (open_.empty()) return root_ = std::move(value);
    Json& container = *open_.back();
    if (container.is_object()) return container[key_] = std::move(value);
    container.push_back(std::move(value));
    return container.back();
  }
  void open(Json container) { open_.push_back(&place(std::move(container))); }

  Json root_;
  std::vector<Json*> open_;
  std::string key_;
};

// The document of `record` as `write(sink, record)` writes it.
template <class Record, class Write>
Json document_of(const Record& record, Write write) {
  DocumentWriter writer;
  write(writer, record);
  return writer.take();
}

}  // namespace clarova::json
