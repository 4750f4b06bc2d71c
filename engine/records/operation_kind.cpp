// The texts of the operation kinds, their journal labels, and the kind an older label tells.
#include "engine/records/operation_kind.hpp"

#include "engine/base/enum_text.hpp"

namespace clarova {
namespace {

constexpr EnumTexts<OperationKind, 5> kOperationKindTexts{{
    {OperationKind::Tidying, "rangement"},
    {OperationKind::Send, "envoi"},
    {OperationKind::Rename, "renommage"},
    {OperationKind::Quarantine, "quarantaine"},
    {OperationKind::Creation, "creation"},
}};

constexpr EnumTexts<OperationKind, 5> kLabelPatterns{{
    {OperationKind::Tidying, "Rangement de {}"},
    {OperationKind::Send, "Envoi vers {}"},
    {OperationKind::Rename, "Renommage dans {}"},
    {OperationKind::Quarantine, "Rangement de {}"},
    {OperationKind::Creation, "Création dans {}"},
}};

}  // namespace

// Every value is in the tables: the fallbacks are never used.
std::string_view to_text(OperationKind kind) { return text_of(kOperationKindTexts, kind, "rangement"); }

std::optional<OperationKind> operation_kind_of(std::string_view text) { return value_of(kOperationKindTexts, text); }

std::optional<OperationKind> kind_owning_category(std::string_view category) {
  if (category == kFavouriteCategory) return OperationKind::Send;
  if (category == kRenameCategory) return OperationKind::Rename;
  return std::nullopt;
}

std::string_view label_pattern(OperationKind kind) { return text_of(kLabelPatterns, kind, "Rangement de {}"); }

OperationKind kind_of_label(std::string_view label) {
  // A quarantine shares the tidying's label, so an older row of one reads as a tidying.
  for (const OperationKind kind : {OperationKind::Send, OperationKind::Rename, OperationKind::Creation}) {
    const std::string_view pattern = label_pattern(kind);
    const std::string_view prefix = pattern.substr(0, pattern.find("{}"));
    if (label.starts_with(prefix)) return kind;
  }
  return OperationKind::Tidying;
}

}  // namespace clarova
