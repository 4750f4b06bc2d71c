// The JSON layer at the program's boundary, for a folder at the entry limit (50 000 mixed
// items): read and write speeds of the analysis (ScanResult) and the plan (Plan) through
// the Json document (json::parse + *_from_json, json::dump(to_json)) and straight between
// text and record (*_from_text, to_json_text); then the program itself, started with
// --serve, answering scan_location then build_plan over HTTP (the plan asked by the
// analysis's kept name, then with the analysis sent back whole; times, and the program's
// peak and resident memory after each round), and the console tool's `analyser` with and
// without --json. Speeds are given per wall-clock second and per second of CPU time of
// the measuring thread (steadier on a busy machine). Medians of 5 runs.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "child_process.hpp"
#include "corpus.hpp"
#include "engine/base/json.hpp"
#include "engine/plan/plan.hpp"
#include "engine/platform/large_memory.hpp"
#include "engine/records/records.hpp"
#include "engine/scan/scan.hpp"

namespace {

using namespace clarova;
using bench::Child;
using bench::read_line;
using bench::start;
using bench::status_mb;
using bench::wait_for;
using Clock = std::chrono::steady_clock;

// Odd, so median() lands on a true middle value: with 5 runs, index 5 / 2 = 2 of the sorted times.
constexpr int kRuns = 5;

// Counts only the calling thread, so work handed to other threads shows up in the wall time but
// not here. Seconds and nanoseconds are joined in milliseconds: 2 s and 500,000,000 ns give 2000 +
// 500 = 2500.
double thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Takes its own copy, so sorting leaves the caller's run order alone. `values` must not be empty,
// since the middle element is read unchecked; an even count would give the upper of the two middle
// values.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Timing {
  double wall_ms;
  double cpu_ms;
};

// Runs `body` kRuns times; the medians of its wall-clock and CPU times.
Timing measure(const std::function<void()>& body) {
  std::vector<double> wall, cpu;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = Clock::now();
    const double cpu_start = thread_cpu_ms();
    body();
    cpu.push_back(thread_cpu_ms() - cpu_start);
    wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  // Each median is picked on its own, so the two figures may come from different runs.
  return {median(wall), median(cpu)};
}

// Speeds use decimal megabytes: 50,000,000 bytes in 200 ms is 50 / 0.2 = 250 MB/s. The same
// division by CPU time gives the second figure.
void report(const char* what, std::size_t bytes, Timing t) {
  const double mb = static_cast<double>(bytes) / 1e6;
  std::printf("  %-34s %7.1f ms %7.0f MB/s   (CPU %7.1f ms %7.0f MB/s)\n", what, t.wall_ms, mb / (t.wall_ms / 1e3),
              t.cpu_ms, mb / (t.cpu_ms / 1e3));
}

// Old and new ways of writing and reading one record; checks that both agree.
template <class Record, class FromJson, class FromText>
bool compare_paths(const char* name, const Record& record, FromJson from_json, FromText from_text) {
  // Both texts are overwritten on each run, and the last run's text stays for the comparison and
  // for the timed reads below.
  std::string old_text, new_text;
  const Timing old_write = measure([&] { old_text = json::dump(to_json(record)); });
  const Timing new_write = measure([&] { new_text = to_json_text(record); });
  // Byte equality is required before any reading is timed, so both readers get identical input and
  // one size serves all four speeds.
  if (old_text != new_text) {
    std::fprintf(stderr, "%s: the two writers differ\n", name);
    return false;
  }
  // Both results start as failures, so a read counts only once a reader has replaced them with a
  // record.
  Result<Record> old_read = fail(EngineError::invalid("not read")), new_read = old_read;
  const Timing old_parse = measure([&] {
    auto parsed = json::parse(old_text);
    // A parse failure is carried over as the read's own error, so `from_json` only ever receives a
    // parsed document.
    old_read = parsed ? from_json(*parsed) : fail(parsed.error());
  });
  const Timing new_parse = measure([&] { new_read = from_text(new_text); });
  // The two success checks come first because the comparisons dereference the results. Each reader
  // is held against the original record, not against the other reader, so a loss shared by both is
  // still caught.
  if (!old_read || !new_read || *old_read != record || *new_read != record) {
    std::fprintf(stderr, "%s: a reader did not give the record back\n", name);
    return false;
  }
  std::printf("%s: %zu entries, %.1f MB of JSON\n", name, record.entries.size(), new_text.size() / 1e6);
  report("write, Json document + dump", new_text.size(), old_write);
  report("write, straight to text", new_text.size(), new_write);
  report("read, parse + Json reader", new_text.size(), old_parse);
  report("read, straight from text", new_text.size(), new_parse);
  return true;
}

// ---- the program as a child -------------------------------------------------------------

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Starts the program, takes the port and token from the first line it prints, then sends the
// requests one after another on one client. A failed request ends the rounds, but the child is
// still stopped and waited for.
bool served_rounds(const std::string& folder, const std::string& home) {
  Child child = start(CLAROVA_APP_PATH, {"--serve"}, home, true);
  const std::string line = read_line(child.out);
  std::smatch m;
  // The whole line has to match: group 1 is the port, group 2 the hexadecimal token that goes with
  // each request.
  if (!std::regex_match(line, m, std::regex(R"(http://127\.0\.0\.1:([0-9]+)/#token=([0-9a-f]+))"))) {
    std::fprintf(stderr, "served: no address line (%s)\n", line.c_str());
    kill(child.pid, SIGTERM);
    wait_for(child.pid);
    return false;
  }
  const int port = std::stoi(m[1]);
  const httplib::Headers headers{{"Host", "127.0.0.1:" + std::to_string(port)}, {"X-Clarova-Token", m[2]}};
  httplib::Client client("127.0.0.1", port);
  // Ten minutes each way, so that a slow analysis or a large body is timed instead of cut off.
  client.set_read_timeout(600, 0);
  client.set_write_timeout(600, 0);
  const std::string options = to_json_text(PlanOptions{});
  std::vector<double> scans, plans, sent_plans, totals;
  bool ok = true;
  std::printf(
      "served (zev-clarova --serve, over HTTP; the plan asked by the analysis's kept name, as the page does,\n"
      "then, for comparison, with the analysis sent back whole):\n");
  std::printf("  memory at start: resident %.0f MB\n", status_mb(child.pid, "VmRSS"));
  // Answers the size of the plan received, or 0 on failure, which callers use as the failure sign.
  // The clock stops once the response is in, before its status is looked at.
  auto ask_plan = [&](const std::string& body, std::vector<double>& times) {
    const auto start = Clock::now();
    auto plan = client.Post("/ipc/build_plan", headers, body, "application/json");
    times.push_back(ms_since(start));
    if (!plan || plan->status != 200) {
      std::fprintf(stderr, "served: build_plan failed (%d) %s\n", plan ? plan->status : -1,
                   plan ? plan->body.substr(0, 200).c_str() : "");
      // Typed as size_t so that both returns deduce the same type for the lambda.
      return std::size_t{0};
    }
    return plan->body.size();
  };
  for (int run = 1; run <= kRuns && ok; ++run) {
    auto start = Clock::now();
    // Dumping the path as a Json string adds the quotes and escapes that the hand-built body
    // needs.
    auto scan =
        client.Post("/ipc/scan_location", headers, R"({"path":)" + json::dump(Json(folder)) + "}", "application/json");
    scans.push_back(ms_since(start));
    if (!scan || scan->status != 200 || scan->get_header_value("X-Clarova-Kept").empty()) {
      std::fprintf(stderr, "served: scan_location failed or kept nothing (%d)\n", scan ? scan->status : -1);
      ok = false;
      break;
    }
    const std::string named = R"({"scan_kept":)" + json::dump(Json(scan->get_header_value("X-Clarova-Kept"))) +
                              R"(,"options":)" + options + "}";
    const std::size_t back = ask_plan(named, plans);
    // The analysis is already JSON text, so it is spliced in as received; building this string
    // falls outside the timed part.
    const std::string whole = R"({"scan":)" + scan->body + R"(,"options":)" + options + "}";
    // The second request is sent only if the first brought a plan back.
    ok = back > 0 && ask_plan(whole, sent_plans) > 0;
    if (!ok) break;
    // Only the plan asked by name counts: a 300 ms scan, a 100 ms plan and a 250 ms plan with the
    // analysis sent total 400 ms.
    totals.push_back(scans.back() + plans.back());
    std::printf(
        "  run %d: scan_location %.0f ms (%.1f MB) + build_plan %.0f ms (%.1f MB back) = %.0f ms;"
        " build_plan with the analysis sent (%.1f MB) %.0f ms; resident after: %.0f MB, peak so far %.0f MB\n",
        run, scans.back(), scan->body.size() / 1e6, plans.back(), back / 1e6, totals.back(), whole.size() / 1e6,
        sent_plans.back(), status_mb(child.pid, "VmRSS"), status_mb(child.pid, "VmHWM"));
  }
  // The peak is read by process id, so this comes before the child is told to stop.
  if (ok)
    std::printf(
        "  median: scan_location %.0f ms, build_plan %.0f ms, together %.0f ms (build_plan with the analysis"
        " sent: %.0f ms); peak memory %.0f MB\n",
        median(scans), median(plans), median(totals), median(sent_plans), status_mb(child.pid, "VmHWM"));
  kill(child.pid, SIGTERM);
  wait_for(child.pid);
  close(child.out);
  return ok;
}

// Plain and --json runs alternate within each round, so a change in machine load touches both. The
// times cover the whole life of the process, start and exit included.
bool console_tool(const std::string& folder, const std::string& home) {
  std::vector<double> plain, with_json;
  for (int run = 0; run < kRuns; ++run) {
    for (bool as_json : {false, true}) {
      std::vector<std::string> args = {"analyser", folder};
      if (as_json) args.push_back("--json");
      const auto began = Clock::now();
      Child child = start(CLAROVA_CLI_PATH, args, home, false);
      const int status = wait_for(child.pid);
      (as_json ? with_json : plain).push_back(ms_since(began));
      // Death by a signal counts as failure just like a non-zero exit code.
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "console tool: analyser%s failed\n", as_json ? " --json" : "");
        return false;
      }
    }
  }
  std::printf("console tool: analyser %.0f ms, analyser --json %.0f ms (%.2fx)\n", median(plain), median(with_json),
              median(with_json) / median(plain));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // As the programs run: their heaps on huge pages (see large_memory.hpp).
  clarova::platform::restart_with_huge_page_heaps(argv);
  const std::size_t items = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : default_entry_limit;
  const std::string root = bench::make_temp_folder("clarova-json-bench");
  // `home` sits beside this folder, not inside it, so nothing placed there is counted among the
  // scanned items.
  const std::string folder = root + "/Bureau";
  const std::string home = root + "/home";
  bench::make_flat_corpus(folder, items);
  std::filesystem::create_directories(home + "/data");
  std::filesystem::create_directories(home + "/config");

  int status = 0;
  const CancelFlag never{false};
  auto scan = scan_location(folder, ScanOptions{}, never, {});
  // A failed scan passes its error on to `plan`, so the single check below covers both steps.
  auto plan = scan ? build_plan(*scan, PlanOptions{}, std::vector<std::string>{}) : fail(scan.error());
  if (!plan) {
    std::fprintf(stderr, "analysis failed: %s\n", plan.error().display().c_str());
    status = 1;
  } else {
    // The plan is compared only if the analysis passed. A failure here still lets the in-process
    // timings run, but skips the served and console parts.
    if (!compare_paths("analysis (ScanResult)", *scan, scan_result_from_json,
                       [](std::string_view t) { return scan_result_from_text(t); }) ||
        !compare_paths("plan (Plan)", *plan, plan_from_json, [](std::string_view t) { return plan_from_text(t); }))
      status = 1;
    // What the served commands do besides JSON, for comparison.
    const Timing scanning = measure([&] { (void)scan_location(folder, ScanOptions{}, never, {}); });
    const Timing planning = measure([&] { (void)build_plan(*scan, PlanOptions{}, std::vector<std::string>{}); });
    std::printf("in this process, without JSON: scan_location %.0f ms, build_plan %.0f ms\n", scanning.wall_ms,
                planning.wall_ms);
    // Overwriting both records frees them before the children start. The peak printed next still
    // includes them, being a high-water mark.
    scan = fail(EngineError::invalid("released"));
    plan = fail(EngineError::invalid("released"));
    std::printf("this process: peak resident %zu kB\n", bench::peak_rss_kb());
    if (status == 0 && !served_rounds(folder, home)) status = 1;
    if (status == 0 && !console_tool(folder, home)) status = 1;
  }
  bench::remove_tree(root);
  return status;
}
