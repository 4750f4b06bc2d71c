// Test support: a small file system of its own, made in an image file, attached to a loop
// device and mounted in a folder — ext4 through the kernel, or exFAT through FUSE
// (mount.exfat-fuse, which ignores letter case, keeps no birth times and numbers its
// inodes afresh at each mount). It can be unmounted and mounted again from another loop
// device, as a drive unplugged and plugged back, which gives it another device number.
//
// The loop devices are set to clear themselves (LO_FLAGS_AUTOCLEAR): the kernel releases
// each one as soon as nothing holds it, so once the volume is unmounted — by the
// destructor, which runs even when a test fails — no device stays attached. Needs root;
// ready() is false otherwise, with the reason in why_not().
#pragma once

#include <fcntl.h>
#include <linux/loop.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "support/temp_home.hpp"

namespace clarova::testing {

enum class VolumeKind { Ext4, ExfatFuse };

class LoopVolume {
 public:
  // The image and the mount point are made in `work` under `name`.
  LoopVolume(const std::string& work, VolumeKind kind, const std::string& name = "volume")
      : kind_(kind), image_(work + "/" + name + ".img"), mount_(work + "/" + name) {
    if (::geteuid() != 0) {
      why_ = "a volume of its own needs root (loop devices, mount)";
      return;
    }
    make_dirs(mount_);
    const std::string format = kind_ == VolumeKind::Ext4 ? "mkfs.ext4 -q -F -I 256 '" + image_ + "'"
                                                         : "mkfs.exfat '" + image_ + "'";
    if (!sh("truncate -s 16M '" + image_ + "'") || !sh(format + " >/dev/null 2>&1")) {
      why_ = kind_ == VolumeKind::Ext4 ? "mkfs.ext4 (Debian package e2fsprogs) could not make the image"
                                       : "mkfs.exfat (Debian package exfatprogs) could not make the image";
      return;
    }
    Attached attached = attach();
    if (attached.fd < 0) return;
    mount_from(attached);
  }
  ~LoopVolume() { unmount(); }
  LoopVolume(const LoopVolume&) = delete;
  LoopVolume& operator=(const LoopVolume&) = delete;

  bool ready() const { return mounted_; }
  const std::string& why_not() const { return why_; }
  const std::string& root() const { return mount_; }
  const std::string& device() const { return device_; }

  // Unmounts the volume and mounts it again from another loop device (attached before the
  // old one is let go, so it cannot be the same). False, with why_not(), when that fails.
  bool remount_elsewhere() {
    if (!mounted_) return false;
    Attached next = attach();
    if (next.fd < 0) return false;
    unmount();
    return mount_from(next);
  }

 private:
  // A loop device set up on the image; it stays attached while `fd` is open or it is mounted.
  struct Attached {
    int fd = -1;
    std::string device;
  };

  static bool sh(const std::string& command) { return std::system(command.c_str()) == 0; }

  Attached attach() {
    const int control = ::open("/dev/loop-control", O_RDWR | O_CLOEXEC);
    if (control < 0) {
      why_ = "no /dev/loop-control here";
      return {};
    }
    Attached out;
    // Another process may take the free device first: then ask again.
    for (int attempt = 0; attempt < 50 && out.fd < 0; ++attempt) {
      const int number = ::ioctl(control, LOOP_CTL_GET_FREE);
      if (number < 0) break;
      const std::string device = "/dev/loop" + std::to_string(number);
      const int loop = ::open(device.c_str(), O_RDWR | O_CLOEXEC);
      const int backing = ::open(image_.c_str(), O_RDWR | O_CLOEXEC);
      if (loop >= 0 && backing >= 0) {
        loop_config config{};
        config.fd = static_cast<unsigned>(backing);
        config.info.lo_flags = LO_FLAGS_AUTOCLEAR;
        if (::ioctl(loop, LOOP_CONFIGURE, &config) == 0) out = {loop, device};
      }
      if (backing >= 0) ::close(backing);
      if (out.fd < 0 && loop >= 0) ::close(loop);
    }
    ::close(control);
    if (out.fd < 0) why_ = "no loop device could be attached to the image";
    return out;
  }

  // Mounts from `attached` and lets go of its descriptor: from then on the mount holds the device.
  bool mount_from(Attached& attached) {
    if (kind_ == VolumeKind::Ext4) {
      mounted_ = ::mount(attached.device.c_str(), mount_.c_str(), "ext4", 0, nullptr) == 0;
      if (!mounted_) why_ = "the ext4 image could not be mounted";
    } else {
      mounted_ = sh("mount.exfat-fuse '" + attached.device + "' '" + mount_ + "' >/dev/null 2>&1");
      if (!mounted_) why_ = "mount.exfat-fuse (Debian package exfat-fuse) could not mount the volume";
    }
    if (mounted_) device_ = attached.device;
    ::close(attached.fd);
    attached.fd = -1;
    return mounted_;
  }

  void unmount() {
    if (!mounted_) return;
    // A FUSE daemon answers the unmount once it has let go of the device.
    mounted_ = ::umount2(mount_.c_str(), 0) != 0;
    if (mounted_) mounted_ = ::umount2(mount_.c_str(), MNT_DETACH) != 0;
  }

  VolumeKind kind_;
  std::string image_;
  std::string mount_;
  std::string device_;
  std::string why_;
  bool mounted_ = false;
};

// The device number of the file system `path` lies on (0 when unreadable).
inline std::uint64_t device_of(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_dev) : 0;
}

}  // namespace clarova::testing
