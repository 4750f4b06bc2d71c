// The duplicate finder's three filters: size, digest of the first 64 KiB, digest of the whole.
#include "engine/duplicates/duplicates.hpp"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <tuple>

#include "engine/base/ordered_work.hpp"
#include "engine/duplicates/position_groups.hpp"
#include "engine/duplicates/sha256.hpp"
#include "engine/platform/content_file.hpp"

namespace clarova {

namespace {

constexpr std::string_view kPartialPhase = "doublons-partiel";
constexpr std::string_view kFullPhase = "doublons-complet";

// How far the announcements of a phase may run ahead of the workers, per worker: enough
// that a worker finishing a file finds the next one announced.
constexpr std::size_t kAnnouncedAheadPerWorker = 64;
// A whole digest asks the kernel to read this far ahead of the reads (files larger than
// one read), so the disk works while the digest is computed.
constexpr std::uint64_t kReadAheadBytes = 4u << 20;

// What reading one file gave: nothing (left out), or its digest, the bytes digested and
// the identity of the file that was open. Kept for every file of a phase, so small.
struct Digested {
  enum class State : unsigned char { LeftOut, Done, Stopped };
  Sha256Digest digest{};
  std::uint64_t bytes = 0;
  platform::ItemIdentity identity;
  State state = State::LeftOut;  // Stopped: left undone because the flag was raised during its reads

  bool done() const { return state == State::Done; }
};

// The per-thread tools of a phase: a read buffer allocated once per run, and a digest.
struct WorkerTools {
  std::unique_ptr<std::byte[]> buffer;
  Sha256 digest;
  explicit WorkerTools(std::size_t size) : buffer(new std::byte[size]()) {}
};

unsigned worker_count(const DuplicateSearchOptions& options) {
  if (options.workers != 0) return options.workers;
  return all_cores();
}

std::vector<std::unique_ptr<WorkerTools>> make_tools(unsigned workers, std::size_t buffer_size) {
  std::vector<std::unique_ptr<WorkerTools>> tools;
  for (unsigned i = 0; i < workers; ++i) tools.push_back(std::make_unique<WorkerTools>(buffer_size));
  return tools;
}

Digested finished(Sha256& digest, std::uint64_t bytes, const platform::ContentFile& file) {
  auto value = digest.finish();
  if (!value) return {};
  return {*value, bytes, file.identity(), Digested::State::Done};
}

// The digest of the file's first bytes: one read request, its count used as it is.
Digested digest_start(const std::string& path, WorkerTools& tools) {
  auto file = platform::ContentFile::open(path);
  if (!file) return {};
  auto count = file->read({tools.buffer.get(), kPartialDigestBytes});
  if (!count || !tools.digest.start() || !tools.digest.add({tools.buffer.get(), *count})) return {};
  return finished(tools.digest, *count, *file);
}

// The digest of the whole file, read in 256 KiB chunks; the flag is read before each
// read and a stop leaves the file undone.
Digested digest_whole(const std::string& path, WorkerTools& tools, const CancelFlag& cancel) {
  auto file = platform::ContentFile::open(path);
  if (!file || !tools.digest.start()) return {};
  file->expect_sequential_read();
  const bool read_ahead = file->size_when_opened() > kFullReadBytes;
  std::uint64_t total = 0, asked = 0;
  for (;;) {
    if (cancel_requested(cancel)) {
      Digested undone;
      undone.state = Digested::State::Stopped;
      return undone;
    }
    if (read_ahead && asked <= total + kReadAheadBytes / 2) {
      file->read_ahead(asked, kReadAheadBytes);
      asked += kReadAheadBytes;
    }
    auto count = file->read({tools.buffer.get(), kFullReadBytes});
    if (!count) return {};
    if (*count == 0) break;
    if (!tools.digest.add({tools.buffer.get(), *count})) return {};
    total += *count;
  }
  return finished(tools.digest, total, *file);
}

// The candidates of the partial phase: size not 0, each path once (the first time it is
// given), in input order. The paths met are kept in an open-addressing table of indices,
// which holds no copy of a path.
std::vector<std::size_t> once_each_path(const std::vector<DuplicateCandidate>& files) {
  std::size_t slots = 16;
  while (slots < 2 * files.size()) slots *= 2;
  std::vector<std::size_t> table(slots, 0);  // 1 + the index of a path met; 0 is a free slot
  const std::hash<std::string_view> hash;
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (files[i].size == 0) continue;  // empty files are never duplicates
    std::size_t slot = hash(files[i].path) & (slots - 1);
    bool seen = false;
    for (; table[slot] != 0 && !seen; slot = (slot + 1) & (slots - 1))
      seen = files[table[slot] - 1].path == files[i].path;
    if (seen) continue;  // a path given twice counts once
    table[slot] = i + 1;
    out.push_back(i);
  }
  return out;
}

// The files of the size groups of two or more: the groups in the order of their first
// file, the files in input order.
std::vector<std::size_t> partial_candidates(const std::vector<DuplicateCandidate>& files) {
  auto by_size = [&](std::size_t a, std::size_t b) { return files[a].size < files[b].size; };
  return PositionGroups::of(once_each_path(files), by_size).members();
}

struct Phase {
  std::vector<Digested> results;
  bool cancelled = false;
};

// Runs one phase over `items` (indices into `files`) with the digest function `digest`.
template <class Digest>
Phase run_phase(const std::vector<DuplicateCandidate>& files, const std::vector<std::size_t>& items,
                std::string_view phase, bool counted, std::size_t buffer_size, unsigned workers,
                const CancelFlag& cancel, const ProgressSink& progress, Digest digest) {
  Phase out;
  out.results.resize(items.size());
  const unsigned used = static_cast<unsigned>(std::min<std::size_t>(workers, std::max<std::size_t>(items.size(), 1)));
  auto tools = make_tools(used, buffer_size);
  auto announce = [&](std::size_t k) {
    if (!progress) return;
    const std::string& path = files[items[k]].path;
    emit_progress(progress, ProgressEvent{std::string(phase), counted ? k + 1 : 0, counted ? items.size() : 0,
                                          duplicate_display_name(path)});
  };
  auto handle = [&](std::size_t k, unsigned worker) { out.results[k] = digest(files[items[k]].path, *tools[worker]); };
  out.cancelled = run_announced_ahead(items.size(), used, kAnnouncedAheadPerWorker * used, cancel, announce, handle);
  return out;
}

// The positions of `results` whose file was digested, leaving out all but the first of
// several positions that had one file open (hard links to it).
std::vector<std::size_t> first_of_each_file(const std::vector<Digested>& results) {
  std::vector<std::size_t> done;
  for (std::size_t k = 0; k < results.size(); ++k)
    if (results[k].done()) done.push_back(k);
  auto by_identity = [&](std::size_t a, std::size_t b) {
    return std::tie(results[a].identity.device, results[a].identity.inode) <
           std::tie(results[b].identity.device, results[b].identity.inode);
  };
  const PositionGroups links = PositionGroups::of(done, by_identity);
  std::vector<bool> linked(results.size(), false);
  for (std::size_t g = 0; g < links.count(); ++g)
    for (std::size_t k : links.group(g).subspan(1)) linked[k] = true;
  std::erase_if(done, [&](std::size_t k) { return linked[k]; });
  return done;
}

DuplicateGroup make_group(const std::vector<DuplicateCandidate>& files, const Sha256Digest& digest,
                          const std::vector<std::size_t>& items, std::span<const std::size_t> positions) {
  DuplicateGroup group;
  group.hash = to_hex(digest);
  group.size = files[items[positions.front()]].size;
  std::size_t keep = 0;  // the oldest; on equal times the first
  for (std::size_t k = 1; k < positions.size(); ++k)
    if (files[items[positions[k]]].modified_ms < files[items[positions[keep]]].modified_ms) keep = k;
  group.files.reserve(positions.size());
  for (std::size_t k = 0; k < positions.size(); ++k) {
    const DuplicateCandidate& file = files[items[positions[k]]];
    group.files.push_back({file.path, duplicate_display_name(file.path), file.size, file.modified_ms, k == keep});
  }
  group.reclaimable = group.size * (positions.size() - 1);
  return group;
}

}  // namespace

DuplicateReport find_duplicates(const std::vector<DuplicateCandidate>& files, const CancelFlag& cancel,
                                const ProgressSink& progress, const DuplicateSearchOptions& options) {
  const unsigned workers = worker_count(options);
  DuplicateReport report;

  // Partial digests.
  const std::vector<std::size_t> partial_items = partial_candidates(files);
  Phase partial = run_phase(files, partial_items, kPartialPhase, true, kPartialDigestBytes, workers, cancel, progress,
                            digest_start);
  // Of several links to one file only the first counts: the others are left out, their
  // bytes included, whether the run goes on or stopped here.
  const std::vector<std::size_t> kept = first_of_each_file(partial.results);
  for (std::size_t k : kept) report.bytes_hashed += partial.results[k].bytes;
  if (partial.cancelled) {
    report.cancelled = true;
    return report;
  }
  auto by_start = [&](std::size_t a, std::size_t b) {
    const std::uint64_t size_a = files[partial_items[a]].size, size_b = files[partial_items[b]].size;
    return std::tie(size_a, partial.results[a].digest) < std::tie(size_b, partial.results[b].digest);
  };
  std::vector<std::size_t> full_items;
  {
    const PositionGroups same_start = PositionGroups::of(kept, by_start);
    full_items.reserve(same_start.members().size());
    for (std::size_t k : same_start.members()) full_items.push_back(partial_items[k]);
  }
  partial = {};  // the partial digests are no longer needed

  // Full digests.
  auto whole = [&cancel](const std::string& path, WorkerTools& tools) { return digest_whole(path, tools, cancel); };
  Phase full = run_phase(files, full_items, kFullPhase, false, kFullReadBytes, workers, cancel, progress, whole);
  std::vector<std::size_t> digested;
  for (std::size_t k = 0; k < full_items.size(); ++k) {
    const Digested& d = full.results[k];
    full.cancelled = full.cancelled || d.state == Digested::State::Stopped;
    if (!d.done()) continue;
    report.bytes_hashed += d.bytes;
    report.files_compared += 1;
    digested.push_back(k);
  }
  if (full.cancelled) {
    report.cancelled = true;
    return report;
  }

  auto by_content = [&](std::size_t a, std::size_t b) { return full.results[a].digest < full.results[b].digest; };
  const PositionGroups same_content = PositionGroups::of(std::move(digested), by_content);
  report.groups.reserve(same_content.count());
  for (std::size_t g = 0; g < same_content.count(); ++g) {
    const auto positions = same_content.group(g);
    report.groups.push_back(make_group(files, full.results[positions.front()].digest, full_items, positions));
    report.total_reclaimable += report.groups.back().reclaimable;
  }
  std::ranges::stable_sort(report.groups, std::ranges::greater{}, &DuplicateGroup::reclaimable);
  return report;
}

}  // namespace clarova
