// Making, remounting and taking down a scratch volume of each kind: mkfs, losetup, mount, FUSE.
#include "support/scratch_volume.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

// Builds a throwaway file system of a chosen kind under a work folder, mounts it, and takes it
// down with the object. Construction runs make(): image-backed kinds get a sparse image, a mkfs
// run and a loop device before mount_now(), a tmpfs is mounted directly, and an overlay first gets
// a tmpfs for its layers. A step that fails stores its reason through fail() and answers false up
// the chain. remount() and seal_into_lower_layer() go through unmount_now() and mount_now() again,
// so the fields for the mount, loop device and FUSE driver must follow what the system really
// holds.
extern char** environ;

namespace clarova::testing {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// A null mkfs marks a kind without an image: image_backed() tests just that, and make() and
// remount() then leave out the loop device.
struct KindFacts {
  const char* name;
  const char* mkfs;         // the program that makes the file system, or nullptr
  const char* package;      // the Debian package that brings the tools
  std::uint64_t image_mib;  // sparse image size; btrfs wants ~110 MiB, xfs 300 MiB
};

KindFacts facts_of(VolumeKind kind) {
  switch (kind) {
    case VolumeKind::Ext4: return {"ext4", "mkfs.ext4", "e2fsprogs", 32};
    case VolumeKind::Xfs: return {"xfs", "mkfs.xfs", "xfsprogs", 300};
    case VolumeKind::Btrfs: return {"btrfs", "mkfs.btrfs", "btrfs-progs", 128};
    case VolumeKind::Exfat: return {"exfat", "mkfs.exfat", "exfatprogs and exfat-fuse", 32};
    case VolumeKind::Ntfs: return {"ntfs", "mkntfs", "ntfs-3g", 32};
    case VolumeKind::NtfsIgnoreCase: return {"ntfs_ignore_case", "mkntfs", "ntfs-3g", 32};
    case VolumeKind::Tmpfs: return {"tmpfs", nullptr, "", 0};
    case VolumeKind::Overlay: return {"overlay", nullptr, "", 0};
  }
  return {"?", nullptr, "", 0};
}

bool image_backed(VolumeKind kind) { return facts_of(kind).mkfs != nullptr; }

// The program's full path: PATH searched, then the system folders a non-login root
// shell may lack.
std::string resolve_program(const std::string& name) {
  // A name with a slash is taken as a path and is not searched for.
  if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0 ? name : "";
  std::string search = std::getenv("PATH") ? std::getenv("PATH") : "";
  search += ":/usr/local/sbin:/usr/sbin:/sbin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= search.size()) {
    std::size_t end = search.find(':', start);
    if (end == std::string::npos) end = search.size();
    const std::string folder = search.substr(start, end - start);
    start = end + 1;
    // With PATH unset the search string begins with a colon, so its first piece is empty; without
    // this check the program would be looked for directly under the root folder.
    if (folder.empty()) continue;
    const std::string candidate = folder + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

// Starts `args` with standard input from /dev/null, standard output to `out_fd` (or
// /dev/null when -1) and standard error to `log` (or /dev/null when empty).
pid_t start_program(const std::vector<std::string>& args, int out_fd, const std::string& log) {
  const std::string program = resolve_program(args.at(0));
  if (program.empty()) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (out_fd >= 0) {
    // The pipe's own descriptors are close-on-exec but the copy made here is not, so the child
    // keeps its output and inherits neither pipe end.
    posix_spawn_file_actions_adddup2(&actions, out_fd, STDOUT_FILENO);
  } else if (!log.empty()) {
    // With a log and no out_fd, both output streams go to the log; O_APPEND on each keeps one from
    // overwriting the other.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.empty() ? "/dev/null" : log.c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND, 0644);
  std::vector<char*> argv;
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Answers the raw wait status, to be read with WIFEXITED and the like, or -1 when there is nothing
// to wait for.
int wait_for(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

std::uint64_t device_of(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_dev) : 0;
}

// A mounted file system has another device number than the folder above it. An unreadable path
// gives 0 and counts as not mounted.
bool is_mount_point(const std::string& path) {
  const std::uint64_t here = device_of(path);
  return here != 0 && here != device_of(fs::path(path).parent_path().string());
}

void trim(std::string& text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
}

}  // namespace

std::string volume_kind_name(VolumeKind kind) { return facts_of(kind).name; }

// True only when the program started and exited with status 0. Its standard output is appended to
// `out`, even when it then fails.
bool run_program(const std::vector<std::string>& args, std::string* out) {
  int pipe_fds[2] = {-1, -1};
  if (out != nullptr && ::pipe2(pipe_fds, O_CLOEXEC) != 0) return false;
  const pid_t pid = start_program(args, out != nullptr ? pipe_fds[1] : -1, "");
  // The parent must close its write end before reading, or read() would never report the end of
  // the output. Reading comes before the wait, because a child that filled the pipe would
  // otherwise block while the parent waited for it.
  if (out != nullptr) {
    ::close(pipe_fds[1]);
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(pipe_fds[0], buffer, sizeof buffer)) != 0) {
      if (got < 0) {
        if (errno == EINTR) continue;
        break;
      }
      out->append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipe_fds[0]);
  }
  if (pid < 0) return false;
  const int status = wait_for(pid);
  return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool program_exists(const std::string& name) { return !resolve_program(name).empty(); }

ScratchVolume::ScratchVolume(VolumeKind kind, const std::string& work) : kind_(kind), work_(work) {
  mount_point_ = work_ + "/" + volume_kind_name(kind_);
  make();
}

// Takes things down in the reverse order of their making: the volume uses the loop device or the
// overlay's layers, so it goes first, and the image goes last. Each step has its own guard, so
// this also works after a make() that stopped partway.
ScratchVolume::~ScratchVolume() {
  if (mounted_) unmount_now();
  release_held_numbers();
  if (base_mounted_) {
    if (!run_program({"umount", overlay_base_})) run_program({"umount", "-l", overlay_base_});
  }
  if (!loop_device_.empty()) run_program({"losetup", "-d", loop_device_});
  if (!image_.empty()) ::unlink(image_.c_str());
}

std::uint64_t ScratchVolume::device() const { return device_of(mount_point_); }

// Always answers false, so that a caller can store the reason and leave in one statement.
bool ScratchVolume::fail(std::string why) {
  why_ = volume_kind_name(kind_) + ": " + std::move(why);
  return false;
}

bool ScratchVolume::make() {
  if (::geteuid() != 0) return fail("making a volume needs root (mount, losetup)");
  std::error_code ec;
  fs::create_directories(mount_point_, ec);
  if (ec) return fail("cannot make the mount point " + mount_point_);
  const KindFacts facts = facts_of(kind_);

  if (kind_ == VolumeKind::Overlay) {
    // An overlay needs its upper and work folders on one file system. Having the lower one there
    // too lets seal_into_lower_layer() turn upper into lower with a plain rename.
    overlay_base_ = work_ + "/overlay-layers";
    fs::create_directories(overlay_base_, ec);
    if (!run_program({"mount", "-t", "tmpfs", "-o", "size=64m,mode=0755", "clarova-test", overlay_base_}))
      return fail("mount -t tmpfs failed for the overlay's layers");
    base_mounted_ = true;
    for (const char* layer : {"lower", "upper", "work"}) fs::create_directories(overlay_base_ + "/" + layer, ec);
  }

  if (image_backed(kind_)) {
    if (!program_exists(facts.mkfs))
      return fail(std::string(facts.mkfs) + " is missing (Debian package " + facts.package + ")");
    if (!program_exists("losetup")) return fail("losetup is missing (Debian package mount)");
    image_ = work_ + "/" + facts.name + ".img";
    const int fd = ::open(image_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail("cannot create the image " + image_);
    // The shift turns MiB into bytes: 32 becomes 33,554,432. Only the length is set; blocks are
    // taken as data is written.
    const bool sized = ::ftruncate(fd, static_cast<off_t>(facts.image_mib) << 20) == 0;  // sparse
    ::close(fd);
    if (!sized) return fail("cannot size the image " + image_);
    std::vector<std::string> mkfs;
    switch (kind_) {
      case VolumeKind::Ext4: mkfs = {"mkfs.ext4", "-q", "-F", image_}; break;
      case VolumeKind::Xfs: mkfs = {"mkfs.xfs", "-q", "-f", image_}; break;
      case VolumeKind::Btrfs: mkfs = {"mkfs.btrfs", "-q", "-f", image_}; break;
      case VolumeKind::Exfat: mkfs = {"mkfs.exfat", image_}; break;
      // Both NTFS kinds come here: the format is the same, and they differ in the driver that
      // mount_now() starts.
      default: mkfs = {"mkntfs", "-Q", "-F", "-q", image_}; break;
    }
    if (!run_program(mkfs)) return fail(std::string(facts.mkfs) + " could not make the image");
    if (!attach_loop()) return false;
  }
  return mount_now();
}

bool ScratchVolume::attach_loop() {
  std::string device;
  // The printed device path ends in a newline, which trim() must remove before the path serves as
  // an argument. loop_device_ is replaced only on success, so remount() saves the old one first.
  if (!run_program({"losetup", "-f", "--show", image_}, &device)) return fail("losetup could not attach the image");
  trim(device);
  if (device.empty()) return fail("losetup named no loop device");
  loop_device_ = device;
  return true;
}

bool ScratchVolume::mount_now() {
  std::vector<std::string> fuse;
  // The options -d and no_detach keep these drivers in the foreground. One that went to the
  // background would end its first process, and the wait below would take that for a failure.
  // Kinds that leave `fuse` empty are mounted by the kernel.
  switch (kind_) {
    case VolumeKind::Exfat: fuse = {"mount.exfat-fuse", "-d", loop_device_, mount_point_}; break;
    case VolumeKind::Ntfs: fuse = {"ntfs-3g", "-o", "no_detach", loop_device_, mount_point_}; break;
    case VolumeKind::NtfsIgnoreCase:
      fuse = {"lowntfs-3g", "-o", "no_detach,ignore_case", loop_device_, mount_point_};
      break;
    default: break;
  }
  if (!fuse.empty()) {
    if (!program_exists(fuse[0])) return fail(fuse[0] + " is missing (Debian package " + facts_of(kind_).package + ")");
    // In the foreground: the driver is this process's child until the volume goes down.
    fuse_driver_ = start_program(fuse, -1, work_ + "/" + volume_kind_name(kind_) + "-driver.log");
    if (fuse_driver_ < 0) return fail("cannot start " + fuse[0]);
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (!is_mount_point(mount_point_)) {
      int status = 0;
      if (::waitpid(fuse_driver_, &status, WNOHANG) == fuse_driver_) {
        fuse_driver_ = -1;
        return fail(fuse[0] + " ended without mounting the volume");
      }
      if (Clock::now() > deadline) return fail(fuse[0] + " did not mount the volume within 30 s");
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    mounted_ = true;
    return true;
  }

  std::vector<std::string> command;
  switch (kind_) {
    case VolumeKind::Tmpfs:
      command = {"mount", "-t", "tmpfs", "-o", "size=64m,mode=0755", "clarova-test", mount_point_};
      break;
    case VolumeKind::Overlay:
      command = {"mount",
                 "-t",
                 "overlay",
                 "-o",
                 "lowerdir=" + overlay_base_ + "/lower,upperdir=" + overlay_base_ + "/upper,workdir=" + overlay_base_ +
                     "/work",
                 "clarova-test",
                 mount_point_};
      break;
    // The kind's name doubles as the type given to mount, so the names in facts_of() must stay
    // valid types here.
    default: command = {"mount", "-t", volume_kind_name(kind_), loop_device_, mount_point_}; break;
  }
  if (!run_program(command)) return fail("mount failed: " + command[2] + " " + command[3]);
  mounted_ = true;
  return true;
}

// True only when an ordinary umount succeeded, within 50 tries 20 ms apart, about a second of
// pauses. After a lazy unmount the answer is false, since the old mount may live on while
// something uses it, and callers then stop.
bool ScratchVolume::unmount_now() {
  bool done = false;
  // A volume just used may be busy for a moment (a descriptor being closed).
  for (int attempt = 0; attempt < 50 && !done; ++attempt) {
    done = run_program({"umount", mount_point_});
    if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!done) run_program({"umount", "-l", mount_point_});
  mounted_ = false;
  if (fuse_driver_ > 0) {
    // The driver has flushed and closed the device once it has ended.
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    int status = 0;
    // waitpid() answers 0 while the driver still runs; its number, or an error, ends the loop.
    while (::waitpid(fuse_driver_, &status, WNOHANG) == 0) {
      if (Clock::now() > deadline) {
        ::kill(fuse_driver_, SIGKILL);
        wait_for(fuse_driver_);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    fuse_driver_ = -1;
  }
  return done;
}

bool ScratchVolume::hold_device_number(std::uint64_t number) {
  // Anonymous numbers are handed out lowest first, so the first placeholder normally
  // takes the number just freed; a few more cover numbers freed meanwhile by others.
  for (int i = 0; i < 8; ++i) {
    const std::string holder = work_ + "/held-number-" + std::to_string(placeholders_.size());
    std::error_code ec;
    fs::create_directories(holder, ec);
    if (!run_program({"mount", "-t", "tmpfs", "-o", "size=1m", "clarova-hold", holder})) return false;
    // Recorded before the check, so a placeholder with another number stays mounted too: it keeps
    // that number taken and makes the next one get a different number.
    placeholders_.push_back(holder);
    if (device_of(holder) == number) return true;
  }
  return false;
}

void ScratchVolume::release_held_numbers() {
  for (const auto& holder : placeholders_) {
    if (!run_program({"umount", holder})) run_program({"umount", "-l", holder});
  }
  placeholders_.clear();
}

bool ScratchVolume::remount() {
  if (!mounted_) return fail("not mounted");
  if (!keeps_content_across_remount()) return fail("a tmpfs loses its content when unmounted");
  const std::uint64_t before = device();
  if (!unmount_now()) return fail("umount failed before the remount");
  if (image_backed(kind_)) {
    // The image is attached again while the old device still holds its number.
    const std::string old_device = loop_device_;
    if (!attach_loop()) return false;
    run_program({"losetup", "-d", old_device});
  }
  // Major 0 marks an anonymous number, as btrfs and overlay have, which the next mount could get
  // again. A number taken from the loop device has already changed with the new attachment. The
  // result is not needed: the comparison below decides.
  if (::major(before) == 0) hold_device_number(before);
  const bool mounted = mount_now();
  // Must follow the mount, or the old number would be free again for it; it runs before the check
  // so that a failed mount leaves no placeholders.
  release_held_numbers();
  if (!mounted) return false;
  if (device() == before) return fail("the device number did not change across the remount");
  return true;
}

// Moves what was written so far into the overlay's read-only lower layer, so that later changes to
// it must go through a copy into the upper one. Other kinds have no layers and need nothing.
bool ScratchVolume::seal_into_lower_layer() {
  if (kind_ != VolumeKind::Overlay) return true;
  if (!unmount_now()) return fail("umount failed before sealing the lower layer");
  std::error_code ec;
  // remove() deletes only an empty folder, so once sealed files lie in the lower layer another
  // call stops here, with the volume unmounted.
  fs::remove(overlay_base_ + "/lower", ec);
  if (ec) return fail("the lower layer was not empty");
  fs::rename(overlay_base_ + "/upper", overlay_base_ + "/lower", ec);
  if (ec) return fail("cannot turn the upper layer into the lower one");
  fs::remove_all(overlay_base_ + "/work", ec);
  fs::create_directories(overlay_base_ + "/upper", ec);
  fs::create_directories(overlay_base_ + "/work", ec);
  return mount_now();
}

}  // namespace clarova::testing
