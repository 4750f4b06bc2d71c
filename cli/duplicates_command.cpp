// "doublons": identical files below the folders given, as a report that moves nothing.
#include "cli/duplicates_command.hpp"

#include <algorithm>

#include "cli/messages.hpp"
#include "engine/base/json.hpp"
#include "engine/base/message.hpp"
#include "engine/duplicates/duplicate_places.hpp"

namespace clarova::cli {

namespace {

// Takes the folders in the order given, runs one search over them together and prints the outcome
// either as JSON or as readable text. Control goes from argument reading to the search; a failed
// search ends there with one error line and status 1, so standard output stays empty. The text
// form walks the finished report without changing it, group by group, and takes its wording from
// the message table through the named-value helper here.
std::string filled(Lang lang, Text key, const std::vector<std::pair<std::string, std::string>>& values) {
  return fill_named(text(lang, key), values);
}

void print_report(const DuplicateReport& report, Lang lang, Streams& io) {
  const std::string keep(text(lang, Text::DuplicateKeep));
  const std::string copy(text(lang, Text::DuplicateCopy));
  // Widths count bytes, which match columns here because these labels are plain ASCII in the three
  // languages. In French "conserver" gives 9, so "copie" gets four spaces.
  const std::size_t width = std::max(keep.size(), copy.size());
  for (const DuplicateGroup& group : report.groups) {
    io.out << filled(lang, Text::DuplicateGroup,
                     {{"n", std::to_string(group.files.size())},
                      {"size", std::to_string(group.size)},
                      {"r", std::to_string(group.reclaimable)}})
           << '\n';
    // The copy kept first, then the others in the report's order.
    std::vector<const DuplicateFile*> files;
    // Pointers let the files be reordered without copying them or touching the const report, which
    // outlives this list.
    for (const DuplicateFile& file : group.files) files.push_back(&file);
    std::ranges::stable_partition(files, [](const DuplicateFile* file) { return file->keep_suggested; });
    for (const DuplicateFile* file : files) {
      std::string label = file->keep_suggested ? keep : copy;
      label.resize(width, ' ');
      io.out << "  " << label << "  " << shown(file->path, io.out_is_terminal) << '\n';
    }
    io.out << '\n';
  }
  io.out << filled(lang, Text::DuplicateCounts,
                   {{"g", std::to_string(report.groups.size())},
                    {"r", std::to_string(report.total_reclaimable)},
                    {"f", std::to_string(report.files_compared)}})
         << '\n'
         << text(lang, Text::DuplicatesNothingMoved) << '\n';
}

}  // namespace

int run_duplicates(const std::string& folder, const std::vector<std::string>& rest, Lang lang, Streams& io) {
  bool as_json = false;
  PlaceSearch search;
  search.places.push_back(folder);
  for (const std::string& arg : rest) {
    if (arg == "--json") as_json = true;
    else search.places.push_back(arg);
  }
  const CancelFlag never(false);
  auto report = find_duplicates_in_places(search, never, ProgressSink());
  if (!report) {
    // The error stream has its own terminal flag, since either stream can be redirected alone.
    io.err << text(lang, Text::Error) << " : " << shown(short_text(lang, report.error()), io.err_is_terminal) << '\n';
    return 1;
  }
  if (as_json) {
    io.out << json::dump(to_json(*report), 2) << '\n';
    return 0;
  }
  print_report(*report, lang, io);
  return 0;
}

}  // namespace clarova::cli
