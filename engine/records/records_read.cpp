// Reading the engine records from Json documents sent back by a front end, with the record
// readers of record_readers.hpp (shared with the readers of parsed texts).
#include "engine/base/json.hpp"
#include "engine/records/record_readers.hpp"
#include "engine/records/records.hpp"

namespace clarova {
namespace {

using record_reading::Where;

// A Json value as the record readers see it.
class JsonNode {
 public:
  // Points at nothing until a node built from a Json is assigned to it; every accessor follows the
  // pointer without a test, so none may be called before that.
  JsonNode() = default;
  // Keeps a pointer and copies nothing: the Json document has to outlive the node and the views
  // taken from it.
  explicit JsonNode(const Json& json) : json_(&json) {}

  bool is_null() const { return json_->is_null(); }
  bool is_object() const { return json_->is_object(); }
  bool is_array() const { return json_->is_array(); }
  bool is_string() const { return json_->is_string(); }
  bool is_bool() const { return json_->is_boolean(); }
  std::string_view string() const { return json_->get_ref<const std::string&>(); }
  bool boolean() const { return json_->get<bool>(); }
  // The parser stores 5 as unsigned and -5 as signed, so a reader that wants a signed member has
  // to try both getters. On false, `out` keeps its old value; 5.0 is a float and fails both.
  bool unsigned_value(std::uint64_t& out) const {
    if (!json_->is_number_unsigned()) return false;
    out = json_->get<std::uint64_t>();
    return true;
  }
  // is_number_integer() is also true for unsigned values, hence the second test: without it
  // 18446744073709551615 would come back as -1.
  bool signed_value(std::int64_t& out) const {
    if (!json_->is_number_integer() || json_->is_number_unsigned()) return false;
    out = json_->get<std::int64_t>();
    return true;
  }
  std::size_t size() const { return json_->size(); }
  // The index is not checked: it must be below size(), on an array.
  JsonNode item(std::size_t index) const { return JsonNode((*json_)[index]); }

  template <class F>
  void for_each_item(F&& f) const {
    for (const Json& item : *json_)
      if (!f(JsonNode(item))) return;
  }
  // Walks by iterator because a range-for over a Json object yields the values without their keys.
  // The callback returns false to stop the walk.
  template <class F>
  void for_each_member(F&& f) const {
    for (auto it = json_->begin(); it != json_->end(); ++it)
      if (!f(std::string_view(it.key()), JsonNode(it.value()))) return;
  }

 private:
  const Json* json_ = nullptr;
};

}  // namespace

Result<Risk> risk_from_json(const Json& json) { return record_reading::read_risk(JsonNode(json), Where("risk")); }
Result<Location> location_from_json(const Json& json) { return record_reading::read_location(JsonNode(json), Where()); }
Result<ScanEntry> scan_entry_from_json(const Json& json) {
  return record_reading::read_scan_entry(JsonNode(json), Where());
}
Result<ScanSummary> scan_summary_from_json(const Json& json) {
  return record_reading::read_scan_summary(JsonNode(json), Where());
}
Result<ScanResult> scan_result_from_json(const Json& json) {
  return record_reading::read_scan_result(JsonNode(json), Where());
}
Result<PlanOptions> plan_options_from_json(const Json& json) {
  return record_reading::read_plan_options(JsonNode(json), Where());
}
Result<PlanEntry> plan_entry_from_json(const Json& json) {
  return record_reading::read_plan_entry(JsonNode(json), Where());
}
Result<Plan> plan_from_json(const Json& json) { return record_reading::read_plan(JsonNode(json), Where()); }

// list_of makes a list reader out of the reader of one element, which is then applied at once;
// `member` gives Where the name of the list.
Result<std::vector<DuplicateCandidate>> duplicate_candidates_from_json(const Json& json, std::string_view member) {
  return record_reading::list_of(record_reading::read_duplicate_candidate)(JsonNode(json), Where(member));
}

}  // namespace clarova
