// The programs as child processes of a benchmark: started with HOME and the XDG folders in
// a folder of the benchmark's own, their standard output on a pipe or thrown away.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace clarova::bench {

struct Child {
  pid_t pid = -1;
  int out = -1;  // the read end of the child's standard output when piped
};

// Starts `program` with `args`, its standard output on a pipe (or /dev/null), HOME and the
// XDG folders in `home` (its "data" and "config" folders).
Child start(const std::string& program, const std::vector<std::string>& args, const std::string& home, bool piped);

// The child's wait status, once it has ended.
int wait_for(pid_t pid);

// One line of `fd`, without its line feed.
std::string read_line(int fd);

// A memory figure of /proc/PID/status ("VmRSS", "VmHWM"), in MB; -1 when unknown.
double status_mb(pid_t pid, const std::string& field);

}  // namespace clarova::bench
