// Enumeration texts of the engine records: one table per enumeration, used both for
// writing and for reading, so every value reads back as itself.
#include "engine/records/records.hpp"

#include "engine/base/enum_text.hpp"
#include "engine/base/json.hpp"

namespace clarova {
namespace {

constexpr EnumTexts<IgnoreReason, 12> kIgnoreReasonTexts{{
    {IgnoreReason::Hidden, "hidden"},
    {IgnoreReason::SystemFile, "system-file"},
    {IgnoreReason::Shortcut, "shortcut"},
    {IgnoreReason::Trash, "trash"},
    {IgnoreReason::MountPoint, "mount-point"},
    {IgnoreReason::Symlink, "symlink"},
    {IgnoreReason::NonEmptyDirectory, "non-empty-directory"},
    {IgnoreReason::EmptyDirectory, "empty-directory"},
    {IgnoreReason::AlreadySorted, "already-sorted"},
    {IgnoreReason::ApplicationBundle, "application-bundle"},
    {IgnoreReason::Unreadable, "unreadable"},
    {IgnoreReason::ExcludedByUser, "excluded-by-user"},
}};

constexpr EnumTexts<CollisionPolicy, 3> kCollisionPolicyTexts{{
    {CollisionPolicy::KeepBoth, "keep-both"},
    {CollisionPolicy::Skip, "skip"},
    {CollisionPolicy::Ask, "ask"},
}};

constexpr EnumTexts<RiskKind, 5> kRiskKindTexts{{
    {RiskKind::CloudFolder, "cloud-folder"},
    {RiskKind::ExternalVolume, "external-volume"},
    {RiskKind::ReadOnlyLocation, "read-only-location"},
    {RiskKind::LargeDirectory, "large-directory"},
    {RiskKind::RecentlyModified, "recently-modified"},
}};

}  // namespace

// A value outside a table falls back to the most cautious text: "unreadable" for a
// reason, "ask" for a policy (the user decides).
std::string_view to_text(IgnoreReason reason) { return text_of(kIgnoreReasonTexts, reason, "unreadable"); }
std::string_view to_text(CollisionPolicy policy) { return text_of(kCollisionPolicyTexts, policy, "ask"); }
std::string_view to_text(RiskKind kind) { return text_of(kRiskKindTexts, kind, "large-directory"); }

std::optional<IgnoreReason> ignore_reason_of(std::string_view text) { return value_of(kIgnoreReasonTexts, text); }
std::optional<CollisionPolicy> collision_policy_of(std::string_view text) {
  return value_of(kCollisionPolicyTexts, text);
}

Result<IgnoreReason> ignore_reason_from(const Json& value, std::string_view member) {
  return enum_from_json(kIgnoreReasonTexts, value, member);
}

Result<CollisionPolicy> collision_policy_from(const Json& value, std::string_view member) {
  return enum_from_json(kCollisionPolicyTexts, value, member);
}

}  // namespace clarova
