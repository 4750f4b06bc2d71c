// The parser's view of a TextValue, for the sources that read parsed texts value by value
// (json_text.cpp, the record readers). Includes simdjson: keep it out of other headers.
#pragma once

#include <simdjson.h>

#include <cstring>
#include <type_traits>

#include "engine/base/json_text.hpp"

namespace clarova::json {

struct TextAccess {
  using Element = simdjson::dom::element;
  static_assert(sizeof(Element) == sizeof(TextValue::handle_) && std::is_trivially_copyable_v<Element>);

  static Element element(const TextValue& value) {
    Element element;
    std::memcpy(static_cast<void*>(&element), value.handle_.data(), sizeof element);
    return element;
  }
  static TextValue value(const Element& element) {
    TextValue value;
    std::memcpy(value.handle_.data(), static_cast<const void*>(&element), sizeof element);
    return value;
  }
};

}  // namespace clarova::json
