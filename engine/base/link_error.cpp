// The "refused because of a link" error.
#include "engine/base/link_error.hpp"

#include "engine/base/message.hpp"

namespace clarova {

EngineError through_link_error(std::string_view path) {
  return EngineError::outside_scope(fill("{} (lien symbolique)", {path}));
}

}  // namespace clarova
