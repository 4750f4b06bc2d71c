// The page's declarations of the program's commands and records (ui/src/bridge/commands.ts,
// ui/src/records.ts, ui/src/search/records.ts) are kept by hand: checked here against the
// program itself, so that a drift on either side fails the build. The program is the
// reference: its command table with each command's declared arguments, and its writers
// (a record at its defaults is written with every member, optional ones as null).
// The shape the TypeScript files keep is described in page_declarations.hpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/bridge/command_table.hpp"
#include "engine/base/error.hpp"
#include "engine/base/message.hpp"
#include "engine/base/progress.hpp"
#include "engine/duplicates/duplicate_report.hpp"
#include "engine/duplicates/keep_rule.hpp"
#include "engine/execute/execution_result.hpp"
#include "engine/journal/journal_records.hpp"
#include "engine/records/records.hpp"
#include "engine/rename/rename_preview.hpp"
#include "engine/rename/rename_recipe.hpp"
#include "engine/rules/categories.hpp"
#include "engine/rules/profiles.hpp"
#include "engine/rules/rules.hpp"
#include "engine/schedule/schedule.hpp"
#include "engine/search/search.hpp"
#include "engine/undo/undo_result.hpp"
#include "engine/watch/watch_event.hpp"
#include "page_declarations.hpp"

namespace clarova::app::testing {
namespace {

std::string page_source(const std::string& relative) {
  std::ifstream in(std::string(CLAROVA_PAGE_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<PageInterface> page_interfaces(const std::string& relative) {
  const std::string source = page_source(relative);
  EXPECT_FALSE(source.empty()) << relative << " not found under " << CLAROVA_PAGE_SOURCE_DIR;
  auto interfaces = read_interfaces(source);
  EXPECT_TRUE(interfaces) << relative << ": " << interfaces.error();
  return interfaces.value_or(std::vector<PageInterface>{});
}

// ---- commands ---------------------------------------------------------------------------

// The commands the window answers itself (pickers, clipboard), outside the program's table.
bool window_only(std::string_view command) { return command.starts_with("plugin:"); }

std::vector<std::string> sorted(std::vector<std::string> names) {
  std::ranges::sort(names);
  return names;
}

TEST(PageContractTest, EveryCommandOfTheProgramIsDeclaredByThePageWithItsArguments) {
  const auto interfaces = page_interfaces("bridge/commands.ts");
  const auto declaration = std::ranges::find(interfaces, "Commands", &PageInterface::name);
  ASSERT_NE(declaration, interfaces.end()) << "no interface Commands in bridge/commands.ts";
  const auto page = read_commands(*declaration);
  ASSERT_TRUE(page) << page.error();

  const CommandTable& table = command_table();
  EXPECT_GE(table.size(), 40u);
  std::vector<std::string> drift;
  for (const PageCommand& command : *page) {
    if (window_only(command.name)) continue;
    const auto found = table.find(command.name);
    if (found == table.end()) {
      drift.push_back(command.name + ": declared by the page, unknown to the program");
      continue;
    }
    const std::vector<std::string> program(found->second.arguments.begin(), found->second.arguments.end());
    if (sorted(command.arguments) != sorted(program)) {
      std::string line = command.name + ": the page sends {";
      for (const auto& name : command.arguments) line += " " + name;
      line += " }, the program reads {";
      for (const auto& name : program) line += " " + name;
      drift.push_back(line + " }");
    }
  }
  for (const auto& [name, command] : table)
    if (std::ranges::find(*page, name, &PageCommand::name) == page->end())
      drift.push_back(name + ": a command of the program the page does not declare");
  EXPECT_EQ(drift, std::vector<std::string>{});
}

// ---- records ----------------------------------------------------------------------------

// Every record the page declares, by its name there, as the program writes it at its
// defaults: all its members in order, the optional ones null.
std::map<std::string, Json> written_records() {
  return {
      {"Location", to_json(Location{})},
      {"Msg", to_json(Msg{})},
      {"EngineErrorValue", to_json(EngineError::io("detail"))},
      {"CategoryInfo", to_json(CategoryInfo{})},
      {"Schedule", to_json(Schedule{})},
      {"ProgressEvent", to_json(ProgressEvent{})},
      {"WatchEvent", to_json(WatchEvent{})},
      {"Statistics", to_json(Statistics{})},
      {"Rule", to_json(Rule{})},
      {"Profile", to_json(Profile{})},
      {"ScanEntry", to_json(ScanEntry{})},
      {"ScanResult", to_json(ScanResult{})},
      {"PlanEntry", to_json(PlanEntry{})},
      {"Plan", to_json(Plan{})},
      {"PlanOptions", to_json(PlanOptions{})},
      {"ExecutionResult", to_json(ExecutionResult{})},
      {"OperationSummary", to_json(OperationSummary{})},
      {"UndoResult", to_json(UndoResult{})},
      {"DuplicateFile", to_json(DuplicateFile{})},
      {"DuplicateGroup", to_json(DuplicateGroup{})},
      {"DuplicateReport", to_json(DuplicateReport{})},
      {"MoveRecord", to_json(MoveRecord{})},
      {"SearchQuery", to_json(SearchQuery{})},
      {"SearchHit", to_json(SearchHit{})},
      {"SearchResult", to_json(SearchResult{})},
      {"SearchEvent", search_event_json(0, {}, 0)},
      {"RenamePreview", rename::to_json(rename::RenamePreview{})},
  };
}

// Records the program reads but never writes, by their reader.
std::map<std::string, std::function<Status(const Json&)>> read_only_records() {
  return {
      {"KeepRule",
       [](const Json& json) -> Status {
         // The folder is read for the rule that needs one.
         Json rule = json;
         if (!rule.contains("rule")) rule["rule"] = "inside-folder";
         auto read = keep_rule_from_json(rule, "keep");
         if (!read) return fail(read.error());
         return {};
       }},
      {"RenameRecipe",
       [](const Json& json) -> Status {
         auto recipe = rename::rename_recipe_from_json(json);
         if (!recipe) return fail(recipe.error());
         return {};
       }},
  };
}

// Records of the page's own, neither written nor read whole by the program, and why.
const std::map<std::string, std::string> kPageOwnRecords = {
    {"Favourite", "kept by the page in the setting \"favoris\"; the program reads only each one's path"},
};

// What differs between the page's interface and the record the program writes.
std::vector<std::string> drift_from_written(const PageInterface& page, const Json& written) {
  std::vector<std::string> drift;
  std::vector<std::string> program;
  for (auto it = written.begin(); it != written.end(); ++it) program.push_back(it.key());
  std::vector<std::string> declared;
  for (const PageMember& member : page.members) {
    declared.push_back(member.name);
    if (!written.contains(member.name)) {
      drift.push_back(page.name + "." + member.name + ": not a member the program writes");
      continue;
    }
    if (member.optional) drift.push_back(page.name + "." + member.name + ": declared optional, always written");
    if (member.nullable != written[member.name].is_null())
      drift.push_back(page.name + "." + member.name +
                      (member.nullable ? ": declared nullable, never null" : ": may be null, not declared so"));
  }
  // A complete view lists every member, in the order they are written.
  if (!page.partial && declared != program) {
    std::string line = page.name + ": the page lists {";
    for (const auto& name : declared) line += " " + name;
    line += " }, the program writes {";
    for (const auto& name : program) line += " " + name;
    drift.push_back(line + " }");
  }
  return drift;
}

// What differs between the page's interface and the record the program reads: a wrong
// value under each member the page declares must be refused naming that member.
std::vector<std::string> drift_from_read(const PageInterface& page, const std::function<Status(const Json&)>& read) {
  std::vector<std::string> drift;
  for (const PageMember& member : page.members) {
    const Status refused = read(Json{{member.name, Json{{"not", "a value of any member"}}}});
    if (refused || refused.error().detail.find("« " + member.name + " »") == std::string::npos)
      drift.push_back(page.name + "." + member.name + ": not a member the program reads");
  }
  return drift;
}

TEST(PageContractTest, EveryRecordOfThePageHasTheMembersTheProgramWrites) {
  const auto written = written_records();
  const auto read_only = read_only_records();
  std::vector<std::string> drift;
  std::size_t checked = 0;
  for (const char* file : {"records.ts", "search/records.ts"}) {
    for (const PageInterface& page : page_interfaces(file)) {
      std::vector<std::string> found;
      if (auto it = written.find(page.name); it != written.end()) found = drift_from_written(page, it->second);
      else if (auto reader = read_only.find(page.name); reader != read_only.end())
        found = drift_from_read(page, reader->second);
      else if (!kPageOwnRecords.contains(page.name))
        found = {page.name + " (" + file + "): no record of the program is known by this name here"};
      else continue;
      ++checked;
      drift.insert(drift.end(), found.begin(), found.end());
    }
  }
  EXPECT_EQ(checked, written.size() + read_only.size()) << "a record listed here that the page no longer declares";
  EXPECT_EQ(drift, std::vector<std::string>{});
}

// ---- the reader of the declarations -------------------------------------------------------

TEST(PageDeclarationsTest, ReadsTheShapeTheFilesKeep) {
  const auto interfaces = read_interfaces(R"(
    // A comment with an interface: export interface Hidden { a: string; }
    import type { X } from './x';
    export type Kind = 'a' | 'b';
    /** Doc with { braces } and ; */
    export interface Entry {
      id: string;
      kind: 'file' | 'directory' | null;   // trailing comment
      pair: [name: string, size: number];
      'quoted-name'?: Record<string, { a: number; b: string }>;
      [member: string]: unknown;
    }
    export interface Commands {
      plain: { args: NoArgs; answer: null };
      'plugin:dialog|open': { args: { directory: boolean; multiple?: boolean }; answer: string | null };
      either: {
        args: { scan: X | Y<Z>; options: O } | { scan_kept: string; options: O };
        answer: Plan;
      };
    }
  )");
  ASSERT_TRUE(interfaces) << interfaces.error();
  ASSERT_EQ(interfaces->size(), 2u);
  const PageInterface& entry = (*interfaces)[0];
  EXPECT_EQ(entry.name, "Entry");
  EXPECT_TRUE(entry.partial);
  ASSERT_EQ(entry.members.size(), 4u);
  EXPECT_EQ(entry.members[1].name, "kind");
  EXPECT_TRUE(entry.members[1].nullable);
  EXPECT_FALSE(entry.members[0].nullable);
  EXPECT_EQ(entry.members[3].name, "quoted-name");
  EXPECT_TRUE(entry.members[3].optional);
  EXPECT_FALSE(entry.members[3].nullable);

  const auto commands = read_commands((*interfaces)[1]);
  ASSERT_TRUE(commands) << commands.error();
  ASSERT_EQ(commands->size(), 3u);
  EXPECT_EQ((*commands)[0].arguments, std::vector<std::string>{});
  EXPECT_EQ((*commands)[1].name, "plugin:dialog|open");
  EXPECT_EQ((*commands)[1].arguments, (std::vector<std::string>{"directory", "multiple"}));
  EXPECT_EQ((*commands)[2].arguments, (std::vector<std::string>{"scan", "options", "scan_kept"}));
}

TEST(PageDeclarationsTest, RefusesWhatDoesNotKeepTheShape) {
  const char* const records[] = {
      "export interface A { id: string }",                  // the last member without ";"
      "export interface A { id: string;; name: string; }",  // an empty member
      "export interface A { id string; }",                  // no ":"
      "export interface A extends B { id: string; }",       // extends
      "export interface A<T> { id: T; }",                   // a type parameter
      "export interface A { id: string; ",                  // not closed
      "export interface A { id: 'open; }",                  // a literal not closed
      "export interface A { id: Record<string, number; }",  // brackets not balanced
      "export interface A { get(): string; }",              // a method
  };
  for (const char* source : records) EXPECT_FALSE(read_interfaces(source)) << source;

  const char* const commands[] = {
      "export interface Commands { a: { args: NoArgs }; }",                // no answer
      "export interface Commands { a: { args: string; answer: null }; }",  // args not an object
      "export interface Commands { a: { args: { x: string } | Other; answer: null }; }",
      "export interface Commands { a: (x: string) => void; }",  // not { args; answer }
      "export interface Commands { a: { args: { [k: string]: unknown }; answer: null }; }",
  };
  for (const char* source : commands) {
    const auto interfaces = read_interfaces(source);
    ASSERT_TRUE(interfaces && interfaces->size() == 1) << source;
    EXPECT_FALSE(read_commands(interfaces->front())) << source;
  }
}

}  // namespace
}  // namespace clarova::app::testing
