// Writing the engine records as Json documents: the record writers of record_writers.hpp
// run into json::DocumentWriter, so a document holds exactly the members, order and
// values the text writer writes (records_write_text.cpp).
#include "engine/base/json_document_writer.hpp"
#include "engine/records/record_writers.hpp"
#include "engine/records/records.hpp"

namespace clarova {

using record_writing::write_record;

Json to_json(const Risk& risk) { return json::document_of(risk, write_record); }
Json to_json(const std::vector<Risk>& risks) {
  return json::document_of(risks, [](json::DocumentWriter& w, const auto& list) { record_writing::value(w, list); });
}
Json to_json(const Location& location) { return json::document_of(location, write_record); }
Json to_json(const ScanEntry& entry) { return json::document_of(entry, write_record); }
Json to_json(const ScanSummary& summary) { return json::document_of(summary, write_record); }
Json to_json(const ScanResult& result) { return json::document_of(result, write_record); }
Json to_json(const PlanOptions& options) { return json::document_of(options, write_record); }
Json to_json(const PlanEntry& entry) { return json::document_of(entry, write_record); }
Json to_json(const Plan& plan) { return json::document_of(plan, write_record); }

}  // namespace clarova
