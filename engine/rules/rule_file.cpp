// The rule list's export text and its strict import, from and to a file the user chose.
#include "engine/rules/rule_file.hpp"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "engine/base/json.hpp"
#include "engine/base/message.hpp"
#include "engine/paths/paths.hpp"
#include "engine/paths/temporary_names.hpp"
#include "engine/platform/random.hpp"
#include "engine/platform/whole_file.hpp"

namespace clarova {
namespace {

EngineError unreadable(std::string_view reason) {
  return EngineError::invalid(fill("fichier de règles illisible : {}", {reason}));
}

// Walks a JSON text without building it and stops at the first fault in text order: a
// syntax error (kept with its line and column) or a member repeated in one object (kept
// with its position). The value itself is built by json::parse; this pass only finds
// what that reader does not report.
class TextChecker final : public nlohmann::json_sax<Json> {
 public:
  explicit TextChecker(std::string_view text) : text_(text) {}

  const std::optional<std::string>& fault() const { return fault_; }

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }

  bool start_object(std::size_t) override {
    value();
    open_.push_back(Level{true, 0, {}, {}});
    return true;
  }
  bool key(string_t& name) override {
    Level& object = open_.back();
    if (!object.keys.insert(name).second) {
      fault_ = fill("le membre « {} » apparaît deux fois", {position_of(name)});
      return false;
    }
    object.key = name;
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override {
    value();
    open_.push_back(Level{false, 0, {}, {}});
    return true;
  }
  bool end_array() override { return close(); }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
    // `position` counts the bytes read, the offending one included; a text that ends too
    // early counts its end as one more, so the column is just past the last character.
    const std::string_view read = text_.substr(0, std::min(position, text_.size()));
    const std::size_t last_break = read.find_last_of('\n');
    const std::size_t line_start = last_break == std::string_view::npos ? 0 : last_break + 1;
    const std::size_t line = 1 + static_cast<std::size_t>(std::ranges::count(read, '\n'));
    const std::size_t column = std::max(position, line_start + 1) - line_start;
    fault_ = fill("JSON incorrect à la ligne {}, colonne {}", {std::to_string(line), std::to_string(column)});
    return false;
  }

 private:
  struct Level {
    bool object;
    std::size_t items;  // values started so far in an array
    std::string key;    // member being read in an object
    std::set<std::string> keys;
  };

  // A value starts: inside an array it takes the next index.
  bool value() {
    if (!open_.empty() && !open_.back().object) ++open_.back().items;
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }

  // "[0].conditions[1]" + "type": where member `name` of the innermost object lies.
  std::string position_of(std::string_view name) const {
    std::string where;
    for (std::size_t i = 0; i + 1 < open_.size(); ++i) {
      const Level& level = open_[i];
      if (level.object) {
        if (!where.empty()) where += '.';
        where += level.key;
      } else {
        where += "[" + std::to_string(level.items - 1) + "]";
      }
    }
    if (!where.empty()) where += '.';
    return where.append(name);
  }

  std::string_view text_;
  std::vector<Level> open_;
  std::optional<std::string> fault_;
};

}  // namespace

std::string rules_export_text(const std::vector<Rule>& rules) { return json::dump(to_json(rules), 2); }

Result<std::vector<Rule>> import_rules_text(std::string_view text) {
  // Too deep to be walked safely: refused before any reader sees it.
  if (!json::nesting_within_limit(text))
    return fail(unreadable(json::ParseFailure{json::ParseFault::TooDeep, {}}.error().detail));
  // The first fault in text order, before anything is built.
  TextChecker checker(text);
  Json::sax_parse(text.begin(), text.end(), &checker);
  if (checker.fault()) return fail(unreadable(*checker.fault()));
  auto value = json::parse(text);
  if (!value) return fail(unreadable(value.error().detail));
  auto rules = rules_from_json(*value);
  if (!rules) return fail(unreadable(rules.error().detail));
  return rules;
}

Result<std::vector<Rule>> import_rule_file(const std::string& path) {
  if (auto checked = paths::normalize_absolute(path); !checked) return fail(checked.error());
  // One byte more than accepted tells a file that is too large from one that fits.
  auto text = platform::read_regular_file(path, kMaxRuleFileBytes + 1);
  if (!text) return fail(text.error());
  if (text->size() > kMaxRuleFileBytes)
    return fail(
        EngineError::invalid(fill("fichier trop volumineux pour un fichier de règles (plus de 1 Mio) : {}", {path})));
  return import_rules_text(*text);
}

Status export_rule_file(const std::string& path, std::string_view text) {
  if (auto checked = paths::normalize_absolute(path); !checked) return fail(checked.error());
  // A fixed-length hidden name, whatever the length of the final one.
  const std::string temporary = paths::partial_copy_name(platform::random_hex(8));
  if (auto written = platform::write_new_file(path, text, temporary); !written) return fail(written.error());
  return {};
}

}  // namespace clarova
