// Reading the large records straight from a parsed text (json::TextDocument), with the
// record readers of record_readers.hpp: the same refusals and texts as the Json readers,
// without a Json document of tens of megabytes in between.
#include "engine/base/json_text_access.hpp"
#include "engine/records/record_readers.hpp"
#include "engine/records/records.hpp"

namespace clarova {
namespace {

namespace dom = simdjson::dom;
using record_reading::Where;

// A value of a parsed text as the record readers see it.
class TextNode {
 public:
  TextNode() = default;
  explicit TextNode(dom::element element) : element_(element), type_(element.type()) {}

  bool is_null() const { return type_ == dom::element_type::NULL_VALUE; }
  bool is_object() const { return type_ == dom::element_type::OBJECT; }
  bool is_array() const { return type_ == dom::element_type::ARRAY; }
  bool is_string() const { return type_ == dom::element_type::STRING; }
  bool is_bool() const { return type_ == dom::element_type::BOOL; }
  std::string_view string() const { return std::string_view(element_); }
  bool boolean() const { return bool(element_); }
  bool unsigned_value(std::uint64_t& out) const {
    if (type_ != dom::element_type::UINT64) return false;
    out = std::uint64_t(element_);
    return true;
  }
  bool signed_value(std::int64_t& out) const {
    if (type_ != dom::element_type::INT64) return false;
    out = std::int64_t(element_);
    return true;
  }
  std::size_t size() const {
    if (is_array()) return dom::array(element_).size();
    return dom::object(element_).size();
  }
  TextNode item(std::size_t index) const { return TextNode(dom::array(element_).at(index).value_unsafe()); }

  template <class F>
  void for_each_item(F&& f) const {
    for (dom::element item : dom::array(element_))
      if (!f(TextNode(item))) return;
  }
  template <class F>
  void for_each_member(F&& f) const {
    for (const dom::key_value_pair member : dom::object(element_))
      if (!f(member.key, TextNode(member.value))) return;
  }

 private:
  dom::element element_;
  dom::element_type type_ = dom::element_type::NULL_VALUE;
};

TextNode node_of(const json::TextValue& value) { return TextNode(json::TextAccess::element(value)); }

// A whole text: read where it lies when the fast parser reads it, else through the Json
// reader, so that a text json::parse reads but the fast parser does not is still read the
// same way.
template <class T, class FromValue, class FromJson>
Result<T> from_whole_text(std::string_view text, FromValue from_value, FromJson from_json) {
  auto read = json::read_text(text);
  if (!read) return fail(read.error().error());
  if (const auto* document = std::get_if<json::TextDocument>(&*read)) return from_value(document->root());
  return from_json(std::get<Json>(*read));
}

}  // namespace

Result<ScanResult> scan_result_from_text(const json::TextValue& value) {
  return record_reading::read_scan_result(node_of(value), Where());
}
Result<PlanOptions> plan_options_from_text(const json::TextValue& value) {
  return record_reading::read_plan_options(node_of(value), Where());
}
Result<Plan> plan_from_text(const json::TextValue& value) { return record_reading::read_plan(node_of(value), Where()); }
Result<std::vector<DuplicateCandidate>> duplicate_candidates_from_text(const json::TextValue& value,
                                                                       std::string_view member) {
  return record_reading::list_of(record_reading::read_duplicate_candidate)(node_of(value), Where(member));
}

Result<ScanResult> scan_result_from_text(std::string_view text) {
  return from_whole_text<ScanResult>(
      text, [](const json::TextValue& v) { return scan_result_from_text(v); }, scan_result_from_json);
}
Result<PlanOptions> plan_options_from_text(std::string_view text) {
  return from_whole_text<PlanOptions>(
      text, [](const json::TextValue& v) { return plan_options_from_text(v); }, plan_options_from_json);
}
Result<Plan> plan_from_text(std::string_view text) {
  return from_whole_text<Plan>(
      text, [](const json::TextValue& v) { return plan_from_text(v); }, plan_from_json);
}

}  // namespace clarova
