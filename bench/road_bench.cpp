// The road through the programs, measured from outside as a user meets it, each beside its
// reference in the same rounds, interleaved (run it under taskset to pin both to the same
// cores). One line at a time:
//   analyser [items]  the console tool's `analyser` and `analyser --json` on a folder of
//                     that many items (default 50,000), beside the bare C lstat loop
//                     (bench/lstat_loop.c) started as a program too;
//   served [items]    zev-clarova --serve answering scan_location then build_plan (the plan
//                     asked by the analysis's kept name, as the page asks it) over HTTP,
//                     beside the C loop; then the same on a folder ten times larger, where
//                     the analysis stops at its limit and the plan must not grow;
//   start             zev-clarova --serve from its start to its first answer;
//   rename [items]    rename previews of that many items (default 100,000) asked again and
//                     again of the served program: its resident size before and after.
// Each line ends with rows "ROW|what|this program|reference|ratio|goal" that
// bench/compare-peers gathers into its table. ZEV_CLAROVA_APP and ZEV_CLAROVA_CLI name other
// builds of the two programs to measure (an earlier one, to compare). Not a test: figures
// depend on the machine.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "child_process.hpp"
#include "corpus.hpp"
#include "engine/base/json.hpp"
#include "engine/records/records.hpp"

namespace {

using namespace clarova;
using Clock = std::chrono::steady_clock;

std::string program(const char* variable, const char* built) {
  const char* chosen = std::getenv(variable);
  return chosen != nullptr && *chosen != '\0' ? chosen : built;
}
const std::string kApp = program("ZEV_CLAROVA_APP", CLAROVA_APP_PATH);
const std::string kCli = program("ZEV_CLAROVA_CLI", CLAROVA_CLI_PATH);

int rounds() {
  const char* wanted = std::getenv("ROUNDS");
  return wanted != nullptr && std::atoi(wanted) > 0 ? std::atoi(wanted) : 7;
}

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

std::string every(const std::vector<double>& values) {
  std::string text;
  for (double v : values) text += (text.empty() ? "" : ", ") + std::to_string(static_cast<long>(v + 0.5));
  return "[" + text + "]";
}

void row(const std::string& what, const std::string& ours, const std::string& reference, const std::string& ratio,
         const std::string& goal) {
  std::printf("ROW|%s|%s|%s|%s|%s\n", what.c_str(), ours.c_str(), reference.c_str(), ratio.c_str(), goal.c_str());
}

std::string ms(double value) { return std::to_string(static_cast<long>(value + 0.5)) + " ms"; }

std::string ratio(double ours, double reference) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", reference > 0 ? ours / reference : 0.0);
  return text;
}

// A program run to its end: its wall time in ms, or nullopt when it failed.
std::optional<double> timed_run(const std::string& program, const std::vector<std::string>& args,
                                const std::string& home) {
  const auto began = Clock::now();
  const bench::Child child = bench::start(program, args, home, false);
  const int status = bench::wait_for(child.pid);
  const double took = ms_since(began);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed (status %d)\n", program.c_str(), status);
    return std::nullopt;
  }
  return took;
}

// A temporary home and a folder "Bureau" of `items` items in it, removed at the end.
struct Corpus {
  std::string root = bench::make_temp_folder("clarova-road-bench");
  std::string home = root + "/home";
  std::string folder = root + "/Bureau";
  explicit Corpus(std::size_t items) {
    bench::make_flat_corpus(folder, items, 42, true);
    std::filesystem::create_directories(home + "/data");
    std::filesystem::create_directories(home + "/config");
  }
  ~Corpus() { bench::remove_tree(root); }
};

// One answer over HTTP: its status, its X-Clarova-Kept header and its body.
struct HttpAnswer {
  int status = 0;
  std::string kept;
  std::string body;
};

// The value of header `name` (lower case) in a response head, or "".
std::string header_value(const std::string& head, const std::string& name) {
  std::string lower = head;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::size_t at = lower.find("\r\n" + name + ":");
  if (at == std::string::npos) return "";
  std::size_t from = at + name.size() + 3;
  while (from < head.size() && head[from] == ' ') ++from;
  return head.substr(from, head.find("\r\n", from) - from);
}

// POST `body` to `path` on one fresh connection, reading the answer into a string of its
// announced length at once, as a browser does: the client adds as little as it can to
// what is measured.
std::optional<HttpAnswer> post(int port, const std::string& token, const std::string& path, const std::string& body) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::optional<HttpAnswer> answer;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    const std::string request =
        "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\nX-Clarova-Token: " + token +
        "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\n\r\n" + body;
    bool sent = true;
    for (std::size_t at = 0; sent && at < request.size();) {
      const ssize_t n = write(fd, request.data() + at, request.size() - at);
      sent = n > 0;
      if (sent) at += static_cast<std::size_t>(n);
    }
    std::string head;
    std::vector<char> buffer(1 << 16);
    std::size_t end = std::string::npos;
    while (sent && end == std::string::npos) {
      const ssize_t n = read(fd, buffer.data(), buffer.size());
      if (n <= 0) break;
      head.append(buffer.data(), static_cast<std::size_t>(n));
      end = head.find("\r\n\r\n");
    }
    if (end != std::string::npos) {
      HttpAnswer got;
      got.status = std::atoi(head.c_str() + head.find(' ') + 1);
      got.kept = header_value(head.substr(0, end + 2), "x-clarova-kept");
      const std::size_t length =
          std::strtoull(header_value(head.substr(0, end + 2), "content-length").c_str(), nullptr, 10);
      const std::size_t early = std::min(length, head.size() - end - 4);
      got.body.resize(length);
      head.copy(got.body.data(), early, end + 4);
      std::size_t have = early;
      while (have < length) {
        const ssize_t n = read(fd, got.body.data() + have, length - have);
        if (n <= 0) break;
        have += static_cast<std::size_t>(n);
      }
      if (have == length) answer = std::move(got);
    }
  }
  close(fd);
  return answer;
}

// zev-clarova --serve, with what a client needs to know: its port and token.
class Served {
 public:
  explicit Served(const std::string& home) : child_(bench::start(kApp, {"--serve"}, home, true)) {
    const std::string line = bench::read_line(child_.out);
    std::smatch m;
    if (!std::regex_match(line, m, std::regex(R"(http://127\.0\.0\.1:([0-9]+)/#token=([0-9a-f]+))"))) {
      std::fprintf(stderr, "served: no address line (%s)\n", line.c_str());
      return;
    }
    port_ = std::stoi(m[1]);
    token_ = m[2];
  }
  ~Served() {
    kill(child_.pid, SIGTERM);
    bench::wait_for(child_.pid);
    close(child_.out);
  }
  bool ready() const { return port_ > 0; }
  pid_t pid() const { return child_.pid; }

  // The answer of `command`, timed from the request to its last byte; nullopt on failure.
  std::optional<HttpAnswer> call(const std::string& command, const std::string& body, double& took) {
    const auto began = Clock::now();
    auto answer = post(port_, token_, "/ipc/" + command, body);
    took = ms_since(began);
    if (!answer || answer->status != 200) {
      std::fprintf(stderr, "served: %s failed (%d) %s\n", command.c_str(), answer ? answer->status : -1,
                   answer ? answer->body.substr(0, 200).c_str() : "");
      return std::nullopt;
    }
    return answer;
  }

 private:
  bench::Child child_;
  int port_ = 0;
  std::string token_;
};

int line_analyser(std::size_t items) {
  const Corpus corpus(items);
  std::vector<double> reference, plain, with_json;
  (void)timed_run(CLAROVA_LOOP_PATH, {corpus.folder}, corpus.home);  // the folder in the cache for all three
  for (int round = 0; round < rounds(); ++round) {
    const auto c = timed_run(CLAROVA_LOOP_PATH, {corpus.folder}, corpus.home);
    const auto a = timed_run(kCli, {"analyser", corpus.folder}, corpus.home);
    const auto j = timed_run(kCli, {"analyser", corpus.folder, "--json"}, corpus.home);
    if (!c || !a || !j) return 1;
    reference.push_back(*c);
    plain.push_back(*a);
    with_json.push_back(*j);
  }
  std::printf("analyser, %zu items, %d rounds: C loop %s, analyser %s, analyser --json %s\n", items, rounds(),
              every(reference).c_str(), every(plain).c_str(), every(with_json).c_str());
  const std::string n = std::to_string(items / 1000) + ",000 items";
  row("`zev-clarova-cli analyser`, " + n, ms(median(plain)), "C lstat loop " + ms(median(reference)),
      ratio(median(plain), median(reference)), "≤ 1.5");
  row("`analyser --json` against `analyser`, " + n, ms(median(with_json)), "`analyser` " + ms(median(plain)),
      ratio(median(with_json), median(plain)), "≤ 1.1");
  return 0;
}

// Rounds of scan_location + build_plan on `folder`; fills the times and, in `reference`,
// the C loop's beside each (when asked).
bool served_rounds(const Corpus& corpus, std::vector<double>& scans, std::vector<double>& plans,
                   std::vector<double>* reference, double& peak_mb) {
  Served served(corpus.home);
  if (!served.ready()) return false;
  const std::string scan_body = R"({"path":)" + json::dump(Json(corpus.folder)) + "}";
  const std::string options = to_json_text(PlanOptions{});
  for (int round = 0; round <= rounds(); ++round) {  // round 0 warms the cache and the journal
    if (reference != nullptr) {
      const auto c = timed_run(CLAROVA_LOOP_PATH, {corpus.folder}, corpus.home);
      if (!c) return false;
      if (round > 0) reference->push_back(*c);
    }
    double scan_ms = 0, plan_ms = 0;
    auto scan = served.call("scan_location", scan_body, scan_ms);
    if (!scan) return false;
    const std::string kept = scan->kept;
    if (kept.empty()) {
      std::fprintf(stderr, "served: the analysis came without its kept name\n");
      return false;
    }
    const std::string plan_body = R"({"scan_kept":)" + json::dump(Json(kept)) + R"(,"options":)" + options + "}";
    if (!served.call("build_plan", plan_body, plan_ms)) return false;
    if (round == 0) continue;
    scans.push_back(scan_ms);
    plans.push_back(plan_ms);
  }
  peak_mb = bench::status_mb(served.pid(), "VmHWM");
  return true;
}

int line_served(std::size_t items) {
  std::vector<double> reference, scans, plans, totals, big_scans, big_plans;
  double peak = 0, big_peak = 0;
  {
    const Corpus corpus(items);
    if (!served_rounds(corpus, scans, plans, &reference, peak)) return 1;
  }
  for (std::size_t i = 0; i < scans.size(); ++i) totals.push_back(scans[i] + plans[i]);
  std::printf("served, %zu items, %d rounds: C loop %s, scan_location %s, build_plan %s, both %s; peak %.0f MB\n",
              items, rounds(), every(reference).c_str(), every(scans).c_str(), every(plans).c_str(),
              every(totals).c_str(), peak);
  {
    const Corpus large(items * 10);
    if (!served_rounds(large, big_scans, big_plans, nullptr, big_peak)) return 1;
  }
  std::printf("served, %zu items (the analysis stops at its limit): scan_location %s, build_plan %s; peak %.0f MB\n",
              items * 10, every(big_scans).c_str(), every(big_plans).c_str(), big_peak);
  const std::string n = std::to_string(items / 1000) + ",000 items";
  row("served `scan_location` + `build_plan` (plan asked by the kept name), " + n,
      ms(median(totals)) + " (" + ms(median(scans)) + " + " + ms(median(plans)) + ")",
      "C lstat loop " + ms(median(reference)), ratio(median(totals), median(reference)), "≤ 2");
  row("served `build_plan` of those entries when the folder holds " + std::to_string(items * 10 / 1000) + ",000",
      ms(median(big_plans)), "the same in the folder of " + n + ": " + ms(median(plans)),
      ratio(median(big_plans), median(plans)), "no growth");
  return 0;
}

int line_start() {
  const Corpus corpus(0);
  std::vector<double> times;
  for (int round = 0; round <= rounds(); ++round) {
    const auto began = Clock::now();
    Served served(corpus.home);
    if (!served.ready()) return 1;
    double call_ms = 0;
    if (!served.call("take_recovery_notes", "{}", call_ms)) return 1;
    if (round > 0) times.push_back(ms_since(began));
  }
  std::printf("served start → first answer, %d rounds: %s\n", rounds(), every(times).c_str());
  row("served start → first answer", ms(median(times)), "—", "—", "≤ 50 ms");
  return 0;
}

int line_rename(std::size_t items) {
  const Corpus corpus(0);
  std::vector<std::string> paths;
  const std::string folder = corpus.root + "/nombreux";
  std::filesystem::create_directories(folder);
  for (std::size_t i = 0; i < items; ++i) {
    paths.push_back(folder + "/fichier-" + std::to_string(i) + ".txt");
    std::FILE* f = std::fopen(paths.back().c_str(), "w");
    if (f != nullptr) std::fclose(f);
  }
  Served served(corpus.home);
  if (!served.ready()) return 1;
  const std::string body = Json{{"recipe", {{"prefix", "x-"}}}, {"pathsIn", paths}}.dump();
  const double before = bench::status_mb(served.pid(), "VmRSS");
  std::vector<double> after, times;
  for (int round = 0; round < std::max(rounds(), 8); ++round) {
    double took = 0;
    if (!served.call("rename_preview", body, took)) return 1;
    times.push_back(took);
    // The memory goes back once the server has let go of the answer, which may be just
    // after the client has read it: a moment is allowed for that.
    double now = bench::status_mb(served.pid(), "VmRSS");
    for (int wait = 0; wait < 100 && now > before + 10; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      now = bench::status_mb(served.pid(), "VmRSS");
    }
    after.push_back(now);
  }
  std::printf("rename preview, %zu items: %s ms; resident before %.0f MB, after each %s MB\n", items,
              every(times).c_str(), before, every(after).c_str());
  char growth[96];
  std::snprintf(growth, sizeof growth, "%+.0f MB resident after %zu previews (%+.0f MB after the first)",
                after.back() - before, after.size(), after.back() - after.front());
  row("rename preview of " + std::to_string(items / 1000) + ",000 items, repeated", growth,
      "first preview " + ms(times.front()) + ", then " + ms(median(times)), "—", "flat: within 10 MB of before");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string line = argc > 1 ? argv[1] : "";
  const std::size_t items = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 0;
  if (line == "analyser") return line_analyser(items > 0 ? items : 50'000);
  if (line == "served") return line_served(items > 0 ? items : 50'000);
  if (line == "start") return line_start();
  if (line == "rename") return line_rename(items > 0 ? items : 100'000);
  std::fprintf(stderr, "usage: road_bench analyser|served|start|rename [items]\n");
  return 2;
}
