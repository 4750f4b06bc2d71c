// The engine records as JSON: members in order, enumeration texts, strict reading, no throw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/json.hpp"
#include "engine/base/message.hpp"
#include "engine/records/records.hpp"

namespace clarova {
namespace {

// ---- sample records -------------------------------------------------------------

ScanEntry directory_entry() {
  // Extension, mime, category and size are left at their defaults, so the write test can check
  // that unset optionals come out as null and an unset size as 0.
  ScanEntry e;
  e.id = "e3";
  e.path = "/home/ana/Bureau/Projets";
  e.name = "Projets";
  e.parent = "/home/ana/Bureau";
  e.modified_ms = 1700000000000;
  e.kind = EntryKind::Directory;
  e.ignored = IgnoreReason::NonEmptyDirectory;
  e.child_count = 4;
  return e;
}

// Neither modified_ms nor child_count is set here. The expected JSON therefore has 0 for the plain
// number and null for the optional count, which keeps the two kinds of default apart.
ScanEntry unreadable_entry() {
  ScanEntry e;
  e.id = "x1";
  e.path = "/home/ana/Bureau/secret";
  e.name = "secret";
  e.parent = "/home/ana/Bureau";
  e.kind = EntryKind::Other;
  e.ignored = IgnoreReason::Unreadable;
  return e;
}

// The entry with awkward values: a path outside ASCII, an upper-case suffix beside a lower-case
// extension, extreme numbers, and both JSON shapes of a risk. The round trips rely on it to show
// that nothing is altered on the way.
ScanEntry file_entry() {
  ScanEntry e;
  e.id = "e1";
  e.path = "/home/ana/Bureau/Été 2024.PNG";
  e.name = "Été 2024.PNG";
  e.parent = "/home/ana/Bureau";
  e.extension = "png";
  e.mime = "image/png";
  // 18446744073709551615 fits neither a signed 64-bit integer nor a double exactly, so a writer or
  // reader going through either would change it and break the equality checks.
  e.size = std::numeric_limits<std::uint64_t>::max();
  // A negative time lies before the epoch and is legal: modified_ms is signed, unlike size, for
  // which the malformed cases expect -1 to be refused.
  e.modified_ms = -5;
  e.kind = EntryKind::File;
  e.category = "images";
  e.risks = {Risk::cloud("Dropbox"), Risk{RiskKind::RecentlyModified, {}}};
  return e;
}

// Later tests address the parts of this sample by index, so the order matters: entries[0] is the
// file, [1] the directory and [2] the unreadable item. The summary figures are set by hand, not
// computed from the entries; total_size is 12 although the file's size is the 64-bit maximum.
ScanResult scan_result() {
  ScanResult r;
  // The values are given by position and must follow the declaration order of the members. The
  // three booleans are system_detected, exists and writable, as the expected JSON in the risks
  // test shows; swapping two would still compile.
  r.location = {"scan",
                "/home/ana/Bureau",
                "Bureau",
                false,
                true,
                false,
                {Risk::cloud("OneDrive"), Risk{RiskKind::ExternalVolume, {}}, Risk{RiskKind::ReadOnlyLocation, {}}}};
  r.entries = {file_entry(), directory_entry(), unreadable_entry()};
  r.summary.files = 1;
  r.summary.ignored = 2;
  r.summary.total_size = 12;
  r.summary.sortable = 1;
  // The second category has zero counts on purpose: it must still be written. The nested error
  // test later overwrites its third value through by_category[1][2].
  r.summary.by_category = {{"images", 1, 12}, {"a-classer", 0, 0}};
  r.summary.duration_ms = 7;
  r.summary.truncated_at = 50000;
  r.warnings = {Msg{"avert.illisible", {{"nom", "secret"}}, "secret est illisible"}};
  return r;
}

// Fills each member that the defaults leave null or empty, and picks Skip because a default
// PlanOptions writes "keep-both". A member lost by the writer or reader thus shows up as a
// difference instead of hiding behind its default.
PlanOptions full_options() {
  PlanOptions o;
  o.policy = CollisionPolicy::Skip;
  o.destination_root = "/home/ana/Rangement";
  o.explicit_directories = {"/home/ana/Bureau/Projets"};
  o.max_selected = 25;
  o.folder_names = {{"images", "Photos"}};
  // The empty alias list for "pdf" checks that a key without names is kept as ["pdf",[]] and not
  // dropped.
  o.folder_aliases = {{"images", {"Images", "Pictures"}}, {"pdf", {}}};
  o.destinations = {{"/home/ana/Bureau/a.pdf", "/home/ana/Archives"}};
  return o;
}

PlanEntry plan_entry(std::string id) {
  PlanEntry e;
  e.id = id;
  e.source = "/home/ana/Bureau/" + id + ".pdf";
  e.destination = "/home/ana/Bureau/PDF/" + id + " (2).pdf";
  e.name = id + ".pdf";
  e.final_name = id + " (2).pdf";
  e.category = "pdf";
  e.size = 3;
  e.modified_ms = 1700000000123;
  e.selected = true;
  e.collision = true;
  e.policy = CollisionPolicy::KeepBoth;
  e.matched_rule = "regle-1";
  e.warnings = {Msg{"avert.collision", {}, "Un élément porte déjà ce nom."}};
  return e;
}

// The totals are typed in, not computed, but agree with the entries: three have collision set,
// counting the blocked one, and the two selected ones of size 3 add up to 6. Keep them in step
// when changing plan_entry.
Plan full_plan() {
  Plan p;
  p.id = "0f8fad5b-d9cb-469f-a165-70867728950e";
  p.location_path = "/home/ana/Bureau";
  p.destination_root = "/home/ana/Bureau";
  p.entries = {plan_entry("e1"), plan_entry("e2")};
  PlanEntry blocked = plan_entry("e4");
  blocked.selected = false;
  // This is the one sample entry with a block message. The omission test reads it as its PlanEntry
  // case, so that "blocked" starts from a real value before being removed or set to null.
  blocked.blocked = Msg{"bloque.cloud", {{"nom", "e4.pdf"}}, "e4.pdf est en ligne"};
  p.blocked = {blocked};
  p.collisions = 3;
  p.total_size = 6;
  p.created_ms = 1700000000999;
  p.limited_to = 2;
  p.extra_roots = {"/home/ana/Archives"};
  p.kind = OperationKind::Tidying;
  return p;
}

// Writes the record, goes through JSON text and reads it back with `read`.
template <class T, class Read>
Result<T> through_text(const T& record, Read read) {
  // Dumping to text and parsing again, instead of handing the Json object straight to the reader,
  // also tests number formatting and UTF-8. A parse failure is passed on as an error, so the
  // caller's ASSERT can print its detail.
  auto parsed = json::parse(to_json(record).dump());
  if (!parsed) return fail(parsed.error());
  return read(*parsed);
}

// Returns the keys in iteration order, without sorting, since the order tests compare them with
// the expected sequence. The argument must be a JSON object, because key() has no meaning for
// array elements.
std::vector<std::string> member_names(const Json& object) {
  std::vector<std::string> names;
  for (auto it = object.begin(); it != object.end(); ++it) names.push_back(it.key());
  return names;
}

// A case-sensitive substring search in the detail text. Tests use it so that the rest of the
// wording can change without breaking them.
bool mentions(const EngineError& error, std::string_view text) { return error.detail.find(text) != std::string::npos; }

// ---- writing ----------------------------------------------------------------------

TEST(RecordsWriteTest, ScanEntryOfDirectoryAndOfUnreadableItem) {
  // Comparing the whole dumped text fixes the member order and the spelling of the values, and
  // also that an unset optional is written as null instead of being left out. The adjacent raw
  // strings join into one literal.
  EXPECT_EQ(to_json(directory_entry()).dump(),
            R"({"id":"e3","path":"/home/ana/Bureau/Projets","name":"Projets","parent":"/home/ana/Bureau",)"
            R"("extension":null,"mime":null,"size":0,"modified_ms":1700000000000,"kind":"directory",)"
            R"("category":null,"ignored":"non-empty-directory","risks":[],"child_count":4})");
  EXPECT_EQ(to_json(unreadable_entry()).dump(),
            R"({"id":"x1","path":"/home/ana/Bureau/secret","name":"secret","parent":"/home/ana/Bureau",)"
            R"("extension":null,"mime":null,"size":0,"modified_ms":0,"kind":"other",)"
            R"("category":null,"ignored":"unreadable","risks":[],"child_count":null})");
}

TEST(RecordsWriteTest, RisksCloudAsObjectOthersAsText) {
  // A cloud risk carries a provider name and so becomes a one-member object, while the other risks
  // shown here are bare texts. One list can mix both forms.
  EXPECT_EQ(to_json(file_entry().risks).dump(), R"([{"cloud-folder":"Dropbox"},"recently-modified"])");
  EXPECT_EQ(to_json(scan_result().location).dump(),
            R"({"id":"scan","path":"/home/ana/Bureau","label":"Bureau","system_detected":false,"exists":true,)"
            R"("writable":false,"risks":[{"cloud-folder":"OneDrive"},"external-volume","read-only-location"]})");
  EXPECT_EQ(to_json(Risk{RiskKind::LargeDirectory, {}}).dump(), R"("large-directory")");
}

TEST(RecordsWriteTest, SummaryCategoriesAsTripletsAndEmptyListKept) {
  // Each category is written as [key, count, size], so ["images",1,12] means one file of 12 bytes
  // in total. Position carries the meaning, which is why the reader tests refuse shorter and
  // longer lists.
  EXPECT_EQ(to_json(scan_result().summary).dump(),
            R"({"files":1,"directories":0,"ignored":2,"total_size":12,"sortable":1,)"
            R"("by_category":[["images",1,12],["a-classer",0,0]],"duration_ms":7,"truncated_at":50000})");
  // An empty category list must be written as [], not null: the reader requires by_category and
  // refuses null for it.
  EXPECT_EQ(to_json(ScanSummary{}).dump(), R"({"files":0,"directories":0,"ignored":0,"total_size":0,"sortable":0,)"
                                           R"("by_category":[],"duration_ms":0,"truncated_at":null})");
}

TEST(RecordsWriteTest, PlanOptionsPairsAndAliases) {
  // Folder names, aliases and destinations are written as lists of pairs, not as JSON objects
  // keyed by name, so the order of the pairs is part of the output.
  EXPECT_EQ(to_json(full_options()).dump(),
            R"({"policy":"skip","destination_root":"/home/ana/Rangement",)"
            R"("explicit_directories":["/home/ana/Bureau/Projets"],"max_selected":25,)"
            R"("folder_names":[["images","Photos"]],"folder_aliases":[["images",["Images","Pictures"]],["pdf",[]]],)"
            R"("destinations":[["/home/ana/Bureau/a.pdf","/home/ana/Archives"]]})");
  EXPECT_EQ(to_json(PlanOptions{}).dump(),
            R"({"policy":"keep-both","destination_root":null,"explicit_directories":[],"max_selected":null,)"
            R"("folder_names":[],"folder_aliases":[],"destinations":[]})");
}

TEST(RecordsWriteTest, MemberOrderOfEveryRecord) {
  using Names = std::vector<std::string>;
  // The extra parentheses around Names{...} are needed: the preprocessor does not treat braces as
  // grouping, so the commas inside would otherwise split the list into several macro arguments.
  EXPECT_EQ(member_names(to_json(scan_result())), (Names{"location", "entries", "summary", "warnings"}));
  EXPECT_EQ(member_names(to_json(plan_entry("e1"))),
            (Names{"id", "source", "destination", "name", "final_name", "category", "size", "modified_ms", "kind",
                   "selected", "collision", "policy", "matched_rule", "warnings", "blocked"}));
  EXPECT_EQ(member_names(to_json(full_plan())),
            (Names{"id", "location_path", "destination_root", "entries", "blocked", "collisions", "total_size",
                   "created_ms", "limited_to", "extra_roots", "kind"}));
}

TEST(RecordsWriteTest, PlanEntryAndPlanValues) {
  const Json plan = to_json(full_plan());
  EXPECT_EQ(plan["entries"][0]["kind"], "file");
  EXPECT_EQ(plan["entries"][0]["policy"], "keep-both");
  EXPECT_EQ(plan["entries"][0]["blocked"], nullptr);
  EXPECT_EQ(plan["entries"][0]["warnings"].dump(),
            R"([{"code":"avert.collision","params":[],"text":"Un élément porte déjà ce nom."}])");
  EXPECT_EQ(plan["blocked"][0]["blocked"].dump(),
            R"({"code":"bloque.cloud","params":[["nom","e4.pdf"]],"text":"e4.pdf est en ligne"})");
  EXPECT_EQ(plan["limited_to"], 2);
  EXPECT_EQ(plan["extra_roots"].dump(), R"(["/home/ana/Archives"])");

  // Clears two optionals on a copy of the full plan to check that they remain in the JSON as null
  // at both levels, in the plan itself and in a nested entry.
  Plan bare = full_plan();
  bare.limited_to.reset();
  bare.entries[0].matched_rule.reset();
  const Json written = to_json(bare);
  // contains() has to come first. The Json is const, so operator[] cannot insert a missing key,
  // and looking one up would be invalid; the && stops before that and reports a plain test
  // failure.
  EXPECT_TRUE(written.contains("limited_to") && written["limited_to"].is_null());
  EXPECT_TRUE(written["entries"][0].contains("matched_rule") && written["entries"][0]["matched_rule"].is_null());
}

// ---- enumeration texts -------------------------------------------------------------

TEST(RecordsEnumTest, TextsAndReadingBack) {
  // Each pair is checked in both directions: the value must give the text, and the text must give
  // back the same value. A new enumerator is covered once it has a row here.
  const std::pair<IgnoreReason, const char*> reasons[] = {
      {IgnoreReason::Hidden, "hidden"},
      {IgnoreReason::SystemFile, "system-file"},
      {IgnoreReason::Shortcut, "shortcut"},
      {IgnoreReason::Trash, "trash"},
      {IgnoreReason::MountPoint, "mount-point"},
      {IgnoreReason::Symlink, "symlink"},
      {IgnoreReason::NonEmptyDirectory, "non-empty-directory"},
      {IgnoreReason::EmptyDirectory, "empty-directory"},
      {IgnoreReason::AlreadySorted, "already-sorted"},
      {IgnoreReason::ApplicationBundle, "application-bundle"},
      {IgnoreReason::Unreadable, "unreadable"},
      {IgnoreReason::ExcludedByUser, "excluded-by-user"},
  };
  for (const auto& [reason, text] : reasons) {
    EXPECT_EQ(to_text(reason), text);
    // The second argument is the member name that the reader puts into its error message; it plays
    // no part in the match.
    auto back = ignore_reason_from(Json(text), "ignored");
    // ASSERT rather than EXPECT, because the next line dereferences the result and must not run
    // when reading failed.
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(*back, reason);
  }
  const std::pair<CollisionPolicy, const char*> policies[] = {
      {CollisionPolicy::KeepBoth, "keep-both"}, {CollisionPolicy::Skip, "skip"}, {CollisionPolicy::Ask, "ask"}};
  for (const auto& [policy, text] : policies) {
    EXPECT_EQ(to_text(policy), text);
    auto back = collision_policy_from(Json(text), "policy");
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(*back, policy);
  }
  const std::pair<EntryKind, const char*> kinds[] = {{EntryKind::File, "file"},
                                                     {EntryKind::Directory, "directory"},
                                                     {EntryKind::Symlink, "symlink"},
                                                     {EntryKind::Other, "other"}};
  for (const auto& [kind, text] : kinds) {
    EXPECT_EQ(to_text(kind), text);
    auto back = entry_kind_from(Json(text), "kind");
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(*back, kind);
  }
}

TEST(RecordsEnumTest, UnknownOrMistypedTextRefusedNamingMemberAndValue) {
  // "Hidden" differs from the accepted "hidden" by its capital alone, so this shows that matching
  // is case-sensitive. The error must name both the refused value and the member holding it.
  auto reason = ignore_reason_from(Json("Hidden"), "ignored");
  ASSERT_FALSE(reason);
  EXPECT_EQ(reason.error().kind, ErrorKind::Invalid);
  EXPECT_TRUE(mentions(reason.error(), "Hidden"));
  EXPECT_TRUE(mentions(reason.error(), "ignored"));

  auto policy = collision_policy_from(Json("overwrite"), "policy");
  ASSERT_FALSE(policy);
  EXPECT_TRUE(mentions(policy.error(), "overwrite"));
  EXPECT_FALSE(collision_policy_from(Json(1), "policy"));
  EXPECT_FALSE(collision_policy_from(Json(nullptr), "policy"));
  // A list holding one valid text is refused too; the reader does not unwrap it.
  EXPECT_FALSE(ignore_reason_from(Json::array({"hidden"}), "ignored"));
}

// ---- reading --------------------------------------------------------------------

TEST(RecordsReadTest, RoundTripsThroughText) {
  const ScanResult scan = scan_result();
  auto scan_back = through_text(scan, scan_result_from_json);
  ASSERT_TRUE(scan_back) << scan_back.error().detail;
  EXPECT_EQ(*scan_back, scan);

  // Covers both ends: all options filled, and the defaults, where the nulls and empty lists
  // written must read back as unset optionals and empty containers.
  for (const PlanOptions& options : {full_options(), PlanOptions{}}) {
    auto back = through_text(options, plan_options_from_json);
    ASSERT_TRUE(back) << back.error().detail;
    EXPECT_EQ(*back, options);
  }

  Plan bare;  // nothing optional set, no entries
  for (const Plan& plan : {full_plan(), bare}) {
    auto back = through_text(plan, plan_from_json);
    ASSERT_TRUE(back) << back.error().detail;
    EXPECT_EQ(*back, plan);
  }
}

TEST(RecordsReadTest, ScanEntryOptionalMembersMayBeOmittedOrNull) {
  Json entry = to_json(file_entry());
  // Extension, mime and category hold real values in this sample, while ignored and child_count
  // are already null in it. After the erase the five are truly absent, which is a different input
  // from null.
  for (const char* member : {"extension", "mime", "category", "ignored", "child_count"}) entry.erase(member);
  auto omitted = scan_entry_from_json(entry);
  ASSERT_TRUE(omitted) << omitted.error().detail;
  EXPECT_EQ(omitted->extension, std::nullopt);
  EXPECT_EQ(omitted->mime, std::nullopt);
  EXPECT_EQ(omitted->category, std::nullopt);
  EXPECT_EQ(omitted->ignored, std::nullopt);
  EXPECT_EQ(omitted->child_count, std::nullopt);
  // Members beside the erased ones must still be read, including the 64-bit maximum size and both
  // risk shapes.
  EXPECT_EQ(omitted->size, file_entry().size);
  EXPECT_EQ(omitted->risks, file_entry().risks);

  auto nulls = scan_entry_from_json(to_json(unreadable_entry()));
  ASSERT_TRUE(nulls);
  EXPECT_EQ(*nulls, unreadable_entry());
}

// For every member of a record's JSON: removing it must fail naming it, unless it
// is one of the members the record may omit.
struct OmissionCase {
  const char* record;
  Json json;
  // Members the reader accepts both when absent and when null. A member not listed here must be
  // refused in both forms.
  std::vector<std::string> may_omit;
  std::function<Status(const Json&)> read;
};

template <class Read>
std::function<Status(const Json&)> status_of(Read read) {
  // The readers return results of different types, which could not share one table. This wrapper
  // drops the value and keeps success or the error, so a std::function with one signature fits
  // them; the reader is captured by copy and can outlive the call.
  return [read](const Json& json) -> Status {
    auto result = read(json);
    if (!result) return fail(result.error());
    return {};
  };
}

TEST(RecordsReadTest, EachMemberRequiredUnlessOptional) {
  // A member is exercised only if the sample JSON contains it. Since unset optionals are written
  // as null, the keys are there in any case; adding a member to a record means deciding whether it
  // belongs in may_omit.
  const OmissionCase cases[] = {
      {"ScanEntry",
       to_json(file_entry()),
       {"extension", "mime", "category", "ignored", "child_count"},
       status_of(scan_entry_from_json)},
      {"Location", to_json(scan_result().location), {}, status_of(location_from_json)},
      {"ScanSummary", to_json(scan_result().summary), {"truncated_at"}, status_of(scan_summary_from_json)},
      {"ScanResult", to_json(scan_result()), {}, status_of(scan_result_from_json)},
      {"PlanOptions",
       to_json(full_options()),
       {"destination_root", "max_selected", "folder_names", "folder_aliases", "destinations"},
       status_of(plan_options_from_json)},
      {"PlanEntry", to_json(full_plan().blocked[0]), {"matched_rule", "blocked"}, status_of(plan_entry_from_json)},
      {"Plan", to_json(full_plan()), {"limited_to", "extra_roots", "kind"}, status_of(plan_from_json)},
  };
  for (const OmissionCase& c : cases) {
    // The untouched record must read first. Otherwise a later refusal could come from a bad sample
    // and would prove nothing about the removed member.
    ASSERT_TRUE(c.read(c.json)) << c.record;
    for (const std::string& member : member_names(c.json)) {
      const bool optional = std::find(c.may_omit.begin(), c.may_omit.end(), member) != c.may_omit.end();
      Json without = c.json;
      without.erase(member);
      // Null is tried as well as absence, because the two must be treated alike: both accepted for
      // an optional member, both refused for a required one.
      Json as_null = c.json;
      as_null[member] = nullptr;
      for (const Json& variant : {without, as_null}) {
        const Status read = c.read(variant);
        if (optional) {
          // The streamed message is evaluated only when the expectation fails, so error() is not
          // called on a successful read.
          EXPECT_TRUE(read) << c.record << " without " << member << ": " << read.error().detail;
        } else {
          ASSERT_FALSE(read) << c.record << " without " << member;
          EXPECT_EQ(read.error().kind, ErrorKind::Invalid);
          // The guillemets make the match exact. A bare search for "size" would also be satisfied
          // by an error about "total_size", whereas « size » is not.
          EXPECT_TRUE(mentions(read.error(), "« " + member + " »")) << read.error().detail;
        }
      }
    }
  }
}

TEST(RecordsReadTest, PlanOptionsDefaultsWhenOmitted) {
  // The smallest options text the reader accepts: the policy and the explicit directories are the
  // two required members, and the rest fall back to unset or empty.
  auto options = plan_options_from_json(Json::parse(R"({"policy":"ask","explicit_directories":[]})"));
  ASSERT_TRUE(options) << options.error().detail;
  EXPECT_EQ(options->policy, CollisionPolicy::Ask);
  EXPECT_EQ(options->destination_root, std::nullopt);
  EXPECT_EQ(options->max_selected, std::nullopt);
  EXPECT_TRUE(options->folder_names.empty());
  EXPECT_TRUE(options->folder_aliases.empty());
  EXPECT_TRUE(options->destinations.empty());

  // The counterpart: giving an optional list does not make up for the missing
  // explicit_directories, which has no default when reading.
  auto no_dirs = plan_options_from_json(Json::parse(R"({"policy":"ask","folder_names":[]})"));
  ASSERT_FALSE(no_dirs);
  EXPECT_TRUE(mentions(no_dirs.error(), "explicit_directories"));
}

TEST(RecordsReadTest, UnknownEnumerationTextsRefused) {
  struct Case {
    // The pointer locates the value to overwrite; named is the same place in the notation of the
    // error messages. "/entries/0/risks/1" becomes "entries[0].risks[1]".
    const char* pointer;
    Json value;
    const char* named;
  };
  // The last row uses a text that is valid as an object key but not as a bare risk, since a cloud
  // risk without its provider name is incomplete.
  const Case cases[] = {
      {"/entries/0/kind", "folder", "entries[0].kind"},
      {"/entries/1/ignored", "secret", "entries[1].ignored"},
      {"/entries/0/risks/1", "flooded", "entries[0].risks[1]"},
      {"/entries/0/risks/0", Json::parse(R"({"icloud":"x"})"), "entries[0].risks[0]"},
      {"/location/risks/0", "cloud-folder", "location.risks[0]"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps one bad value per document, so the position named in the
    // error can only be the one just changed.
    Json scan = to_json(scan_result());
    scan[Json::json_pointer(c.pointer)] = c.value;
    auto read = scan_result_from_json(scan);
    ASSERT_FALSE(read) << c.pointer;
    EXPECT_EQ(read.error().kind, ErrorKind::Invalid);
    EXPECT_TRUE(mentions(read.error(), c.named)) << read.error().detail;
  }
  Json plan = to_json(full_plan());
  plan["blocked"][0]["policy"] = "overwrite";
  auto read = plan_from_json(plan);
  ASSERT_FALSE(read);
  EXPECT_TRUE(mentions(read.error(), "overwrite"));
  EXPECT_TRUE(mentions(read.error(), "blocked[0].policy"));
}

TEST(RecordsReadTest, RiskInputForms) {
  auto cloud = risk_from_json(Json::parse(R"({"cloud-folder":"Google Drive"})"));
  ASSERT_TRUE(cloud);
  EXPECT_EQ(*cloud, Risk::cloud("Google Drive"));
  auto recent = risk_from_json(Json("recently-modified"));
  ASSERT_TRUE(recent);
  EXPECT_EQ(*recent, (Risk{RiskKind::RecentlyModified, {}}));

  // These texts are well-formed JSON but not valid risks: an extra key, no key, a provider that is
  // not text, the cloud kind without a provider, wrong case, and other JSON types. Ill-formed text
  // would make Json::parse throw before the reader is reached.
  for (const char* text :
       {R"({"cloud-folder":"x","extra":1})", R"({})", R"({"cloud-folder":null})", R"({"cloud-folder":3})",
        R"("cloud-folder")", R"("Recently-Modified")", R"(5)", R"(["external-volume"])", R"(null)"}) {
    auto read = risk_from_json(Json::parse(text));
    ASSERT_FALSE(read) << text;
    EXPECT_EQ(read.error().kind, ErrorKind::Invalid) << text;
  }
}

TEST(RecordsReadTest, UnknownMembersIgnored) {
  // Extra members are added at several depths and with several types. Comparing with the untouched
  // sample shows that they are skipped without disturbing their neighbours.
  Json scan = to_json(scan_result());
  scan["version"] = 2;
  scan["location"]["colour"] = "blue";
  scan["entries"][0]["thumbnail"] = Json::object();
  scan["summary"]["speed"] = 1.5;
  auto scan_back = scan_result_from_json(scan);
  ASSERT_TRUE(scan_back) << scan_back.error().detail;
  EXPECT_EQ(*scan_back, scan_result());

  Json plan = to_json(full_plan());
  plan["note"] = nullptr;
  plan["entries"][1]["preview"] = Json::array();
  auto plan_back = plan_from_json(plan);
  ASSERT_TRUE(plan_back) << plan_back.error().detail;
  EXPECT_EQ(*plan_back, full_plan());

  Json options = to_json(full_options());
  options["theme"] = "dark";
  auto options_back = plan_options_from_json(options);
  ASSERT_TRUE(options_back);
  EXPECT_EQ(*options_back, full_options());
}

TEST(RecordsReadTest, MalformedInputsGiveErrors) {
  struct Case {
    const char* what;
    std::function<Status(const Json&)> read;
    const char* text;
  };
  const auto scan = status_of(scan_result_from_json);
  const auto entry = status_of(scan_entry_from_json);
  const auto summary = status_of(scan_summary_from_json);
  const auto options = status_of(plan_options_from_json);
  const auto plan = status_of(plan_from_json);
  // The fragments hold valid members and end in a comma, so a case adds what is left. This one
  // lacks size and modified_ms, the next lacks by_category, the third entries. Cases that spoil a
  // member already in a fragment, such as risks, kind or created_ms, spell out the whole object
  // instead of repeating a key.
  const std::string e = R"("id":"e1","path":"/a","name":"a","parent":"/","kind":"file","risks":[],)";
  const std::string s = R"("files":0,"directories":0,"ignored":0,"total_size":0,"sortable":0,"duration_ms":0,)";
  const std::string p = R"("id":"p","location_path":"/","destination_root":"/","collisions":0,"total_size":0,)"
                        R"("created_ms":0,"blocked":[],)";
  // The columns are a label, the reader's name and the input. The limits lie one step past the
  // range: 18446744073709551616 is 2^64, 9223372036854775808 is 2^63 and 4294967296 is 2^32. They
  // must be refused, not wrapped or rounded.
  const std::string cases_text[][3] = {
      {"scan as array", "scan", "[]"},
      {"scan as null", "scan", "null"},
      {"scan as number", "scan", "42"},
      {"scan as text", "scan", R"("scan")"},
      {"entries as object", "scan", R"({"location":{},"entries":{},"summary":{},"warnings":[]})"},
      {"entry as array", "entry", "[1,2,3]"},
      {"negative size", "entry", "{" + e + R"("size":-1,"modified_ms":0})"},
      {"size over 64 bits", "entry", "{" + e + R"("size":18446744073709551616,"modified_ms":0})"},
      {"size as fraction", "entry", "{" + e + R"("size":1.5,"modified_ms":0})"},
      {"size as text", "entry", "{" + e + R"("size":"1","modified_ms":0})"},
      {"size as huge float", "entry", "{" + e + R"("size":1e300,"modified_ms":0})"},
      {"modified over signed 64 bits", "entry", "{" + e + R"("size":0,"modified_ms":9223372036854775808})"},
      {"child_count negative", "entry", "{" + e + R"("size":0,"modified_ms":0,"child_count":-2})"},
      {"extension as number", "entry", "{" + e + R"("size":0,"modified_ms":0,"extension":1})"},
      {"risks as object", "entry",
       R"({"id":"e1","path":"/a","name":"a","parent":"/","kind":"file","risks":{},"size":0,"modified_ms":0})"},
      {"kind as number", "entry",
       R"({"id":"e1","path":"/a","name":"a","parent":"/","kind":0,"risks":[],"size":0,"modified_ms":0})"},
      {"category too short", "summary", "{" + s + R"("by_category":[["images",1]]})"},
      {"category too long", "summary", "{" + s + R"("by_category":[["images",1,2,3]]})"},
      {"category count negative", "summary", "{" + s + R"("by_category":[["images",-1,0]]})"},
      {"category key number", "summary", "{" + s + R"("by_category":[[1,1,0]]})"},
      {"category as object", "summary", "{" + s + R"("by_category":[{"key":"images"}]})"},
      {"truncated_at as text", "summary", "{" + s + R"("by_category":[],"truncated_at":"50000"})"},
      {"options as array", "options", R"([["policy","skip"]])"},
      {"directories not texts", "options", R"({"policy":"skip","explicit_directories":[1]})"},
      {"directories as text", "options", R"({"policy":"skip","explicit_directories":"/a"})"},
      {"max_selected over 32 bits", "options",
       R"({"policy":"skip","explicit_directories":[],"max_selected":4294967296})"},
      {"max_selected negative", "options", R"({"policy":"skip","explicit_directories":[],"max_selected":-1})"},
      {"folder name single", "options", R"({"policy":"skip","explicit_directories":[],"folder_names":[["a"]]})"},
      {"folder name triple", "options",
       R"({"policy":"skip","explicit_directories":[],"folder_names":[["a","b","c"]]})"},
      {"alias names not list", "options",
       R"({"policy":"skip","explicit_directories":[],"folder_aliases":[["a","b"]]})"},
      {"alias names not texts", "options",
       R"({"policy":"skip","explicit_directories":[],"folder_aliases":[["a",[1]]]})"},
      {"destinations as text", "options", R"({"policy":"skip","explicit_directories":[],"destinations":"x"})"},
      {"plan entries as text", "plan", "{" + p + R"("entries":"x"})"},
      {"plan entry as array", "plan", "{" + p + R"("entries":[[]]})"},
      {"plan entry empty", "plan", "{" + p + R"("entries":[{}]})"},
      {"limited_to negative", "plan", "{" + p + R"("entries":[],"limited_to":-1})"},
      {"extra_roots not texts", "plan", "{" + p + R"("entries":[],"extra_roots":[1]})"},
      {"created_ms fraction", "plan",
       R"({"id":"p","location_path":"/","destination_root":"/","collisions":0,"total_size":0,)"
       R"("created_ms":0.5,"blocked":[],"entries":[]})"},
  };
  for (const auto& [what, reader, text] : cases_text) {
    // Parsing happens outside the no-throw check, so the inputs have to be well-formed JSON; what
    // is tested is the reader's handling of wrong content.
    const Json input = Json::parse(text);
    // A name other than the first four selects the plan reader, so a new row must spell its reader
    // exactly. The wrappers share one type, which lets the reference bind without copying.
    const auto& read = reader == "scan"      ? scan
                       : reader == "entry"   ? entry
                       : reader == "summary" ? summary
                       : reader == "options" ? options
                                             : plan;
    // Declared before the macro because the assignment happens inside the macro's own scope, while
    // the checks below still need the result.
    Status result;
    ASSERT_NO_THROW(result = read(input)) << what;
    ASSERT_FALSE(result) << what;
    EXPECT_EQ(result.error().kind, ErrorKind::Invalid) << what;
  }
}

TEST(RecordsReadTest, NestedErrorsNameThePosition) {
  Json scan = to_json(scan_result());
  // Removing kind from the third entry must give the full path with its index, entries[2].kind,
  // and not just the name of the member.
  scan["entries"][2].erase("kind");
  auto read = scan_result_from_json(scan);
  ASSERT_FALSE(read);
  EXPECT_TRUE(mentions(read.error(), "« entries[2].kind »")) << read.error().detail;

  Json plan = to_json(full_plan());
  // The params of a message are a list of pairs, so a text is refused. The two checks look for the
  // member and for its enclosing path separately, leaving open how the message joins them.
  plan["blocked"][0]["blocked"]["params"] = "nom";
  auto plan_read = plan_from_json(plan);
  ASSERT_FALSE(plan_read);
  EXPECT_TRUE(mentions(plan_read.error(), "params")) << plan_read.error().detail;
  EXPECT_TRUE(mentions(plan_read.error(), "blocked[0].blocked")) << plan_read.error().detail;

  Json summary = to_json(scan_result().summary);
  // Changes ["a-classer",0,0] to ["a-classer",0,-4]. Both indexes count from zero, so the error
  // must name by_category[1][2].
  summary["by_category"][1][2] = -4;
  auto summary_read = scan_summary_from_json(summary);
  ASSERT_FALSE(summary_read);
  EXPECT_TRUE(mentions(summary_read.error(), "by_category[1][2]")) << summary_read.error().detail;
}

// Every value of a fully filled record replaced in turn by values of other types:
// the reader never throws, and a value of a different JSON type is always refused.
void visit_values(const Json& value, const Json::json_pointer& at, std::vector<Json::json_pointer>& out) {
  // Walks the children before adding the container itself, so lists and objects are collected as
  // well as plain values. An entry's risks thus yield a pointer to each element, then one to the
  // list.
  if (value.is_object()) {
    // The / operator returns a new, longer pointer and leaves `at` unchanged, so siblings start
    // from the same parent path.
    for (auto it = value.begin(); it != value.end(); ++it) visit_values(it.value(), at / it.key(), out);
  } else if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) visit_values(value[i], at / i, out);
  }
  // The empty pointer stands for the whole document and is left out; only values inside it get
  // replaced.
  if (!at.empty()) out.push_back(at);
}

int type_group(const Json& value) {
  // The JSON library has separate types for signed, unsigned and floating numbers. They share
  // group 0 here, because swapping one number for another may be legal: -1 is a valid modified_ms.
  // Adding 1 to the other types keeps them clear of that group.
  if (value.is_number()) return 0;
  return static_cast<int>(value.type()) + 1;
}

TEST(RecordsReadTest, EveryValueReplacedByOtherTypesNeverThrows) {
  // Covers the JSON types, with several numbers for the edges: negative, fractional, the unsigned
  // 64-bit maximum, and a float far beyond integer range.
  const Json replacements[] = {nullptr,
                               true,
                               -1,
                               1.5,
                               Json(18446744073709551615ull),
                               "x",
                               Json::array(),
                               Json::object(),
                               Json::array({Json::array({1})}),
                               Json(1e300)};
  struct Doc {
    Json json;
    std::function<Status(const Json&)> read;
  };
  const Doc docs[] = {{to_json(scan_result()), status_of(scan_result_from_json)},
                      {to_json(full_plan()), status_of(plan_from_json)},
                      {to_json(full_options()), status_of(plan_options_from_json)}};
  int refused = 0;
  for (const Doc& doc : docs) {
    std::vector<Json::json_pointer> pointers;
    visit_values(doc.json, Json::json_pointer(), pointers);
    for (const auto& at : pointers) {
      const Json& original = doc.json[at];
      // Null in a sample marks an unset optional, and nothing there tells which type it expects. A
      // text in a null extension, for example, would rightly be accepted.
      if (original.is_null()) continue;
      for (const Json& replacement : replacements) {
        Json mutated = doc.json;
        mutated[at] = replacement;
        Status result;
        // The no-throw check applies to each replacement, including those that may be read
        // successfully. The message gives the pointer and the new value, enough to reproduce a
        // failure.
        ASSERT_NO_THROW(result = doc.read(mutated)) << at.to_string() << " = " << replacement.dump();
        // Refusal is demanded only when the type clearly differs. Replacing a size by true must
        // fail, but replacing it by -1 stays in the number group and is checked for exceptions
        // alone. Null is exempt because optional members accept it.
        if (!replacement.is_null() && type_group(replacement) != type_group(original)) {
          ASSERT_FALSE(result) << at.to_string() << " = " << replacement.dump();
          EXPECT_EQ(result.error().kind, ErrorKind::Invalid);
          ++refused;
        }
      }
    }
  }
  // Guards against a loop that passes because it visited almost nothing. It is a lower bound, so
  // samples can grow without changing it.
  EXPECT_GT(refused, 500);
}

}  // namespace
}  // namespace clarova
