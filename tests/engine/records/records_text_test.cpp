// The large records straight between text and record: the writer gives the bytes of
// json::dump(to_json(x)) for every field and every odd path, and the text readers accept
// and refuse exactly what the Json readers do, with the same texts, and refuse a key given
// twice.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/base/json.hpp"
#include "engine/records/records.hpp"

namespace clarova {
namespace {

// Paths as a file system may hand them over: quotes, backslashes, every control byte,
// DEL, accents, four-byte characters, and bytes that are not UTF-8 (lone continuation
// bytes, cut sequences, overlong forms, surrogates, values past U+10FFFF).
std::vector<std::string> odd_texts() {
  // The zero byte needs the constructor with an explicit length: "nul", the zero and "inside" make
  // 10 bytes, and from the bare literal the text would stop after "nul".
  std::vector<std::string> texts = {
      "",
      "plain.txt",
      "a \"quoted\" name",
      "back\\slash\\",
      "/slash/ is not escaped",
      "tab\tnew\nline\rreturn\bbell\f",
      std::string("nul\0inside", 10),
      "\x7f del",
      "Été 2024 — café.png",
      "emoji \xF0\x9F\x98\x80 and \xE6\x96\x87\xE5\xAD\x97",
      "\x80 lone continuation",
      "cut \xC3",
      "cut three \xE2\x82",
      "cut four \xF0\x9F\x98",
      "overlong \xC0\x80 \xC1\xBF \xE0\x80\x80 \xF0\x80\x80\x80",
      "surrogate \xED\xA0\x80 \xED\xBF\xBF",
      "past the end \xF4\x90\x80\x80 \xF5\x80\x80\x80 \xFF\xFE",
      "mixed \xE2\x82\x41 \xF0\x9F\x41\x42 \xC3\xA9\xC3",
  };
  // One text of 32 bytes from 0x00 to 0x1F, so the short escapes (tab, line feed) and the numeric
  // ones stand side by side in the same string, the zero byte first.
  std::string controls;
  for (int c = 0; c < 0x20; ++c) controls += static_cast<char>(c);
  texts.push_back(controls);
  return texts;
}

// Random byte strings made of the bytes that matter to an encoder, from a fixed seed.
std::vector<std::string> random_texts(std::size_t count) {
  // Ten characters are written in the first literal and 11 bytes are taken, so its closing zero
  // joins the alphabet as a byte of its own. The count must follow any change to the literal: too
  // small drops the zero, too large reads past the end. The second part is added as an ordinary
  // literal because it holds no zero.
  const std::string alphabet =
      std::string("aZ/ .\"\\\x01\x1f\x7f", 11) + "\x80\xBF\xC2\xC3\xDF\xE0\xE2\xED\xEF\xF0\xF4\xF5\xFF\xA0\x9F\x90\x8F";
  // The standard fixes the sequence of mt19937 for a given seed, and the plain modulo below,
  // unlike the library's distributions, gives the same texts with whichever standard library is
  // used. A failure seen on one machine can thus be repeated on another.
  std::mt19937 random(20240611);
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < count; ++i) {
    std::string text;
    // Lengths run from 0 to 11, so empty texts turn up too, and a lead byte often lands at the
    // very end of a text, where its sequence is cut.
    const std::size_t length = random() % 12;
    for (std::size_t k = 0; k < length; ++k) text += alphabet[random() % alphabet.size()];
    texts.push_back(text);
  }
  return texts;
}

// The index decides which optional members are filled, so a list of entries mixes present and
// absent ones. Index 0 has them all; index 1 has none; index 6 has an extension, a child_count of
// 6 and an ignore reason, but no risks. The text goes into path and name, and at even indexes into
// extension as well.
ScanEntry entry_named(const std::string& text, std::size_t index) {
  ScanEntry e;
  e.id = "e" + std::to_string(index);
  e.path = "/home/ana/Bureau/" + text;
  e.name = text;
  e.parent = "/home/ana/Bureau";
  e.size = index * 1000;
  // The cast comes before the minus because index is unsigned: index 1 must give -1, not a wrapped
  // positive number. From index 1 on, the signed member is therefore written with a minus sign.
  e.modified_ms = -static_cast<std::int64_t>(index);
  // Goes round the numeric values 0 to 3, so neighbouring entries differ in kind.
  e.kind = static_cast<EntryKind>(index % 4);
  if (index % 2 == 0) {
    e.extension = text;
    e.mime = "text/plain";
    e.category = "documents";
    e.child_count = index;
  }
  // Multiples of three taken modulo twelve give the values 0, 3, 6 and 9.
  if (index % 3 == 0) e.ignored = static_cast<IgnoreReason>(index % 12);
  // Puts both shapes of a risk in one list: one that carries a provider text, here the odd text
  // itself, and one that is a bare kind.
  if (index % 5 == 0) e.risks = {Risk::cloud(text), Risk{RiskKind::LargeDirectory, {}}};
  return e;
}

// Builds a whole scan around the given texts. An entry's index is its position in the list, so the
// ids are "e0", "e1" and so on, and the same list gives an equal record when the function is
// called again, which the later tests rely on for their expected values.
ScanResult scan_of(const std::vector<std::string>& texts) {
  ScanResult r;
  r.location = {"custom",
                "/home/ana/Bureau",
                "Bureau \"à moi\"",
                true,
                true,
                false,
                {Risk::cloud("Dropbox"), Risk{RiskKind::ExternalVolume, {}}, Risk{RiskKind::ReadOnlyLocation, {}},
                 Risk{RiskKind::RecentlyModified, {}}}};
  for (std::size_t i = 0; i < texts.size(); ++i) r.entries.push_back(entry_named(texts[i], i));
  // The fourth number is the largest unsigned 64-bit value, 18446744073709551615, which would not
  // survive a passage through a signed integer or a double. The second category row has zeros for
  // both its numbers, which must still be written.
  r.summary = {1, 2,    3, std::numeric_limits<std::uint64_t>::max(), 5, {{"images", 1, 12}, {"a-classer", 0, 0}},
               7, 50000};
  // The last text is also used as a message parameter, so odd bytes reach the nested pairs of a
  // warning. The test for an empty list is needed because back() on an empty vector is undefined.
  // The second message has no parameters and an empty text.
  r.warnings = {Msg{"avert.illisible", {{"nom", texts.empty() ? "" : texts.back()}}, "illisible"}, Msg{"x", {}, ""}};
  return r;
}

// Same scheme as entry_named, with other divisors: odd indexes get a matched_rule, 1, 5, 9 and so
// on get a warning, and 2, 7, 12 and so on get a blocked message. Index 0 has none of the three;
// index 17 is the first to have them all (17 is odd, 17 % 4 is 1, 17 % 5 is 2).
PlanEntry plan_entry_named(const std::string& text, std::size_t index) {
  PlanEntry e;
  e.id = "p" + std::to_string(index);
  e.source = "/home/ana/Bureau/" + text;
  e.destination = "/home/ana/Bureau/Documents/" + text;
  e.name = text;
  e.final_name = text + " (2)";
  e.category = "documents";
  e.size = index;
  // Counts up from the smallest signed 64-bit value: index 0 gives -9223372036854775808, index 1
  // gives -9223372036854775807. The first has no positive counterpart in 64 bits, so a writer that
  // negates before printing digits would overflow on it.
  e.modified_ms = std::numeric_limits<std::int64_t>::min() + static_cast<std::int64_t>(index);
  e.kind = static_cast<EntryKind>(index % 4);
  e.selected = index % 2 == 0;
  e.collision = index % 3 == 0;
  // Goes round the numeric values 0 to 2. As collision is set from the same remainder, the entries
  // with a collision are those with policy value 0.
  e.policy = static_cast<CollisionPolicy>(index % 3);
  if (index % 2 == 1) e.matched_rule = text;
  if (index % 4 == 1) e.warnings = {Msg{"avert.collision", {{"nom", text}, {"autre", "b"}}, text}};
  if (index % 5 == 2) e.blocked = Msg{"bloque.cloud", {{"nom", text}}, "en ligne"};
  return e;
}

Plan plan_of(const std::vector<std::string>& texts) {
  Plan p;
  p.id = "0f8fad5b-d9cb-469f-a165-70867728950e";
  p.location_path = "/home/ana/Bureau";
  p.destination_root = "/home/ana/Rangement";
  // Positions 3, 7, 11 and so on go to the blocked list and the others to entries, keeping their
  // order and their original index. Five texts give entries p0, p1, p2, p4 and blocked p3. The
  // list does not follow the entry's own blocked message: p2 carries one and stays in entries, p3
  // has none.
  for (std::size_t i = 0; i < texts.size(); ++i) {
    (i % 4 == 3 ? p.blocked : p.entries).push_back(plan_entry_named(texts[i], i));
  }
  // These totals are plain numbers, not sums over the entries. A reader that recomputed them would
  // fail the round trip.
  p.collisions = 3;
  p.total_size = 6;
  p.created_ms = 1700000000999;
  p.limited_to = 2;
  // front() is guarded for the empty list, as back() is in scan_of; the root is then an empty
  // text.
  p.extra_roots = {"/home/ana/Archives", texts.empty() ? "" : texts.front()};
  return p;
}

// Fills the options with values that are easy to lose: an accent in a directory, quotes inside a
// folder name, the largest 32-bit number (4294967295) and an alias whose list of names is empty.
// The nested lists also give the replacement test deeper places to reach, such as the first name
// of the first alias.
PlanOptions full_options() {
  PlanOptions o;
  o.policy = CollisionPolicy::Ask;
  o.destination_root = "/home/ana/Rangement";
  o.explicit_directories = {"/home/ana/Bureau/Projets", "/home/ana/Bureau/Projets été"};
  o.max_selected = std::numeric_limits<std::uint32_t>::max();
  o.folder_names = {{"images", "Photos"}, {"pdf", "\"PDF\""}};
  o.folder_aliases = {{"images", {"Images", "Pictures"}}, {"pdf", {}}};
  o.destinations = {{"/home/ana/Bureau/a.pdf", "/home/ana/Archives"}};
  return o;
}

// ---- writing ----------------------------------------------------------------------------

TEST(RecordsTextWriteTest, SameBytesAsTheDocumentWriterCompactAndIndented) {
  // The two lists do different work: the 19 odd texts are known hard cases, while the 3000 random
  // ones mix bytes in unplanned ways. The long list also takes the entries through every
  // combination of the index conditions in the builders, which repeat after 60 entries (the least
  // common multiple of 2, 3, 4, 5 and 12).
  const std::vector<std::string> odd = odd_texts();
  const std::vector<std::string> random = random_texts(3000);
  // -1 asks for the compact form. 0 is a case apart from both -1 and the positive widths: in
  // nlohmann's dump it means line breaks with no leading spaces, so a writer that took 0 for
  // "compact" would fail here.
  for (int indent : {-1, 2, 0, 4}) {
    for (const auto* texts : {&odd, &random}) {
      const ScanResult scan = scan_of(*texts);
      // Comparing whole strings also fixes the order of members, the form of numbers and the
      // treatment of broken UTF-8, not just the meaning of the document.
      EXPECT_EQ(to_json_text(scan, indent), json::dump(to_json(scan), indent)) << "indent " << indent;
      const Plan plan = plan_of(*texts);
      EXPECT_EQ(to_json_text(plan, indent), json::dump(to_json(plan), indent)) << "indent " << indent;
    }
    // Empty lists, absent optionals, nothing at all.
    EXPECT_EQ(to_json_text(ScanResult{}, indent), json::dump(to_json(ScanResult{}), indent));
    EXPECT_EQ(to_json_text(Plan{}, indent), json::dump(to_json(Plan{}), indent));
    EXPECT_EQ(to_json_text(PlanOptions{}, indent), json::dump(to_json(PlanOptions{}), indent));
    EXPECT_EQ(to_json_text(full_options(), indent), json::dump(to_json(full_options()), indent));
  }
}

TEST(RecordsTextWriteTest, InvalidUtf8BecomesTheReplacementCharacter) {
  ScanResult scan;
  // The literal is cut after \xFF because a hex escape takes as many hex digits as follow, and "b"
  // is one. Index 1 leaves the optional members out, so the text stands in path and name alone.
  scan.entries.push_back(
      entry_named("a\xFF"
                  "b\xE2\x82",
                  1));
  const std::string text = to_json_text(scan);
  // EF BF BD is U+FFFD in UTF-8. The lone FF gives one such character, and the cut sequence E2 82
  // gives one for its two bytes together, not two. The search pattern has no spaces, so it relies
  // on the compact form.
  EXPECT_NE(text.find(R"("name":"a)"
                      "\xEF\xBF\xBD"
                      "b"
                      "\xEF\xBF\xBD"
                      "\""),
            std::string::npos)
      << text;
  // The parser refuses broken UTF-8 (the refused texts further down hold such a case), so a
  // successful parse shows that no bad byte is left elsewhere either, for instance in path, which
  // holds the same text.
  EXPECT_TRUE(json::parse(text));
}

// ---- reading ----------------------------------------------------------------------------

template <class T>
Status status_of(const Result<T>& result) {
  // Drops the record and keeps the verdict, with the whole error when there is one. Readers of
  // different record types then share one return type, can be stored in the same struct and can be
  // compared with each other.
  if (!result) return fail(result.error());
  return {};
}

TEST(RecordsTextReadTest, RoundTripsThroughText) {
  // Texts read back as themselves only when they are UTF-8.
  std::vector<std::string> texts = {"",           "a \"quoted\" name",      "back\\slash", std::string("nul\0in", 6),
                                    "Été — café", "emoji \xF0\x9F\x98\x80", "\x7f"};
  std::string controls;
  // Starts at 1, not 0: the zero byte is already covered by the text built with the explicit
  // length 6 above.
  for (int c = 1; c < 0x20; ++c) controls += static_cast<char>(c);
  texts.push_back(controls);

  const ScanResult scan = scan_of(texts);
  auto scan_back = scan_result_from_text(to_json_text(scan));
  // An ASSERT and not an EXPECT, because the next line dereferences the result.
  ASSERT_TRUE(scan_back) << scan_back.error().detail;
  EXPECT_EQ(*scan_back, scan);

  // The filled plan and the empty one go through the same steps; the empty one checks that absent
  // optionals come back absent and empty lists come back empty.
  for (const Plan& plan : {plan_of(texts), Plan{}}) {
    // Indented on purpose of coverage: the text reader must also step over spaces and line breaks
    // between members.
    auto back = plan_from_text(to_json_text(plan, 2));
    ASSERT_TRUE(back) << back.error().detail;
    EXPECT_EQ(*back, plan);
  }
  for (const PlanOptions& options : {full_options(), PlanOptions{}}) {
    // The text comes from the document writer here, not from to_json_text, so the text reader is
    // also held to output that its sister writer did not produce.
    auto back = plan_options_from_text(json::dump(to_json(options)));
    ASSERT_TRUE(back) << back.error().detail;
    EXPECT_EQ(*back, options);
  }
}

// The three whole-text readers beside the Json readers, by record name.
struct Readers {
  // Takes the raw text, parses it and reads the record in one go. Its error may therefore come
  // from the parse or from the record.
  std::function<Status(std::string_view)> from_text;
  // Takes a document already parsed, so its errors are about the record alone. It serves as the
  // reference for the other.
  std::function<Status(const Json&)> from_json;
};

// The lambdas hide the different record types behind status_of. A name other than "scan" or "plan"
// falls through to the options readers, so a new record needs its own branch here before a case
// can name it.
Readers readers_of(std::string_view record) {
  if (record == "scan")
    return {[](std::string_view t) { return status_of(scan_result_from_text(t)); },
            [](const Json& j) { return status_of(scan_result_from_json(j)); }};
  if (record == "plan")
    return {[](std::string_view t) { return status_of(plan_from_text(t)); },
            [](const Json& j) { return status_of(plan_from_json(j)); }};
  return {[](std::string_view t) { return status_of(plan_options_from_text(t)); },
          [](const Json& j) { return status_of(plan_options_from_json(j)); }};
}

// Both readers must give the same verdict, and the same error text when they refuse.
void expect_same_verdict(std::string_view record, const std::string& text, const std::string& what) {
  // The text must be valid JSON, as a failed parse stops the helper before the comparison; texts
  // that do not parse are tested apart. A text with a repeated key does not belong here either,
  // since json::parse accepts it and the text reader refuses it. The comparison covers verdict and
  // error, not the values read.
  const Readers readers = readers_of(record);
  auto parsed = json::parse(text);
  ASSERT_TRUE(parsed) << what;
  // Declared ahead of the macros because ASSERT_NO_THROW runs its statement in a block of its own,
  // where a variable declared inside would be lost. An exception becomes a failure that names the
  // case, and the return leaves this helper, not the calling test.
  Status by_json, by_text;
  ASSERT_NO_THROW(by_json = readers.from_json(*parsed)) << what;
  ASSERT_NO_THROW(by_text = readers.from_text(text)) << what;
  EXPECT_EQ(by_text, by_json) << what << "\n  text reader: " << (by_text ? "accepted" : by_text.error().detail)
                              << "\n  Json reader: " << (by_json ? "accepted" : by_json.error().detail);
}

TEST(RecordsTextReadTest, BadInputsRefusedAlikeWithTheSameTexts) {
  // The members of an entry without size and modified_ms, ending in a comma, so a case can append
  // its own versions of those two and close the object.
  const std::string e = R"("id":"e1","path":"/a","name":"a","parent":"/","kind":"file","risks":[],)";
  const std::string entry_ok = "{" + e + R"("size":0,"modified_ms":0})";
  const std::string loc =
      R"({"id":"l","path":"/","label":"x","system_detected":false,"exists":true,"writable":true,"risks":[]})";
  const std::string sum =
      R"({"files":0,"directories":0,"ignored":0,"total_size":0,"sortable":0,"by_category":[],"duration_ms":0})";
  // Wraps the parts into a full scan. An empty location or summary stands for the valid one above,
  // so a case spells out just the part it breaks. The case that passes "7" as entries and "[]" as
  // location breaks two parts at once, to compare which error is reported first.
  const auto scan = [&](const std::string& entries, const std::string& location = "", const std::string& summary = "",
                        const std::string& warnings = "[]") {
    return R"({"location":)" + (location.empty() ? loc : location) + R"(,"entries":)" + entries + R"(,"summary":)" +
           (summary.empty() ? sum : summary) + R"(,"warnings":)" + warnings + "}";
  };
  // A plan entry that lacks its warnings and ends in a comma: each case using it adds the
  // warnings, then a blocked member if it wants one.
  const std::string pe = R"("id":"p","source":"/a","destination":"/b/a","name":"a","final_name":"a","category":"x",)"
                         R"("size":1,"modified_ms":2,"kind":"file","selected":true,"collision":false,"policy":"skip",)";
  // A plan without its entries, again ending in a comma. The blocked list is already there and
  // empty, so an entry's error comes from the entries list.
  const std::string p = R"("id":"p","location_path":"/","destination_root":"/","collisions":0,"total_size":0,)"
                        R"("created_ms":0,"blocked":[],)";
  struct Case {
    const char* what;
    const char* record;
    std::string text;
  };
  // No verdict is written in the table: what the Json reader answers is what the text reader must
  // answer, and the first column is a label for the failure message. Number limits come in pairs,
  // the last value that fits and the next one: 18446744073709551615 and ...616 for unsigned 64
  // bits, 4294967295 and 4294967296 for 32 bits, -9223372036854775808 and ...809 at the signed
  // minimum.
  const Case cases[] = {
      {"valid scan", "scan", scan("[" + entry_ok + "]")},
      {"scan as array", "scan", "[]"},
      {"scan as null", "scan", "null"},
      {"scan as number", "scan", "42"},
      {"scan as text", "scan", R"("scan")"},
      {"empty scan object", "scan", "{}"},
      {"entries as object", "scan", R"({"location":{},"entries":{},"summary":{},"warnings":[]})"},
      {"location first error wins over entries", "scan", scan("7", "[]")},
      {"entry as array", "scan", scan("[[1,2,3]]")},
      {"entry missing kind", "scan",
       scan(R"([{"id":"e1","path":"/a","name":"a","parent":"/","risks":[],"size":0,"modified_ms":0}])")},
      {"entry members in another order", "scan",
       scan(
           R"([{"modified_ms":5,"size":1,"risks":[],"kind":"symlink","parent":"/","name":"a","path":"/a","id":"e"}])")},
      {"second entry bad", "scan", scan("[" + entry_ok + "," + "{" + e + R"("size":-1,"modified_ms":0}])")},
      {"negative size", "scan", scan("[{" + e + R"("size":-1,"modified_ms":0}])")},
      {"size minus zero", "scan", scan("[{" + e + R"("size":-0,"modified_ms":-0}])")},
      {"size over 64 bits", "scan", scan("[{" + e + R"("size":18446744073709551616,"modified_ms":0}])")},
      {"size at 64 bits", "scan", scan("[{" + e + R"("size":18446744073709551615,"modified_ms":0}])")},
      {"size as fraction", "scan", scan("[{" + e + R"("size":1.5,"modified_ms":0}])")},
      {"size with exponent", "scan", scan("[{" + e + R"("size":1e2,"modified_ms":0}])")},
      {"size as text", "scan", scan("[{" + e + R"("size":"1","modified_ms":0}])")},
      {"size as huge float", "scan", scan("[{" + e + R"("size":1e300,"modified_ms":0}])")},
      {"modified at signed min", "scan", scan("[{" + e + R"("size":0,"modified_ms":-9223372036854775808}])")},
      {"modified over signed 64 bits", "scan", scan("[{" + e + R"("size":0,"modified_ms":9223372036854775808}])")},
      {"modified under signed 64 bits", "scan", scan("[{" + e + R"("size":0,"modified_ms":-9223372036854775809}])")},
      {"child_count negative", "scan", scan("[{" + e + R"("size":0,"modified_ms":0,"child_count":-2}])")},
      {"extension as number", "scan", scan("[{" + e + R"("size":0,"modified_ms":0,"extension":1}])")},
      {"optional members null", "scan",
       scan(
           "[{" + e +
           R"("size":0,"modified_ms":0,"extension":null,"mime":null,"category":null,"ignored":null,"child_count":null}])")},
      {"required member null", "scan", scan("[{" + e + R"("size":null,"modified_ms":0}])")},
      {"unknown ignore reason", "scan", scan("[{" + e + R"("size":0,"modified_ms":0,"ignored":"secret"}])")},
      {"unknown kind", "scan",
       scan(
           R"([{"id":"e1","path":"/a","name":"a","parent":"/","kind":"folder","risks":[],"size":0,"modified_ms":0}])")},
      {"kind as number", "scan",
       scan(R"([{"id":"e1","path":"/a","name":"a","parent":"/","kind":0,"risks":[],"size":0,"modified_ms":0}])")},
      {"risks as object", "scan",
       scan(R"([{"id":"e1","path":"/a","name":"a","parent":"/","kind":"file","risks":{},"size":0,"modified_ms":0}])")},
      {"risk unknown text", "scan",
       scan(
           "[]",
           R"({"id":"l","path":"/","label":"x","system_detected":false,"exists":true,"writable":true,"risks":["flooded"]})")},
      {"risk cloud as text", "scan",
       scan(
           "[]",
           R"({"id":"l","path":"/","label":"x","system_detected":false,"exists":true,"writable":true,"risks":["cloud-folder"]})")},
      {"risk other object", "scan",
       scan(
           "[]",
           R"({"id":"l","path":"/","label":"x","system_detected":false,"exists":true,"writable":true,"risks":[{"icloud":"x"}]})")},
      {"risk two members", "scan",
       scan(
           "[]",
           R"({"id":"l","path":"/","label":"x","system_detected":false,"exists":true,"writable":true,"risks":[{"cloud-folder":"x","b":1}]})")},
      {"risk empty object", "scan",
       scan("[]",
            R"({"id":"l","path":"/","label":"x","system_detected":false,"exists":true,"writable":true,"risks":[{}]})")},
      {"risk provider null", "scan",
       scan(
           "[]",
           R"({"id":"l","path":"/","label":"x","system_detected":false,"exists":true,"writable":true,"risks":[{"cloud-folder":null}]})")},
      {"risk provider number", "scan",
       scan(
           "[]",
           R"({"id":"l","path":"/","label":"x","system_detected":false,"exists":true,"writable":true,"risks":[{"cloud-folder":3}]})")},
      {"location writable as text", "scan",
       scan("[]",
            R"({"id":"l","path":"/","label":"x","system_detected":false,"exists":true,"writable":"yes","risks":[]})")},
      {"category too short", "scan",
       scan(
           "[]", "",
           R"({"files":0,"directories":0,"ignored":0,"total_size":0,"sortable":0,"duration_ms":0,"by_category":[["images",1]]})")},
      {"category count negative", "scan",
       scan(
           "[]", "",
           R"({"files":0,"directories":0,"ignored":0,"total_size":0,"sortable":0,"duration_ms":0,"by_category":[["images",-1,0]]})")},
      {"category bytes fraction", "scan",
       scan(
           "[]", "",
           R"({"files":0,"directories":0,"ignored":0,"total_size":0,"sortable":0,"duration_ms":0,"by_category":[["images",1,0.5]]})")},
      {"category key number", "scan",
       scan(
           "[]", "",
           R"({"files":0,"directories":0,"ignored":0,"total_size":0,"sortable":0,"duration_ms":0,"by_category":[[1,1,0]]})")},
      {"truncated_at as text", "scan",
       scan(
           "[]", "",
           R"({"files":0,"directories":0,"ignored":0,"total_size":0,"sortable":0,"duration_ms":0,"by_category":[],"truncated_at":"5"})")},
      {"warning as text", "scan", scan("[]", "", "", R"(["attention"])")},
      {"warning without code", "scan", scan("[]", "", "", R"([{"params":[],"text":"t"}])")},
      {"warning code null", "scan", scan("[]", "", "", R"([{"code":null,"params":[],"text":"t"}])")},
      {"warning code number", "scan", scan("[]", "", "", R"([{"code":1,"params":[],"text":"t"}])")},
      {"warning params text", "scan", scan("[]", "", "", R"([{"code":"c","params":"nom","text":"t"}])")},
      {"warning params single", "scan", scan("[]", "", "", R"([{"code":"c","params":[["nom"]],"text":"t"}])")},
      {"warning params number", "scan", scan("[]", "", "", R"([{"code":"c","params":[["nom",1]],"text":"t"}])")},
      {"warning without text", "scan", scan("[]", "", "", R"([{"code":"c","params":[]}])")},
      {"unknown members everywhere", "scan",
       R"({"version":2,"location":{"colour":{"a":[1,2]},"id":"l","path":"/","label":"x","system_detected":false,)"
       R"("exists":true,"writable":true,"risks":[]},"entries":[{"thumbnail":{},)" +
           e +
           R"("size":0,"modified_ms":0}],"summary":{"speed":1.5,"files":0,"directories":0,"ignored":0,"total_size":0,)"
           R"("sortable":0,"by_category":[],"duration_ms":0},"warnings":[{"code":"c","params":[],"text":"t","x":1}]})"},
      {"options as array", "options", R"([["policy","skip"]])"},
      {"options defaults", "options", R"({"policy":"ask","explicit_directories":[]})"},
      {"options without directories", "options", R"({"policy":"ask","folder_names":[]})"},
      {"policy unknown", "options", R"({"policy":"overwrite","explicit_directories":[]})"},
      {"directories not texts", "options", R"({"policy":"skip","explicit_directories":[1]})"},
      {"directories as text", "options", R"({"policy":"skip","explicit_directories":"/a"})"},
      {"max_selected over 32 bits", "options",
       R"({"policy":"skip","explicit_directories":[],"max_selected":4294967296})"},
      {"max_selected at 32 bits", "options",
       R"({"policy":"skip","explicit_directories":[],"max_selected":4294967295})"},
      {"max_selected negative", "options", R"({"policy":"skip","explicit_directories":[],"max_selected":-1})"},
      {"folder name single", "options", R"({"policy":"skip","explicit_directories":[],"folder_names":[["a"]]})"},
      {"folder name triple", "options",
       R"({"policy":"skip","explicit_directories":[],"folder_names":[["a","b","c"]]})"},
      {"alias names not list", "options",
       R"({"policy":"skip","explicit_directories":[],"folder_aliases":[["a","b"]]})"},
      {"alias names not texts", "options",
       R"({"policy":"skip","explicit_directories":[],"folder_aliases":[["a",[1]]]})"},
      {"alias key number", "options", R"({"policy":"skip","explicit_directories":[],"folder_aliases":[[1,[]]]})"},
      {"destinations as text", "options", R"({"policy":"skip","explicit_directories":[],"destinations":"x"})"},
      {"destinations null", "options", R"({"policy":"skip","explicit_directories":[],"destinations":null})"},
      {"plan entries as text", "plan", "{" + p + R"("entries":"x"})"},
      {"plan entry as array", "plan", "{" + p + R"("entries":[[]]})"},
      {"plan entry empty", "plan", "{" + p + R"("entries":[{}]})"},
      {"plan entry valid", "plan", "{" + p + R"("entries":[{)" + pe + R"("warnings":[]}]})"},
      {"plan entry blocked message bad", "plan",
       "{" + p + R"("entries":[{)" + pe + R"("warnings":[],"blocked":{"code":"c","params":"x","text":"t"}}]})"},
      {"plan entry blocked as text", "plan", "{" + p + R"("entries":[{)" + pe + R"("warnings":[],"blocked":"non"}]})"},
      {"plan entry policy unknown", "plan",
       "{" + p +
           R"("entries":[{"id":"p","source":"/a","destination":"/b","name":"a","final_name":"a","category":"x",)"
           R"("size":1,"modified_ms":2,"kind":"file","selected":true,"collision":false,"policy":"overwrite","warnings":[]}]})"},
      {"plan entry selected as number", "plan",
       "{" + p +
           R"("entries":[{"id":"p","source":"/a","destination":"/b","name":"a","final_name":"a","category":"x",)"
           R"("size":1,"modified_ms":2,"kind":"file","selected":1,"collision":false,"policy":"skip","warnings":[]}]})"},
      {"limited_to negative", "plan", "{" + p + R"("entries":[],"limited_to":-1})"},
      {"extra_roots not texts", "plan", "{" + p + R"("entries":[],"extra_roots":[1]})"},
      {"extra_roots null", "plan", "{" + p + R"("entries":[],"extra_roots":null})"},
      {"created_ms fraction", "plan",
       R"({"id":"p","location_path":"/","destination_root":"/","collisions":0,"total_size":0,)"
       R"("created_ms":0.5,"blocked":[],"entries":[]})"},
  };
  for (const Case& c : cases) expect_same_verdict(c.record, c.text, c.what);
}

// Every value of a filled record replaced by values of every other type, and every member
// removed or set to null: both readers give the same verdict and the same text.
void visit_values(const Json& value, const Json::json_pointer& at, std::vector<Json::json_pointer>& out) {
  // Collects a pointer to each value below the root, children before the container that holds
  // them: {"a":[1]} gives /a/0, then /a. The root itself is left out because its pointer is empty
  // and has no last part, which the removal step needs.
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) visit_values(it.value(), at / it.key(), out);
  } else if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) visit_values(value[i], at / i, out);
  }
  if (!at.empty()) out.push_back(at);
}

TEST(RecordsTextReadTest, EveryValueReplacedOrRemovedGivesTheSameVerdictAsTheJsonReader) {
  // Some of these fit in places, so acceptance is compared as well as refusal: "file" is a valid
  // kind, ["a","b"] a name pair, ["a",1,2] a category row, {"cloud-folder":"x"} a risk. The last
  // value is written as a subtraction because 9223372036854775808 does not fit in a signed literal
  // before the minus is applied.
  const Json replacements[] = {nullptr,
                               true,
                               -1,
                               0,
                               1.5,
                               Json(18446744073709551615ull),
                               "x",
                               "file",
                               Json::array(),
                               Json::object(),
                               Json::array({"a", "b"}),
                               Json::array({"a", 1, 2}),
                               Json::object({{"cloud-folder", "x"}}),
                               Json(-9223372036854775807LL - 1)};
  // Two texts are enough for a scan: entry 0 has the optional members and entry 1 lacks them.
  const std::vector<std::string> texts = {"a", "b \"c\""};
  struct Doc {
    const char* record;
    Json json;
  };
  // Five texts for the plan give it an entry with a matched_rule and a warning (p1), one with a
  // blocked message (p2) and one in the blocked list (p3), so these members exist to be replaced
  // or removed.
  const Doc docs[] = {{"scan", to_json(scan_of(texts))},
                      {"plan", to_json(plan_of({"a", "b", "c", "d", "e"}))},
                      {"options", to_json(full_options())}};
  std::size_t compared = 0, refused = 0;
  for (const Doc& doc : docs) {
    std::vector<Json::json_pointer> pointers;
    visit_values(doc.json, Json::json_pointer(), pointers);
    const Readers readers = readers_of(doc.record);
    for (const auto& at : pointers) {
      std::vector<Json> variants;
      for (const Json& replacement : replacements) {
        // A fresh copy for each variant keeps the changes apart: one document differs from the
        // filled record in one place.
        Json mutated = doc.json;
        mutated[at] = replacement;
        variants.push_back(std::move(mutated));
      }
      // Removal applies to members of objects. For /entries/0/name the parent is an object and the
      // name is erased; for /entries/0 the parent is an array, so that element is replaced but not
      // removed. For a top-level member the parent pointer is empty and designates the whole
      // document.
      if (doc.json[at.parent_pointer()].is_object()) {
        Json removed = doc.json;
        removed[at.parent_pointer()].erase(at.back());
        variants.push_back(std::move(removed));
      }
      for (const Json& variant : variants) {
        const std::string text = variant.dump();
        // The Json reader gets the tree as it was built and the text reader gets its dumped text,
        // so both judge the same content by separate routes.
        const Status by_json = readers.from_json(variant);
        const Status by_text = readers.from_text(text);
        EXPECT_EQ(by_text, by_json) << at.to_string() << " in " << text.substr(0, 200)
                                    << "\n  text reader: " << (by_text ? "accepted" : by_text.error().detail)
                                    << "\n  Json reader: " << (by_json ? "accepted" : by_json.error().detail);
        ++compared;
        // Adds 1 when the Json reader refuses, 0 when it accepts.
        refused += !by_json;
      }
    }
  }
  // Floors under both counts: without them the test would still pass if the pointers were no
  // longer collected, or if both readers came to accept everything.
  EXPECT_GT(compared, 3000u);
  EXPECT_GT(refused, 1000u);
}

TEST(RecordsTextReadTest, RepeatedKeysRefusedAtAnyDepthNamingTheKey) {
  // Must be the compact text: the cases below cut or insert right after the opening brace and look
  // for "id":"e0" without a space.
  const std::string scan = to_json_text(scan_of({"a"}));
  struct Case {
    std::string text;
    const char* key;
  };
  // The four places are the top level, inside an entry, inside an object under an unknown member,
  // and inside an array under an unknown member. The last two show that a value the record ignores
  // is still checked for repeated keys. In the last one, "x" and "y" stand in different objects
  // and the repetition lies within the second.
  const Case cases[] = {
      {R"({"warnings":[],)" + scan.substr(1), "warnings"},
      {std::string(scan).insert(scan.find(R"("id":"e0")"), R"("id":"e9",)"), "id"},
      {std::string(scan).insert(1, R"("extra":{"a":1,"b":2,"a":3},)"), "a"},
      {std::string(scan).insert(1, R"("extra":[{"x":1},{"y":1,"y":2}],)"), "y"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(json::parse(c.text)) << c.text;  // the Json parse keeps the last value
    auto read = scan_result_from_text(c.text);
    ASSERT_FALSE(read) << c.text;
    // The whole error is compared, so the key must appear in the message exactly as it stands in
    // the text.
    EXPECT_EQ(read.error(),
              EngineError::invalid(std::string("JSON illisible : la clé « ") + c.key + " » est en double"));
    // The checked parse reports the same repetition as data, a fault and a key, without a message
    // to take apart.
    auto checked = json::parse_checked(c.text);
    ASSERT_FALSE(checked);
    EXPECT_EQ(checked.error().fault, json::ParseFault::RepeatedKey);
    EXPECT_EQ(checked.error().key, c.key);
  }
  // Many members, past the ones compared one by one.
  std::string wide = R"({"policy":"ask","explicit_directories":[])";
  // The object is left open so that the two checks can close it in their own way. With policy and
  // explicit_directories it has 42 members, k0 to k39 being unknown ones: accepted as it is,
  // refused when k37 comes a second time at the very end.
  for (int i = 0; i < 40; ++i) wide += ",\"k" + std::to_string(i) + "\":" + std::to_string(i);
  EXPECT_TRUE(plan_options_from_text(wide + "}"));
  EXPECT_FALSE(plan_options_from_text(wide + R"(,"k37":1})"));
}

TEST(RecordsTextReadTest, TextsTheFastParserDoesNotReadAreReadAsJsonParseReadsThem) {
  const std::string options = json::dump(to_json(full_options()));
  // EF BB BF is the UTF-8 byte order mark, placed before the opening brace.
  const std::string with_bom = "\xEF\xBB\xBF" + options;
  // A whole number of 30 digits, far beyond 64 bits, under a member the options do not know: it
  // must not make the text unreadable.
  const std::string big_unknown = std::string(options).insert(1, R"("huge":123456789012345678901234567890,)");
  const std::string big_known = R"({"policy":"ask","explicit_directories":[],"max_selected":18446744073709551616})";
  // The filled options already hold a policy, so the one inserted in front makes two. The text
  // also holds the huge number, and the repeated key must still be what is reported.
  const std::string repeated_and_big = std::string(big_unknown).insert(1, R"("policy":"skip",)");
  // At the nesting limit exactly, filled or empty inside: read, and refused as an options record.
  const std::string at_limit = R"({"policy":"ask","explicit_directories":[],"x":)" +
                               std::string(json::kMaxNesting - 1, '[') + "1" + std::string(json::kMaxNesting - 1, ']') +
                               "}";
  // The outer object counts as one level, hence kMaxNesting - 1 brackets inside it.
  const std::string at_limit_empty = R"({"policy":"ask","explicit_directories":[],"x":)" +
                                     std::string(json::kMaxNesting - 1, '[') + std::string(json::kMaxNesting - 1, ']') +
                                     "}";
  // A path holding an escaped surrogate pair and escaped accents: the same characters both ways.
  const std::string escaped_path =
      R"({"policy":"ask","explicit_directories":["/home/ana/\ud83d\ude00 \u00e9t\u00e9"]})";
  for (const std::string& text : {with_bom, big_unknown, big_known, at_limit, at_limit_empty, escaped_path})
    expect_same_verdict("options", text, text.substr(0, 80));
  // The comparison above covers the verdict alone, so the decoded path is checked here. The pair
  // d83d de00 is U+1F600: 0x3D * 0x400 + 0x200 + 0x10000, which is F0 9F 98 80 in UTF-8.
  const auto escaped = plan_options_from_text(escaped_path);
  ASSERT_TRUE(escaped);
  EXPECT_EQ(escaped->explicit_directories, std::vector<std::string>{"/home/ana/\xF0\x9F\x98\x80 été"});
  // The deep value sits under the unknown member "x", so the options are accepted once the text
  // itself has been read.
  EXPECT_TRUE(plan_options_from_text(at_limit));
  EXPECT_TRUE(plan_options_from_text(at_limit_empty));
  EXPECT_TRUE(plan_options_from_text(with_bom));
  EXPECT_TRUE(plan_options_from_text(big_unknown));
  EXPECT_EQ(plan_options_from_text(repeated_and_big).error(),
            EngineError::invalid("JSON illisible : la clé « policy » est en double"));

  // One bracket past the limit, and correctly closed, so depth is the sole reason to refuse the
  // text.
  const std::string too_deep = std::string(json::kMaxNesting + 1, '[') + std::string(json::kMaxNesting + 1, ']');
  const std::string too_deep_filled =
      std::string(json::kMaxNesting + 1, '[') + "1" + std::string(json::kMaxNesting + 1, ']');
  // An empty text, an object cut short, a missing value, a trailing comma, half a surrogate pair,
  // a UTF-8 sequence cut by the closing quote, and text after the end of the document.
  std::vector<std::string> refused = {"",     "{",      "{\"policy\":}", "[1,]", "\"\\ud800\"", "{\"a\":\"\xC3\"}",
                                      "{} x", too_deep, too_deep_filled};
  // Escaped surrogates that make no pair (a second half alone, a first half before another
  // character or before another first half), alone and inside a path.
  for (const std::string escape : {R"(\udc00)", R"(\ud800\u0041)", R"(\ud800\ud800)"}) {
    refused.push_back("\"" + escape + "\"");
    refused.push_back(R"({"policy":"ask","explicit_directories":["/home/ana/)" + escape + R"(/Projets"]})");
  }
  for (const std::string& text : refused) {
    auto by_text = plan_options_from_text(text);
    auto by_json = json::parse(text);
    ASSERT_FALSE(by_text) << text;
    ASSERT_FALSE(by_json) << text;
    EXPECT_EQ(by_text.error(), by_json.error()) << text;
  }
}

TEST(RecordsTextReadTest, ValuesOfAParsedTextAreReadWhereTheyLie) {
  // The three records are members of one larger text, so they start at different offsets and are
  // followed by other data, unlike the whole-text cases above.
  const std::string text = R"({"scan":)" + to_json_text(scan_of({"a", "b"})) + R"(,"options":)" +
                           json::dump(to_json(full_options())) + R"(,"plan":)" + to_json_text(plan_of({"c"})) + "}";
  auto document = json::TextDocument::parse(text);
  ASSERT_TRUE(document);
  const auto scan = document->root().member("scan");
  const auto options = document->root().member("options");
  const auto plan = document->root().member("plan");
  ASSERT_TRUE(scan && options && plan);
  // These calls take a value of the parsed document instead of a string, so a record is read from
  // its place without being cut out and parsed again. The expected records are simply built a
  // second time from the same texts.
  EXPECT_EQ(scan_result_from_text(*scan), scan_of({"a", "b"}));
  EXPECT_EQ(plan_options_from_text(*options), full_options());
  EXPECT_EQ(plan_from_text(*plan), plan_of({"c"}));
  // A member that is no record is refused as the Json reader refuses it.
  EXPECT_EQ(status_of(plan_from_text(*scan)), status_of(plan_from_json(to_json(scan_of({"a", "b"})))));
}

}  // namespace
}  // namespace clarova
