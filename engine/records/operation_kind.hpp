// The kind of an operation: what a plan sets out to do, and what the journal records of
// every operation. Each kind has its own scope, which the executor checks when the plan
// runs (a send goes into a favourite folder, a rename stays in each item's folder, a
// quarantine stays under its root), and its own journal label. Plans carry the kind as
// the member "kind", operations as the column `kind`; both use the texts below.
#pragma once

#include <optional>
#include <string_view>

namespace clarova {

// Creation is the kind of an item created at the user's request: it is journalled, but no
// plan is ever of that kind.
enum class OperationKind { Tidying, Send, Rename, Quarantine, Creation };

// "rangement", "envoi", "renommage", "quarantaine", "creation".
std::string_view to_text(OperationKind kind);
// The kind whose text is `text`; nullopt for any other text.
std::optional<OperationKind> operation_kind_of(std::string_view text);

// The entry categories that belong to one kind alone: the entries of a send carry
// "favori", those of a rename "renommage". A tidying or a quarantine never holds either.
inline constexpr std::string_view kFavouriteCategory = "favori";
inline constexpr std::string_view kRenameCategory = "renommage";
// The kind `category` belongs to alone (Send for "favori", Rename for "renommage").
std::optional<OperationKind> kind_owning_category(std::string_view category);

// The journal label of an operation of `kind`, with "{}" for the folder's name:
// "Rangement de {}" (tidying and quarantine), "Envoi vers {}", "Renommage dans {}",
// "Création dans {}".
std::string_view label_pattern(OperationKind kind);
// The kind an operation's label tells, for rows written before the kind was recorded:
// the kind whose label the text starts with, a tidying for any other text.
OperationKind kind_of_label(std::string_view label);

}  // namespace clarova
