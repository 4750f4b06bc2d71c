// Test support: a small file system of a chosen kind, made for one test and taken down
// again whatever the test's outcome. Image-backed kinds (ext4, xfs, btrfs, exFAT, NTFS)
// live in a sparse image file attached to a loop device; tmpfs and an overlay (lower and
// upper layers on a tmpfs) need no image. FUSE drivers (exfat-fuse, ntfs-3g, lowntfs-3g)
// run in the foreground as children of the test, so that taking the volume down waits
// until the driver has written everything and let go of the device.
//
// Everything needs root (mount, losetup); a volume that cannot be made says why in
// why_not(), and the test reports it with CLAROVA_CANNOT_RUN. Not thread-safe: one
// thread makes, remounts and drops a volume.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace clarova::testing {

enum class VolumeKind { Ext4, Xfs, Btrfs, Exfat, Ntfs, NtfsIgnoreCase, Tmpfs, Overlay };

// The kind's short name, as used in test names: "ext4", "ntfs_ignore_case", ...
std::string volume_kind_name(VolumeKind kind);

class ScratchVolume {
 public:
  // Makes a volume of `kind` under `work` (a folder of the test's own; the image, the
  // mount point and the overlay's layers go there) and mounts it at work/<name>.
  ScratchVolume(VolumeKind kind, const std::string& work);
  // Unmounts (lazily as a last resort), waits for a FUSE driver to end, detaches the
  // loop device and removes the image.
  ~ScratchVolume();
  ScratchVolume(const ScratchVolume&) = delete;
  ScratchVolume& operator=(const ScratchVolume&) = delete;

  bool ready() const { return mounted_; }
  const std::string& why_not() const { return why_; }
  VolumeKind kind() const { return kind_; }
  // The mounted volume's root folder.
  const std::string& root() const { return mount_point_; }
  // st_dev of the root folder as the volume is mounted now (0 when it cannot be read).
  std::uint64_t device() const;

  // Whether the content survives remount(): a tmpfs lives only while it is mounted.
  bool keeps_content_across_remount() const { return kind_ != VolumeKind::Tmpfs; }
  // Unmounts the volume and mounts it again so that it answers under another device
  // number: an image goes to another loop device (attached before the old one is let
  // go, so the number cannot be the same); a file system with an anonymous device
  // number (btrfs, overlay) gets the old number held by a placeholder mount while it is
  // mounted again. False, with why_not() set, when that fails.
  bool remount();

  // For the overlay: what has been written so far becomes its read-only lower layer
  // (unmount, the upper layer renamed to the lower, mount again), so that the test then
  // works on items the overlay must copy up. Nothing for other kinds.
  bool seal_into_lower_layer();

 private:
  bool make();
  bool mount_now();
  bool unmount_now();
  bool attach_loop();
  bool hold_device_number(std::uint64_t number);
  void release_held_numbers();
  bool fail(std::string why);

  VolumeKind kind_;
  std::string work_;
  std::string image_;
  std::string mount_point_;
  std::string overlay_base_;  // the tmpfs holding the overlay's layers
  std::string loop_device_;
  pid_t fuse_driver_ = -1;
  std::vector<std::string> placeholders_;  // mounts holding an old anonymous device number
  std::string why_;
  bool mounted_ = false;
  bool base_mounted_ = false;
};

// Runs a program (no shell) with `args`, its standard output captured into `out` when
// given and its standard error discarded; true when it exited with status 0.
bool run_program(const std::vector<std::string>& args, std::string* out = nullptr);
// Whether the program is found on PATH (or as given, when it contains a "/").
bool program_exists(const std::string& name);

}  // namespace clarova::testing
