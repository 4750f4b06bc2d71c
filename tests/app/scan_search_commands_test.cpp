// Long commands on the pool: folder scans with their progress, the sortable count, the
// rules they classify with, and the file search with its batches.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app_fixture.hpp"
#include "engine/rules/categories.hpp"

namespace clarova::app::testing {
namespace {

// Each test runs a long command against a small folder in the fixture's home and checks both the
// returned JSON and the events left in the sink. The sink keeps what earlier calls sent, so event
// counts are totals for the test so far.
class LongCommands : public AppTest {
 protected:
  // Every call uses the same folder, so a second call in one test would add to the first one's
  // files. The returned path goes straight into the command's arguments.
  std::string folder_with(const std::vector<std::string>& names) {
    const std::string folder = home.dir("home/Bureau");
    for (const auto& name : names) clarova::testing::write_file(folder + "/" + name, "x");
    return folder;
  }
};

TEST_F(LongCommands, ScanEmitsOneClosingEventAndCountEmitsNothing) {
  const std::string folder = folder_with({"facture.pdf", "photo.jpg", "notes.txt"});
  const Json scan = value_of("scan_location", Json{{"path", folder}}.dump());
  EXPECT_EQ(scan["entries"].size(), 3u);
  EXPECT_EQ(scan["summary"]["sortable"], 3);
  auto events = sink.events();
  // Three files bring no intermediate progress, only the closing event, whose current and total
  // both equal 3.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, "clarova://progress");
  EXPECT_EQ(events[0].second, Json::parse(R"({"phase":"analyse-terminee","current":3,"total":3,"label":""})"));

  EXPECT_EQ(value_of("count_sortable", Json{{"path", folder}}.dump()), Json(3));
  // Still one event, the scan's own: the count gave the same 3 without reporting anything.
  EXPECT_EQ(sink.events().size(), 1u);
}

TEST_F(LongCommands, FailedScanEmitsNoClosingEvent) {
  // The path is only composed, never created, so the command itself must report NotFound.
  const std::string missing = home.root() + "/absent";
  EXPECT_EQ(error_of("scan_location", Json{{"path", missing}}.dump()).kind, ErrorKind::NotFound);
  EXPECT_TRUE(sink.events().empty());
  EXPECT_EQ(bridge_of("count_sortable"), "argument manquant : path");
}

TEST_F(LongCommands, ScanUsesTheFolderNamesGivenByThePage) {
  const std::string folder = folder_with({"a.txt"});
  clarova::testing::make_dirs(folder + "/Mes rangements");
  clarova::testing::write_file(folder + "/Mes rangements/b.txt", "x");
  // Rescans on each call, so the two answers differ only by the names set in between. The "absent"
  // value makes the final check fail if the folder is not listed at all.
  auto sorted_state = [&] {
    const Json scan = value_of("scan_location", Json{{"path", folder}}.dump());
    for (const Json& entry : scan["entries"])
      if (entry["name"] == "Mes rangements") return entry["ignored"];
    return Json("absent");
  };
  EXPECT_NE(sorted_state(), Json("already-sorted"));
  EXPECT_EQ(value_of("set_folder_names", R"({"names":["Mes rangements"]})"), Json(nullptr));
  EXPECT_EQ(sorted_state(), Json("already-sorted"));
}

TEST_F(LongCommands, RulesInForceFallBackToTheBuiltInOnes) {
  const Json builtin = json_of(builtin_rules());
  EXPECT_EQ(value_of("get_rules"), builtin);
  // A poisoned journal lock gives the built-in rules rather than an error.
  EXPECT_THROW(state->with_journal([](Journal&) -> Status { throw std::runtime_error("x"); }), std::runtime_error);
  EXPECT_EQ(value_of("get_rules"), builtin);
  // The folder holds a single file, so entries[0] can only be zz.pdf; its category shows that the
  // scan still classifies too, not just that get_rules answers.
  const std::string folder = folder_with({"zz.pdf"});
  EXPECT_EQ(value_of("scan_location", Json{{"path", folder}}.dump())["entries"][0]["category"], "pdf");
}

TEST_F(LongCommands, SearchStreamsBatchesThatMakeUpTheResult) {
  const std::string folder = folder_with({"facture-mars.pdf", "facture-avril.pdf", "photo.jpg"});
  const Json query = {{"text", "facture"}, {"roots", Json::array({folder})}};
  const Json result = value_of("search_files", Json{{"query", query}, {"id", 7}}.dump());
  EXPECT_EQ(result["hits"].size(), 2u);
  EXPECT_EQ(result["cancelled"], false);
  // Hits are joined in arrival order and compared with the whole result, so a lost, repeated or
  // reordered hit fails. The number of batches is left free.
  Json streamed = Json::array();
  for (const auto& [name, payload] : sink.events()) {
    EXPECT_EQ(name, "clarova://search");
    EXPECT_EQ(payload["id"], 7);
    for (const Json& hit : payload["hits"]) streamed.push_back(hit);
  }
  EXPECT_EQ(streamed, result["hits"]);

  EXPECT_EQ(bridge_of("search_files", Json{{"query", query}}.dump()), "argument manquant : id");
  // The id is present here but the query has no roots, which is reported as an unreadable
  // argument, not a missing one.
  EXPECT_TRUE(
      bridge_of("search_files", R"({"query":{"text":"x"},"id":1})").starts_with("argument illisible « query »"));
}

}  // namespace
}  // namespace clarova::app::testing
