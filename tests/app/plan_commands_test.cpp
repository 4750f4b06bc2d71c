// build_plan and execute_plan through the dispatcher: a plan from an analysis, carried
// out on the pool with progress events, and the guard on extra destination folders.
#include <gtest/gtest.h>

#include "app_fixture.hpp"
#include "engine/records/records.hpp"

namespace clarova::app::testing {
namespace {

// Passes JSON through the plan commands against real files: the helper writes small files and
// describes them as a scan, build_plan turns that scan into a plan, execute_plan moves the files,
// and undo_operation moves them back. The tests hand one command's answer to the next, so the
// scan, the plan, the operation id and the disk have to agree. The event sink and the journal keep
// what earlier calls in a test left there, so checks on events and history depend on the order of
// the calls.
class PlanCommands : public AppTest {
 protected:
  // An analysis of `folder` holding the given PDF files, as the scan would describe them.
  Json analysis(const std::string& folder, const std::vector<std::string>& names) {
    ScanResult scan;
    scan.location = Location{"custom", folder, "Bureau", false, true, true, {}};
    for (const std::string& name : names) {
      const std::string path = folder + "/" + name;
      // The file has to exist on disk as well as in the scan, because execute_plan really moves
      // it.
      clarova::testing::write_file(path, "%PDF-1.4");
      ScanEntry entry;
      entry.id = path;
      entry.path = path;
      entry.name = name;
      entry.parent = folder;
      entry.extension = ".pdf";
      entry.mime = "application/pdf";
      // Matches the file just written: "%PDF-1.4" is eight characters long.
      entry.size = 8;
      entry.kind = EntryKind::File;
      entry.category = "pdf";
      scan.entries.push_back(entry);
    }
    // An empty `names` gives a well-formed scan with no entries and zero counters, which the
    // missing-options check relies on.
    scan.summary.files = names.size();
    scan.summary.sortable = names.size();
    return to_json(scan);
  }
};

TEST_F(PlanCommands, BuildsThenExecutesWithProgressAndJournal) {
  const std::string desk = home.dir("home/Bureau");
  const Json scan = analysis(desk, {"a.pdf", "b.pdf"});
  const Json plan = value_of("build_plan", Json{{"scan", scan}, {"options", to_json(PlanOptions{})}}.dump());
  ASSERT_EQ(plan["entries"].size(), 2u);
  EXPECT_EQ(plan["entries"][0]["destination"], desk + "/PDF/a.pdf");
  EXPECT_EQ(plan["kind"], "rangement");

  const Json result = value_of("execute_plan", Json{{"plan", plan}}.dump());
  EXPECT_EQ(result["succeeded"], 2);
  EXPECT_EQ(result["cancelled"], false);
  EXPECT_TRUE(clarova::testing::path_exists(desk + "/PDF/a.pdf"));
  EXPECT_FALSE(clarova::testing::path_exists(desk + "/a.pdf"));

  const auto events = sink.events();
  // Two moved items give exactly two events, numbered 1 and 2 out of 2; an extra event at the
  // start or the end would fail here.
  ASSERT_EQ(events.size(), 2u);
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].first, "clarova://progress");
    EXPECT_EQ(events[i].second["phase"], "rangement");
    EXPECT_EQ(events[i].second["current"], i + 1);
    EXPECT_EQ(events[i].second["total"], 2);
  }
  // The worker's own connection wrote the journal that the short commands read.
  const Json history = value_of("history");
  ASSERT_EQ(history.size(), 1u);
  // The id in the answer must be the journal's own, since undo_operation finds the operation by
  // it.
  EXPECT_EQ(history[0]["id"], result["operation_id"]);
  EXPECT_EQ(history[0]["kind"], "rangement");
  EXPECT_EQ(value_of("last_undoable")["id"], result["operation_id"]);
}

TEST_F(PlanCommands, UndoBringsTheItemsBackWithProgress) {
  const std::string desk = home.dir("home/Bureau");
  const Json plan = value_of(
      "build_plan", Json{{"scan", analysis(desk, {"e.pdf", "f.pdf"})}, {"options", to_json(PlanOptions{})}}.dump());
  const Json done = value_of("execute_plan", Json{{"plan", plan}}.dump());
  ASSERT_EQ(done["succeeded"], 2);
  // The sink still holds the events of the execution, so the undo's events are looked for from
  // this offset: the first at `before`, the second at `before + 1`.
  const std::size_t before = sink.events().size();

  const Json undone = value_of("undo_operation", Json{{"id", done["operation_id"]}}.dump());
  EXPECT_TRUE(clarova::testing::path_exists(desk + "/e.pdf"));
  EXPECT_TRUE(clarova::testing::path_exists(desk + "/f.pdf"));
  EXPECT_FALSE(clarova::testing::path_exists(desk + "/PDF/e.pdf"));
  const auto events = sink.events();
  ASSERT_EQ(events.size(), before + 2);
  EXPECT_EQ(events[before].second["phase"], "restauration");
  EXPECT_EQ(events[before + 1].second["current"], 2);
  EXPECT_EQ(value_of("history")[0]["status"], "undone");
  // An undone operation stays in the history with its new status but is no longer offered for
  // undoing.
  EXPECT_EQ(value_of("last_undoable"), Json(nullptr));
  EXPECT_TRUE(undone.is_object());
  EXPECT_EQ(bridge_of("undo_operation"), "argument manquant : id");
}

TEST_F(PlanCommands, UndoOfAnUnknownOperationIsNotFoundAndAKnownOneAnswersEvenWithNothingLeft) {
  const std::string unknown = "00000000-0000-4000-8000-000000000000";
  // The error carries the requested id back as its detail.
  EXPECT_EQ(error_of("undo_operation", Json{{"id", unknown}}.dump()), EngineError::not_found(unknown));
  EXPECT_EQ(error_of("undo_operation", R"({"id":""})"), EngineError::not_found(""));

  const std::string desk = home.dir("home/Bureau");
  const Json plan =
      value_of("build_plan", Json{{"scan", analysis(desk, {"g.pdf"})}, {"options", to_json(PlanOptions{})}}.dump());
  const Json done = value_of("execute_plan", Json{{"plan", plan}}.dump());
  ASSERT_EQ(done["succeeded"], 1);
  const Json id = done["operation_id"];
  EXPECT_EQ(value_of("undo_operation", Json{{"id", id}}.dump())["restored"], 1);
  // Known, with nothing left to undo: still an answer, with zero counters.
  const Json again = value_of("undo_operation", Json{{"id", id}}.dump());
  // Compares the whole answer, so a counter left over from the first undo or an unexpected member
  // fails too.
  EXPECT_EQ(again,
            (Json{{"operation_id", id}, {"restored", 0}, {"skipped", 0}, {"failed", 0}, {"details", Json::array()}}));
  EXPECT_TRUE(clarova::testing::path_exists(desk + "/g.pdf"));
}

TEST_F(PlanCommands, ExecutionStartClearsAnOldCancellation) {
  const std::string desk = home.dir("home/Bureau");
  const Json plan =
      value_of("build_plan", Json{{"scan", analysis(desk, {"c.pdf"})}, {"options", to_json(PlanOptions{})}}.dump());
  // Cancels while nothing runs. Were that request still in force when execute_plan starts, the run
  // would report itself cancelled and might leave c.pdf where it is.
  EXPECT_EQ(value_of("cancel_current"), Json(nullptr));
  const Json result = value_of("execute_plan", Json{{"plan", plan}}.dump());
  EXPECT_EQ(result["succeeded"], 1);
  EXPECT_EQ(result["cancelled"], false);
}

TEST_F(PlanCommands, RefusesExtraRootsThatAreNotFavouritesAndUndecodablePlans) {
  const std::string desk = home.dir("home/Bureau");
  Json plan =
      value_of("build_plan", Json{{"scan", analysis(desk, {"d.pdf"})}, {"options", to_json(PlanOptions{})}}.dump());
  const std::string elsewhere = home.dir("elsewhere");
  // Added after build_plan, as a caller editing the plan could do: execute_plan has to check the
  // roots it receives and not rely on how the plan was built.
  plan["extra_roots"] = Json::array({elsewhere});
  EXPECT_EQ(error_of("execute_plan", Json{{"plan", plan}}.dump()), EngineError::outside_scope(elsewhere));
  // The refusal comes before any move, so the source is still in place.
  EXPECT_TRUE(clarova::testing::path_exists(desk + "/d.pdf"));
  // A plan that cannot be decoded is refused by the bridge as text, whereas a decoded plan with a
  // forbidden root gives an engine error.
  EXPECT_TRUE(bridge_of("execute_plan", R"({"plan":{"id":1}})").starts_with("argument illisible « plan »"));
  // The empty scan is itself acceptable, which leaves the absent options as the reason for the
  // refusal.
  EXPECT_EQ(bridge_of("build_plan", Json{{"scan", analysis(desk, {})}}.dump()), "argument manquant : options");
}

}  // namespace
}  // namespace clarova::app::testing
