// The duplicate finder: groups the candidate files whose contents are byte-for-byte
// identical, judged by SHA-256. Three filters of rising cost — the size as given, the
// digest of the first 64 KiB, the digest of the whole content — so that only files
// agreeing on size and on their first 64 KiB are read in full. It never changes a file.
//
// Beyond the plain algorithm, three inputs are made safe: a file is opened without
// following a link and read only when it is a regular file (anything else is left out
// like an unreadable file, and never blocks); a path given twice counts once; and of
// several hard links to one file only the first is kept, since setting one aside would
// free nothing.
//
// Progress goes to the sink once per file, before the file is opened: phase
// "doublons-partiel" (current 1, 2, 3 …, total the files in size groups of two or more)
// then "doublons-complet" (current and total 0); the label is the file's display name.
// The cancel flag is read before each file and before each 256 KiB read of the full
// phase; a stop gives a report with `cancelled` true, no groups, and the counters of
// the work completed. The files are read and digested on one thread per core, the
// calling thread announcing them in order a bounded window ahead of the readers (see
// run_announced_ahead); the report and the sequence of progress events are the same as
// with one thread. Beyond the report, a search holds about a hundred bytes per candidate.
#pragma once

#include <vector>

#include "engine/base/progress.hpp"
#include "engine/duplicates/duplicate_report.hpp"

namespace clarova {

inline constexpr std::size_t kPartialDigestBytes = 65536;
inline constexpr std::size_t kFullReadBytes = 262144;

struct DuplicateSearchOptions {
  // Threads for the digests: 0 picks one per core (all_cores()).
  unsigned workers = 0;
};

DuplicateReport find_duplicates(const std::vector<DuplicateCandidate>& files, const CancelFlag& cancel,
                                const ProgressSink& progress, const DuplicateSearchOptions& options = {});

}  // namespace clarova
