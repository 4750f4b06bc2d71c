// The console tool's commands as they run and print: "analyser", "ranger" and "chercher"
// here, the journal's "historique" and "annuler" and the "doublons" search in their own files.
#include "cli/commands.hpp"

#include <algorithm>
#include <atomic>
#include <utility>

#include "cli/arguments.hpp"
#include "cli/duplicates_command.hpp"
#include "cli/history_command.hpp"
#include "cli/messages.hpp"
#include "cli/output.hpp"
#include "cli/shared_journal.hpp"
#include "cli/undo_command.hpp"
#include "engine/base/json.hpp"
#include "engine/base/message.hpp"
#include "engine/execute/execute.hpp"
#include "engine/journal/journal.hpp"
#include "engine/paths/path_compare.hpp"
#include "engine/paths/paths.hpp"
#include "engine/plan/plan.hpp"
#include "engine/plan/plan_messages.hpp"
#include "engine/rules/categories.hpp"
#include "engine/rules/rule_store.hpp"
#include "engine/scan/scan.hpp"
#include "engine/search/search.hpp"

namespace clarova::cli {

namespace {

// Carries out one console command and turns its outcome into an exit status. `run` settles help
// and usage cases first, passes the commands that need no plan to their own functions, and sends
// every other word through `analyse`. The resulting plan is printed, and with --go that same
// object is executed, so the run starts from exactly what was listed. Output goes through `io`,
// whose terminal flags decide how names are written.
bool has_flag(const std::vector<std::string>& args, std::string_view flag) {
  for (const auto& a : args)
    if (a == flag) return true;
  return false;
}

// Plan options of the console tool: the defaults, with the category folders named in
// the chosen language (one pair per category key, keys in ascending order).
PlanOptions plan_options(Lang lang) {
  PlanOptions options;
  options.policy = CollisionPolicy::KeepBoth;
  std::vector<std::pair<std::string, std::string>> names;
  for (const FolderNames& row : folder_name_translations()) {
    // Any language other than En and Es gets the French name.
    const std::string& name = lang == Lang::En ? row.en : lang == Lang::Es ? row.es : row.fr;
    names.emplace_back(row.key, name);
  }
  std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  options.folder_names = std::move(names);
  return options;
}

// Scan with `rules`, then plan.
Result<Plan> analyse(const std::string& folder, std::vector<Rule> rules, Lang lang) {
  ScanOptions options;  // standard entry limit, hidden items left out
  options.rules = std::move(rules);
  auto scan = scan_location(folder, options, CancelFlag{false}, ProgressSink());
  if (!scan) return fail(scan.error());
  return build_plan(std::move(*scan), plan_options(lang), std::vector<std::string>{});
}

// Builds the text in separate passes: ticked entries with their destination folder, unticked
// downloads, blocked items, then the counts. An entry unticked for another reason is neither
// listed nor counted in "n".
void print_plan(const Plan& plan, Lang lang, Streams& io) {
  // Tens of thousands of lines, written at once.
  std::string lines;
  // A starting size of 48 bytes per entry, so 50,000 entries reserve 2.4 MB up front; longer lines
  // only make the string grow.
  lines.reserve(plan.entries.size() * 48);
  const auto add_shown = [&](std::string_view name) {
    // A file name may hold escape sequences that a terminal would act on, so only a terminal gets
    // the filtered form; a pipe or a file receives the exact bytes.
    if (io.out_is_terminal) lines += without_controls(name);
    else lines += name;
  };
  std::uint64_t selected = 0;
  for (const PlanEntry& entry : plan.entries) {
    if (!entry.selected) continue;
    ++selected;
    add_shown(entry.name);
    lines += "  ->  ";
    add_shown(paths::parent_name(entry.destination));
    lines += "/\n";
  }
  // Files still being downloaded are left unticked: say why they are not moved.
  const std::string downloading = plan_messages::download_in_progress().code;
  for (const PlanEntry& entry : plan.entries) {
    // The warning is recognised by its code, not its wording. With no warnings none_of is true, so
    // an entry that was simply left unticked is passed over.
    if (entry.selected || std::ranges::none_of(entry.warnings, [&](const Msg& m) { return m.code == downloading; }))
      continue;
    lines += text(lang, Text::Downloading);
    lines += "  ";
    add_shown(entry.name);
    lines += '\n';
  }
  for (const PlanEntry& entry : plan.blocked) {
    lines += text(lang, Text::Blocked);
    lines += "  ";
    add_shown(entry.name);
    lines += '\n';
  }
  io.out << lines << '\n'
         << filled(lang, Text::PlanCounts,
                   {{"n", std::to_string(selected)},
                    {"b", std::to_string(plan.blocked.size())},
                    {"c", std::to_string(plan.collisions)}})
         << '\n';
}

int run_tidying(const Plan& plan, Lang lang, Streams& io) {
  // The journal is opened before anything is moved: if that fails, the folder stays as it was.
  auto journal = open_shared_journal(lang, io);
  if (!journal) return 1;
  const CancelFlag never(false);
  auto result = execute_plan(plan, *journal, never, ProgressSink());
  if (!result) return report_error(lang, io, result.error());

  io.out << '\n'
         << filled(lang, Text::RunCounts,
                   {{"ok", std::to_string(result->succeeded)},
                    {"ko", std::to_string(result->failed)},
                    {"ig", std::to_string(result->skipped)}})
         << '\n'
         << filled(lang, Text::Operation, {{"id", result->operation_id}}) << '\n';
  // Skipped entries do not make the run fail: 10 done, 2 skipped and 0 failed gives status 0,
  // while a single failure gives 1. The operation's id is already printed by then, so a partly
  // failed run can still be named to "annuler".
  if (result->failed == 0) return 0;
  for (const Msg& msg : result->errors) io.err << "  " << shown(msg.text, io.err_is_terminal) << '\n';
  return 1;
}

// Anything that is not --json, --ext or the value of --ext becomes a search word, unknown options
// included. Finding nothing still returns 0.
int run_search(const std::string& folder, const std::vector<std::string>& rest, Lang lang, Streams& io) {
  bool as_json = false;
  SearchQuery query;
  query.roots = {folder};
  query.max_results = 100000;
  query.include_hidden = false;
  std::vector<std::string> words;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == "--json") {
      as_json = true;
    } else if (rest[i] == "--ext") {
      // An --ext at the very end has no value to read and is ignored.
      if (i + 1 >= rest.size()) continue;
      const std::string& list = rest[++i];
      std::size_t start = 0;
      // Splits the value at its commas: for "pdf,docx" the comma at 3 gives "pdf", start becomes
      // 4, and the next find returns npos, so "docx" is added and the loop ends.
      for (;;) {
        const std::size_t comma = list.find(',', start);
        query.extensions.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
    } else {
      words.push_back(rest[i]);
    }
  }
  // Words given as separate arguments are joined with single spaces, so `rapport annuel` needs no
  // quotes; without words the text stays empty.
  for (std::size_t i = 0; i < words.size(); ++i) query.text += (i ? " " : "") + words[i];

  const std::atomic<bool> never(false);
  const SearchResult result = search(query, never, BatchCallback());
  if (as_json) {
    io.out << json::dump(to_json(result), 2) << '\n';
    return 0;
  }
  for (const SearchHit& hit : result.hits) io.out << shown(hit.path, io.out_is_terminal) << '\n';
  // The counts go to the error stream, which leaves one path per line on the output for a pipe to
  // read.
  io.err << filled(lang, Text::SearchCounts,
                   {{"n", std::to_string(result.hits.size())},
                    {"p", std::to_string(result.scanned)},
                    {"ms", std::to_string(result.duration_ms)}});
  if (result.truncated) io.err << text(lang, Text::CapReached);
  io.err << '\n';
  return 0;
}

}  // namespace

int run(const std::vector<std::string>& args, const EnvLookup& env, Streams& io) {
  // The language is chosen from the raw arguments, because `parse_arguments` drops --lang and its
  // value.
  const Lang lang = choose_language(args, env);
  const Invocation inv = parse_arguments(args);
  switch (inv.kind) {
    case Invocation::Kind::HelpForNoArguments: io.out << help_text(lang); return 1;
    case Invocation::Kind::HelpRequested: io.out << help_text(lang); return 0;
    case Invocation::Kind::Version: io.out << version_text() << '\n'; return 0;
    case Invocation::Kind::MissingFolder:
      io.err << text(lang, inv.command == "annuler" ? Text::MissingOperation : Text::MissingFolder) << "\n\n"
             << help_text(lang);
      return 1;
    case Invocation::Kind::Run: break;
  }

  // These commands must branch off before the analysis below: for "annuler", inv.folder holds an
  // operation, not a path that could be scanned.
  if (inv.command == "chercher") return run_search(inv.folder, inv.rest, lang, io);
  if (inv.command == kHistoryCommand) return run_history(inv.rest, lang, io);
  if (inv.command == "annuler") return run_undo(inv.folder, lang, io);
  if (inv.command == "doublons") return run_duplicates(inv.folder, inv.rest, lang, io);

  // Every other word analyses the folder first, so an unusable folder is reported
  // before an unknown word.
  // The built-in rules unless the stored ones are asked for; only then is the journal
  // read before a --go.
  std::vector<Rule> rules = builtin_rules();
  if (has_flag(inv.rest, "--regles")) {
    // This handle lasts only for the block; with --go, `run_tidying` opens the journal again for
    // itself.
    auto journal = open_shared_journal(lang, io);
    if (!journal) return 1;
    rules = load_rules(*journal);
  }
  auto plan = analyse(inv.folder, std::move(rules), lang);
  if (!plan) return report_error(lang, io, plan.error());

  if (inv.command == "analyser") {
    if (has_flag(inv.rest, "--json")) {
      // Written out as it is made: the indented text of 50,000 entries is some 35 MB.
      write_json_text(*plan, 2, [&io](std::string_view piece) { io.out << piece; });
      io.out << '\n';
    } else {
      print_plan(*plan, lang, io);
    }
    return 0;
  }
  if (inv.command == "ranger") {
    print_plan(*plan, lang, io);
    // Without --go the command ends after the listing, with status 0 and nothing moved.
    if (!has_flag(inv.rest, "--go")) {
      io.out << '\n' << text(lang, Text::PreviewOnly) << '\n';
      return 0;
    }
    return run_tidying(*plan, lang, io);
  }
  // Reached only by an unknown word whose folder could be analysed; the same word without a folder
  // was already answered as MissingFolder.
  io.err << text(lang, Text::UnknownCommand) << " : " << shown(inv.command, io.err_is_terminal) << "\n\n"
         << help_text(lang);
  return 1;
}

}  // namespace clarova::cli
