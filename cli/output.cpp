// The console tool's shared printing: filled messages and engine errors.
#include "cli/output.hpp"

#include "engine/base/message.hpp"

namespace clarova::cli {

std::string filled(Lang lang, Text key, const std::vector<std::pair<std::string, std::string>>& values) {
  return fill_named(text(lang, key), values);
}

int report_error(Lang lang, Streams& io, const EngineError& error) {
  io.err << text(lang, Text::Error) << " : " << shown(short_text(lang, error), io.err_is_terminal) << '\n';
  return 1;
}

}  // namespace clarova::cli
