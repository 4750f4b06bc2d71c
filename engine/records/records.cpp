// Enumeration texts of the engine records: one table per enumeration, used both for
// writing and for reading, so every value reads back as itself.
#include "engine/records/records.hpp"

#include <array>

#include "engine/base/json.hpp"

namespace clarova {
namespace {

constexpr std::array kIgnoreReasons = {
    IgnoreReason::Hidden,        IgnoreReason::SystemFile,     IgnoreReason::Shortcut,
    IgnoreReason::Trash,         IgnoreReason::MountPoint,     IgnoreReason::Symlink,
    IgnoreReason::NonEmptyDirectory, IgnoreReason::EmptyDirectory, IgnoreReason::AlreadySorted,
    IgnoreReason::ApplicationBundle, IgnoreReason::Unreadable,  IgnoreReason::ExcludedByUser,
};

constexpr std::array kCollisionPolicies = {CollisionPolicy::KeepBoth, CollisionPolicy::Skip, CollisionPolicy::Ask};

// The value of `candidates` whose text is `value`; a text outside the table is refused.
template <class Enum, std::size_t N>
Result<Enum> enum_from(const Json& value, std::string_view member, const std::array<Enum, N>& candidates) {
  if (!value.is_string()) return fail(json::type_error(member, "un texte"));
  const auto& text = value.get_ref<const std::string&>();
  for (Enum candidate : candidates)
    if (to_text(candidate) == text) return candidate;
  return fail(json::unknown_value_error(member, text));
}

}  // namespace

std::string_view to_text(IgnoreReason reason) {
  switch (reason) {
    case IgnoreReason::Hidden: return "hidden";
    case IgnoreReason::SystemFile: return "system-file";
    case IgnoreReason::Shortcut: return "shortcut";
    case IgnoreReason::Trash: return "trash";
    case IgnoreReason::MountPoint: return "mount-point";
    case IgnoreReason::Symlink: return "symlink";
    case IgnoreReason::NonEmptyDirectory: return "non-empty-directory";
    case IgnoreReason::EmptyDirectory: return "empty-directory";
    case IgnoreReason::AlreadySorted: return "already-sorted";
    case IgnoreReason::ApplicationBundle: return "application-bundle";
    case IgnoreReason::Unreadable: return "unreadable";
    case IgnoreReason::ExcludedByUser: return "excluded-by-user";
  }
  return "unreadable";  // not a declared value: the most cautious reason
}

std::string_view to_text(CollisionPolicy policy) {
  switch (policy) {
    case CollisionPolicy::KeepBoth: return "keep-both";
    case CollisionPolicy::Skip: return "skip";
    case CollisionPolicy::Ask: return "ask";
  }
  return "ask";  // not a declared value: let the user decide
}

std::string_view to_text(RiskKind kind) {
  switch (kind) {
    case RiskKind::CloudFolder: return "cloud-folder";
    case RiskKind::ExternalVolume: return "external-volume";
    case RiskKind::ReadOnlyLocation: return "read-only-location";
    case RiskKind::LargeDirectory: return "large-directory";
    case RiskKind::RecentlyModified: return "recently-modified";
  }
  return "large-directory";
}

Result<IgnoreReason> ignore_reason_from(const Json& value, std::string_view member) {
  return enum_from(value, member, kIgnoreReasons);
}

Result<CollisionPolicy> collision_policy_from(const Json& value, std::string_view member) {
  return enum_from(value, member, kCollisionPolicies);
}

}  // namespace clarova
