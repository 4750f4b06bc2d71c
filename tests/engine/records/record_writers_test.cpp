// The two writers of every record derive from one description of its members: for each
// record type, a record with every member set and one with its optional members empty
// (and its lists empty) give the same text through the Json document (json::dump of
// to_json) and straight through json::Writer, compact and indented, and that text is
// the one the program has always written.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/json.hpp"
#include "engine/base/json_writer.hpp"
#include "engine/base/message.hpp"
#include "engine/records/record_writers.hpp"
#include "engine/records/records.hpp"

namespace clarova {
namespace {

// ---- records with every member set ------------------------------------------------------

Msg full_msg() { return Msg{"avert.collisionKeepBoth", {{"nom", "a \"b\".pdf"}, {"autre", "é"}}, "a — b"}; }

// The cloud risk carries a provider's name and is written as an object,
// {"cloud-folder":"Dropbox"}; the other risks here carry nothing and are written as plain strings.
Location full_location() {
  return {"downloads",
          "/home/ana/Téléchargements",
          "Téléchargements",
          true,
          true,
          true,
          {Risk::cloud("Dropbox"), Risk{RiskKind::ExternalVolume, {}}, Risk{RiskKind::ReadOnlyLocation, {}},
           Risk{RiskKind::LargeDirectory, {}}, Risk{RiskKind::RecentlyModified, {}}}};
}

// The members are chosen to differ from their defaults, not to make sense together: an archive's
// name goes with the kind Directory because a default entry is already a file.
ScanEntry full_scan_entry() {
  ScanEntry e;
  e.id = "e1";
  e.path = "/home/ana/Bureau/Été.tar.gz";
  e.name = "Été.tar.gz";
  e.parent = "/home/ana/Bureau";
  e.extension = "tar.gz";
  e.mime = "application/gzip";
  // The largest 64-bit value, 18446744073709551615, must come out digit for digit; a writer
  // passing it through a double would round it.
  e.size = std::numeric_limits<std::uint64_t>::max();
  // The smallest signed value has no positive counterpart in 64 bits, so a writer that negates
  // before printing digits would overflow on it.
  e.modified_ms = std::numeric_limits<std::int64_t>::min();
  e.kind = EntryKind::Directory;
  e.category = "archives";
  e.ignored = IgnoreReason::ExcludedByUser;
  e.risks = {Risk::cloud("OneDrive"), Risk{RiskKind::RecentlyModified, {}}};
  e.child_count = 12;
  return e;
}

// Positional initialisation in member order. The counts 1 to 5 and 8 all differ, so two swapped
// members would change the text.
ScanSummary full_summary() { return {1, 2, 3, 4, 5, {{"images", 6, 7}, {"a-classer", 0, 0}}, 8, 50000}; }

ScanResult full_scan() {
  ScanResult r;
  r.location = full_location();
  // A full entry beside a default one puts the comma between elements and the null members to the
  // test within a list.
  r.entries = {full_scan_entry(), ScanEntry{}};
  r.summary = full_summary();
  r.warnings = {full_msg(), Msg{}};
  return r;
}

PlanOptions full_options() {
  PlanOptions o;
  o.policy = CollisionPolicy::Ask;
  o.destination_root = "/home/ana/Rangement";
  o.explicit_directories = {"/home/ana/Bureau/Projets", "/home/ana/Bureau/Été"};
  o.max_selected = std::numeric_limits<std::uint32_t>::max();
  o.folder_names = {{"images", "Photos"}, {"pdf", "PDF"}};
  // The empty alias list must be kept as ["pdf",[]], not dropped. Pairs are written as arrays of
  // two elements, not as objects keyed by the first.
  o.folder_aliases = {{"images", {"Images", "Pictures"}}, {"pdf", {}}};
  o.destinations = {{"/home/ana/Bureau/a.pdf", "/home/ana/Archives"}};
  return o;
}

PlanEntry full_plan_entry() {
  PlanEntry e;
  e.id = "e1";
  e.source = "/home/ana/Bureau/a.pdf";
  e.destination = "/home/ana/Bureau/PDF/a (2).pdf";
  e.name = "a.pdf";
  e.final_name = "a (2).pdf";
  e.category = "pdf";
  e.size = 3;
  e.modified_ms = -1;
  e.kind = EntryKind::Symlink;
  e.selected = true;
  e.collision = true;
  e.policy = CollisionPolicy::Skip;
  e.matched_rule = "regle-1";
  // The first warning has parameters and the second has none, so both forms of "params" occur
  // inside one list.
  e.warnings = {full_msg(), Msg{"avert.recent", {}, "récent"}};
  e.blocked = Msg{"bloque.lien", {}, "lien"};
  return e;
}

Plan full_plan() {
  Plan p;
  p.id = "0f8fad5b-d9cb-469f-a165-70867728950e";
  p.location_path = "/home/ana/Bureau";
  p.destination_root = "/home/ana/Rangement";
  // The default entry follows the full one here, while `blocked` holds a single full entry; the
  // two lists give different texts and cannot be exchanged unnoticed.
  p.entries = {full_plan_entry(), PlanEntry{}};
  p.blocked = {full_plan_entry()};
  p.collisions = 3;
  p.total_size = std::numeric_limits<std::uint64_t>::max();
  p.created_ms = 1700000000999;
  p.limited_to = 2;
  p.extra_roots = {"/home/ana/Archives", "/home/ana/Photos"};
  // Written as "quarantaine", not as the enumerator's name. In a default plan this member is null,
  // unlike the entries' own kind, which defaults to "file".
  p.kind = OperationKind::Quarantine;
  return p;
}

// ---- the cases ----------------------------------------------------------------------------

// The two writers of one record: the text of its Json document, and the text written
// straight (by to_json_text for the records that have it), both with `indent`.
struct Case {
  // Names the record in the failure messages, as many cases run in one test.
  std::string name;
  std::function<std::string(int indent)> through_document;
  std::function<std::string(int indent)> straight;
  std::string written;  // the compact text the program writes for it
};

// Builds the case for one record type. Both functions take the indent when called, so one case
// serves the compact and the indented forms.
template <class Record>
Case case_of(std::string name, Record record, std::string written) {
  // The record is captured by copy, because the functions run after case_of has returned and its
  // parameter is gone.
  return {std::move(name), [record](int indent) { return json::dump(to_json(record), indent); },
          [record](int indent) {
            // The program's own text writer where it has one (the large records).
            if constexpr (requires { to_json_text(record, indent); }) return to_json_text(record, indent);
            // Reached only by records without a to_json_text; for the others the branch above has
            // already returned.
            std::string out;
            json::Writer writer(out, indent);
            record_writing::value(writer, record);
            return out;
          },
          std::move(written)};
}

// The texts the program writes for the records above, member by member.
const std::string kMsgFull = R"({"code":"avert.collisionKeepBoth","params":[["nom","a \"b\".pdf"],["autre","é"]],)"
                             R"("text":"a — b"})";
const std::string kMsgEmpty = R"({"code":"","params":[],"text":""})";
const std::string kLocationFull =
    R"({"id":"downloads","path":"/home/ana/Téléchargements","label":"Téléchargements","system_detected":true,)"
    R"("exists":true,"writable":true,"risks":[{"cloud-folder":"Dropbox"},"external-volume","read-only-location",)"
    R"("large-directory","recently-modified"]})";
const std::string kLocationEmpty =
    R"({"id":"","path":"","label":"","system_detected":false,"exists":false,"writable":false,"risks":[]})";
const std::string kScanEntryFull =
    R"({"id":"e1","path":"/home/ana/Bureau/Été.tar.gz","name":"Été.tar.gz","parent":"/home/ana/Bureau",)"
    R"("extension":"tar.gz","mime":"application/gzip","size":18446744073709551615,)"
    R"("modified_ms":-9223372036854775808,"kind":"directory","category":"archives","ignored":"excluded-by-user",)"
    R"("risks":[{"cloud-folder":"OneDrive"},"recently-modified"],"child_count":12})";
// Empty optional members keep their key and are written as null, whereas empty lists are written
// as []. A reader can thus count on the same keys in both forms of the record.
const std::string kScanEntryEmpty =
    R"({"id":"","path":"","name":"","parent":"","extension":null,"mime":null,"size":0,"modified_ms":0,)"
    R"("kind":"file","category":null,"ignored":null,"risks":[],"child_count":null})";
const std::string kSummaryFull =
    R"({"files":1,"directories":2,"ignored":3,"total_size":4,"sortable":5,)"
    R"("by_category":[["images",6,7],["a-classer",0,0]],"duration_ms":8,"truncated_at":50000})";
const std::string kSummaryEmpty =
    R"({"files":0,"directories":0,"ignored":0,"total_size":0,"sortable":0,"by_category":[],"duration_ms":0,)"
    R"("truncated_at":null})";
const std::string kOptionsFull =
    R"({"policy":"ask","destination_root":"/home/ana/Rangement",)"
    R"("explicit_directories":["/home/ana/Bureau/Projets","/home/ana/Bureau/Été"],"max_selected":4294967295,)"
    R"("folder_names":[["images","Photos"],["pdf","PDF"]],"folder_aliases":[["images",["Images","Pictures"]],["pdf",[]]],)"
    R"("destinations":[["/home/ana/Bureau/a.pdf","/home/ana/Archives"]]})";
// The default policy is written out as "keep-both": it is a plain member with a default, not an
// optional one that could be null.
const std::string kOptionsEmpty =
    R"({"policy":"keep-both","destination_root":null,"explicit_directories":[],"max_selected":null,)"
    R"("folder_names":[],"folder_aliases":[],"destinations":[]})";
// Joined from kMsgFull at start-up. Constants of one source file are initialised in the order they
// are declared, so kMsgFull must stay above this one, or an unconstructed string would be read.
const std::string kPlanEntryFull =
    R"({"id":"e1","source":"/home/ana/Bureau/a.pdf","destination":"/home/ana/Bureau/PDF/a (2).pdf","name":"a.pdf",)"
    R"("final_name":"a (2).pdf","category":"pdf","size":3,"modified_ms":-1,"kind":"symlink","selected":true,)"
    R"("collision":true,"policy":"skip","matched_rule":"regle-1","warnings":[)" +
    kMsgFull +
    R"(,{"code":"avert.recent","params":[],"text":"récent"}],"blocked":{"code":"bloque.lien","params":[],"text":"lien"}})";
const std::string kPlanEntryEmpty =
    R"({"id":"","source":"","destination":"","name":"","final_name":"","category":"","size":0,"modified_ms":0,)"
    R"("kind":"file","selected":false,"collision":false,"policy":"keep-both","matched_rule":null,"warnings":[],)"
    R"("blocked":null})";

// Records that contain others have their expected text assembled from the constants above, so a
// change to one nested record's text is made in one place. The list is made inside a function,
// once the constants are ready.
std::vector<Case> cases() {
  return {
      case_of("risk of a cloud folder", Risk::cloud("Dropbox"), R"({"cloud-folder":"Dropbox"})"),
      case_of("other risk", Risk{RiskKind::LargeDirectory, {}}, R"("large-directory")"),
      case_of("message", full_msg(), kMsgFull),
      case_of("empty message", Msg{}, kMsgEmpty),
      case_of("location", full_location(), kLocationFull),
      case_of("empty location", Location{}, kLocationEmpty),
      case_of("scan entry", full_scan_entry(), kScanEntryFull),
      case_of("scan entry, optional members empty", ScanEntry{}, kScanEntryEmpty),
      case_of("summary", full_summary(), kSummaryFull),
      case_of("summary, optional members empty", ScanSummary{}, kSummaryEmpty),
      case_of("analysis", full_scan(),
              R"({"location":)" + kLocationFull + R"(,"entries":[)" + kScanEntryFull + "," + kScanEntryEmpty +
                  R"(],"summary":)" + kSummaryFull + R"(,"warnings":[)" + kMsgFull + "," + kMsgEmpty + "]}"),
      case_of(
          "empty analysis", ScanResult{},
          R"({"location":)" + kLocationEmpty + R"(,"entries":[],"summary":)" + kSummaryEmpty + R"(,"warnings":[]})"),
      case_of("plan options", full_options(), kOptionsFull),
      case_of("plan options, optional members empty", PlanOptions{}, kOptionsEmpty),
      case_of("plan entry", full_plan_entry(), kPlanEntryFull),
      case_of("plan entry, optional members empty", PlanEntry{}, kPlanEntryEmpty),
      case_of("plan", full_plan(),
              R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","location_path":"/home/ana/Bureau",)"
              R"("destination_root":"/home/ana/Rangement","entries":[)" +
                  kPlanEntryFull + "," + kPlanEntryEmpty + R"(],"blocked":[)" + kPlanEntryFull +
                  R"(],"collisions":3,"total_size":18446744073709551615,"created_ms":1700000000999,"limited_to":2,)"
                  R"("extra_roots":["/home/ana/Archives","/home/ana/Photos"],"kind":"quarantaine"})"),
      case_of("plan, optional members empty", Plan{},
              R"({"id":"","location_path":"","destination_root":"","entries":[],"blocked":[],"collisions":0,)"
              R"("total_size":0,"created_ms":0,"limited_to":null,"extra_roots":[],"kind":null})"),
  };
}

TEST(RecordWritersTest, BothWritersGiveTheSameTextForEveryRecord) {
  for (const Case& c : cases()) {
    // Only the compact text is compared with a fixed expectation. It catches a mistake shared by
    // both writers, such as a renamed key, which comparing them with each other cannot show.
    EXPECT_EQ(c.straight(-1), c.written) << c.name;
    // -1 is the compact form; 0 and 2 are checked only for agreement between the writers. Together
    // with the line above, the round for -1 also ties the document's text to the expected one.
    for (int indent : {-1, 0, 2})
      EXPECT_EQ(c.straight(indent), c.through_document(indent)) << c.name << ", indent " << indent;
  }
}

// A plan written in pieces as it is made gives the text written whole, byte for byte, in
// pieces of about a megabyte (a piece ends where an object or array closes).
TEST(RecordWritersTest, PlanWrittenInPiecesIsTheSameText) {
  // Starts with two entries and gains 6000 more of roughly 610 compact bytes each, about 3.5
  // megabytes in all, which is enough to need several pieces.
  Plan large = full_plan();
  for (int i = 0; i < 6000; ++i) {
    PlanEntry entry = full_plan_entry();
    entry.id = "e" + std::to_string(i);
    // The name mixes a two-byte character, quotes that must be escaped and 100 bytes of padding,
    // so the pieces carry more than plain ASCII.
    entry.name = "Relev\xC3\xA9 \"" + std::to_string(i) + "\" " + std::string(100, 'x') + ".pdf";
    large.entries.push_back(entry);
  }
  for (const Plan& plan : {full_plan(), large}) {
    for (int indent : {-1, 2}) {
      std::vector<std::string> pieces;
      // A string_view does not own its characters, so the piece is copied before the callback
      // returns.
      write_json_text(plan, indent, [&](std::string_view piece) { pieces.emplace_back(piece); });
      std::string joined;
      for (const std::string& piece : pieces) joined += piece;
      EXPECT_EQ(joined, to_json_text(plan, indent)) << plan.entries.size() << " entries, indent " << indent;
      // The last piece is left out because it holds whatever remains and may be short. Writing i +
      // 1 < size() also avoids the wrap-around that size() - 1 would give with no pieces.
      for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        EXPECT_GE(pieces[i].size(), 1024u * 1024u) << "piece " << i;
        // A piece may pass the megabyte only until the next closing bracket. With entries this
        // small, one closes long before the 64 KiB allowed, so lengths stay from 1048576 to
        // 1114111 bytes.
        EXPECT_LT(pieces[i].size(), 1024u * 1024u + 64u * 1024u) << "piece " << i;
      }
      // Without this, a writer that handed over the whole plan at once would pass, since a single
      // piece skips the size checks. The plan of two entries is exempt because it is far below a
      // megabyte.
      if (plan.entries.size() > 1000) EXPECT_GT(pieces.size(), 1u) << "indent " << indent;
    }
  }
}

}  // namespace
}  // namespace clarova
