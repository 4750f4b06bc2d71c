// Writing the large records straight to JSON text: the record writers of
// record_writers.hpp run into json::Writer, so that a front end receives exactly the
// bytes json::dump(to_json(record)) would give, without the Json document in between.
// The text is reserved whole beforehand.
#include "engine/base/json_writer.hpp"
#include "engine/platform/large_memory.hpp"
#include "engine/records/record_writers.hpp"
#include "engine/records/records.hpp"

namespace clarova {
namespace {

using json::Writer;
using record_writing::write_record;

// Room for the whole text at once: the strings, what the members around them take, and a
// margin for escapes. Growing a string of megabytes copies it into fresh memory, which
// costs more than the writing itself.
std::size_t text_size_hint(const Msg& m) {
  // The fixed part of a compact message, {"code":"","params":[],"text":""}, is 33 characters; 40
  // leaves room for a comma and a few escapes.
  std::size_t size = 40 + m.code.size() + m.text.size();
  // An empty pair, ["",""], takes 7 characters and its comma makes 8.
  for (const auto& [name, value] : m.params) size += 8 + name.size() + value.size();
  return size;
}

std::size_t text_size_hint(const ScanEntry& e) {
  // The 13 keys with their quotes, colons, commas and braces take 132 characters; the rest of the
  // 260 is for numbers, enumeration texts, nulls and the quotes around strings. An absent optional
  // adds nothing here, its null being in that constant.
  std::size_t size = 260 + e.id.size() + e.path.size() + e.name.size() + e.parent.size() +
                     e.extension.value_or("").size() + e.mime.value_or("").size() + e.category.value_or("").size();
  // 24 covers either shape with its comma: {"cloud-folder":""} needs 20 before the provider, and
  // "read-only-location", the longest bare text, needs 21.
  for (const Risk& risk : e.risks) size += 24 + risk.provider.size();
  return size;
}

std::size_t text_size_hint(const PlanEntry& e) {
  std::size_t size = 300 + e.id.size() + e.source.size() + e.destination.size() + e.name.size() + e.final_name.size() +
                     e.category.size() + e.matched_rule.value_or("").size();
  for (const Msg& msg : e.warnings) size += text_size_hint(msg);
  if (e.blocked) size += text_size_hint(*e.blocked);
  return size;
}

// The overloads for single items have to stay above this template: argument-dependent lookup does
// not reach into the unnamed namespace, so the call below finds only those already declared.
template <class Item>
std::size_t text_size_hint(const std::vector<Item>& items) {
  std::size_t size = 0;
  for (const Item& item : items) size += text_size_hint(item);
  // An eighth more for escapes: items adding up to 8000 reserve 9000. Text with more escapes than
  // that only makes the string grow; the bytes written stay the same.
  return size + size / 8;
}

std::size_t text_size_hint(const ScanResult& r) {
  // The 4096 stands for the location, the summary and the outer members, which are not measured. A
  // long path or many categories may exceed it, at the price of a reallocation.
  return 4096 + text_size_hint(r.entries) + text_size_hint(r.warnings);
}

// Shared frame of the three to_json_text functions: it prepares the buffer, then lets `write` fill
// it through one Writer. The hint affects speed and memory only, never the text.
template <class Record, class Write>
std::string text_of(const Record& record, int indent, json::NonAscii non_ascii, std::size_t hint, Write write) {
  std::string out;
  // Indented output adds line breaks and leading spaces, so the room is doubled: a hint of
  // 1,000,000 reserves 2,000,000. An indent of 0 counts as indented; a negative one means compact.
  out.reserve(indent >= 0 ? hint * 2 : hint);
  // Comes after reserve, which fixes the address of the buffer, and before the first byte is
  // written. It passes the capacity because the size is still zero.
  platform::prefer_huge_pages(out.data(), out.capacity());
  Writer writer(out, indent, non_ascii);
  write(writer, record);
  return out;
}

}  // namespace

std::string to_json_text(const ScanResult& result, int indent, json::NonAscii non_ascii) {
  return text_of(result, indent, non_ascii, text_size_hint(result), write_record);
}

std::string to_json_text(const Plan& plan, int indent, json::NonAscii non_ascii) {
  std::size_t hint = 4096 + text_size_hint(plan.entries) + text_size_hint(plan.blocked);
  for (const std::string& root : plan.extra_roots) hint += 8 + root.size();
  return text_of(plan, indent, non_ascii, hint, write_record);
}

void write_json_text(const Plan& plan, int indent, const std::function<void(std::string_view)>& emit) {
  constexpr std::size_t piece = 1024 * 1024;
  std::string out;
  out.reserve(2 * piece);
  Writer writer(out, indent);
  writer.spill_every(piece, emit);
  write_record(writer, plan);
  if (!out.empty()) emit(out);
}

std::string to_json_text(const PlanOptions& options, int indent, json::NonAscii non_ascii) {
  return text_of(options, indent, non_ascii, 256, write_record);
}

}  // namespace clarova
