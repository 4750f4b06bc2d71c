// Working out what one run of a plan may touch, by its kind, before anything is written.
#include "engine/execute/plan_scope.hpp"

#include "engine/base/message.hpp"
#include "engine/duplicates/quarantine_plan.hpp"
#include "engine/favourites/favourites.hpp"
#include "engine/paths/paths.hpp"
#include "engine/plan/plan_kind.hpp"

namespace clarova {

namespace {

// Every selected entry belongs to the plan's kind: the entries of a send are all
// "favori", those of a rename all "renommage", and no other kind holds either.
Status check_entries_agree(OperationKind kind, const std::vector<const PlanEntry*>& selected) {
  const bool owns_its_category = kind == OperationKind::Send || kind == OperationKind::Rename;
  for (const PlanEntry* entry : selected) {
    const auto owner = kind_owning_category(entry->category);
    const bool agrees = owns_its_category ? owner == kind : !owner;
    if (!agrees)
      return fail(EngineError::invalid(fill("plan de type « {} » refusé : l'entrée « {} » est de catégorie « {} »",
                                            {to_text(kind), entry->name, entry->category})));
  }
  return {};
}

Status check_kind(const Plan& plan, OperationKind kind, const std::vector<const PlanEntry*>& selected) {
  // An item is created by create_item, never by a plan.
  if (kind == OperationKind::Creation)
    return fail(
        EngineError::invalid(fill("plan de type « {} » refusé : rien ne se crée par un plan", {to_text(kind)})));
  const bool may_have_extra_roots = kind == OperationKind::Tidying || kind == OperationKind::Quarantine;
  if (!may_have_extra_roots && !plan.extra_roots.empty())
    return fail(EngineError::invalid(
        fill("plan de type « {} » refusé : il n'a pas d'autre dossier de destination que sa racine", {to_text(kind)})));
  return check_entries_agree(kind, selected);
}

// The destination root and the extra roots, each normalised; the first that is not a
// clean absolute path ends the run before anything is written.
Result<std::vector<std::string>> normalised_roots(const Plan& plan) {
  std::vector<std::string> roots;
  roots.reserve(plan.extra_roots.size() + 1);
  auto root = paths::normalize_absolute(plan.destination_root);
  if (!root) return fail(root.error());
  roots.push_back(std::move(*root));
  for (const std::string& extra : plan.extra_roots) {
    auto normalised = paths::normalize_absolute(extra);
    if (!normalised) return fail(normalised.error());
    roots.push_back(std::move(*normalised));
  }
  return roots;
}

// The favourite folder a send goes into, as its only root. The plan names it in the
// canonical form it had when the plan was built, and that form is the one the run opens:
// were the folder (or one on its way) replaced by a link since, the folder the link
// leads to lies outside it and receives nothing.
Result<std::vector<ScopeRoot>> favourite_root(const Plan& plan, const std::string& root, Journal& journal) {
  auto favourites = load_favourite_paths(journal);
  if (!favourites) return fail(favourites.error());
  if (auto favourite = favourite_folder(plan.destination_root, *favourites); !favourite) return fail(favourite.error());
  return std::vector<ScopeRoot>{ScopeRoot{root, root}};
}

}  // namespace

Result<PlanScope> plan_scope(const Plan& plan, const std::vector<const PlanEntry*>& selected, Journal& journal) {
  PlanScope scope;
  scope.kind = plan_kind(plan);
  if (auto agreed = check_kind(plan, scope.kind, selected); !agreed) return fail(agreed.error());
  auto roots = normalised_roots(plan);
  if (!roots) return fail(roots.error());

  if (scope.kind == OperationKind::Send) {
    auto favourite = favourite_root(plan, roots->front(), journal);
    if (!favourite) return fail(favourite.error());
    scope.roots = std::move(*favourite);
  } else {
    scope.roots = resolve_roots(*roots);
  }
  scope.sources_within = scope.kind == OperationKind::Quarantine ? plan.destination_root : plan.location_path;
  return scope;
}

const ScopeRoot* quarantine_root_of(const std::vector<ScopeRoot>& roots, const std::string& source,
                                    const std::string& destination) {
  const auto folder = paths::parent_path(destination);
  if (!folder) return nullptr;
  const ScopeRoot* found = nullptr;
  for (const ScopeRoot& root : roots) {
    if (paths::same_path(source, root.path) || !paths::is_inside(source, root.path)) continue;
    if (!paths::same_path(*folder, paths::join(root.path, kQuarantineFolderName))) continue;
    if (!found || paths::is_inside(root.path, found->path)) found = &root;
  }
  return found;
}

}  // namespace clarova
