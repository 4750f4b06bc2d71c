# shellcheck shell=bash
# The files scripts/format and scripts/lint work on, and the tools they run (sourced by
# both, from the repository's root). Which files: with no argument, every file git tracks;
# with --changed, the tracked files that differ from where this branch left main
# (committed or not) and the new files git does not ignore; otherwise the files named.
# Files git ignores (build output, installed packages) are taken only when named.

# shellcheck disable=SC2034  # the arrays and clang_format are for the sourcing script
# Sets the arrays cpp_files (C++ sources and headers, paths from the root) and ui_files
# (paths inside ui/, for Prettier) and ui_script_files (the scripts among them, for ESLint).
select_code_files() {
  local -a chosen=()
  if (($# == 0)); then
    mapfile -d '' -t chosen < <(git ls-files -z)
  elif [[ $1 == --changed ]]; then
    local base
    base=$(git merge-base HEAD main 2>/dev/null || git merge-base HEAD origin/main 2>/dev/null || git rev-parse HEAD)
    mapfile -d '' -t chosen < <({
      git diff -z --name-only --diff-filter=d "$base"
      git ls-files -z --others --exclude-standard
    } | sort -zu)
  else
    chosen=("$@")
  fi
  cpp_files=() ui_files=() ui_script_files=()
  local file
  for file in "${chosen[@]}"; do
    [[ -f $file ]] || continue
    case $file in
      *.cpp | *.hpp) cpp_files+=("$file") ;;
      ui/package-lock.json | ui/lint/package-lock.json) ;;
      ui/*.ts | ui/*.tsx | ui/*.js | ui/*.mjs | ui/*.cjs | ui/*.jsx)
        ui_files+=("${file#ui/}")
        ui_script_files+=("${file#ui/}")
        ;;
      ui/*.json | ui/*.css | ui/*.html | ui/*.md | ui/*.yaml | ui/*.yml) ui_files+=("${file#ui/}") ;;
    esac
  done
}

# clang-format 14 (Debian 12's), the version .clang-format is written for: another
# version lays some lines out differently. Sets clang_format, or fails.
find_clang_format() {
  local candidate
  for candidate in clang-format-14 clang-format; do
    if command -v "$candidate" >/dev/null 2>&1 && "$candidate" --version | grep -q 'version 14\.'; then
      clang_format=$candidate
      return 0
    fi
  done
  echo "clang-format 14 is missing (scripts/setup installs it): FAILED" >&2
  return 1
}

# The page's tools are the npm packages of ui/lint (kept apart from the page's own: the
# page's TypeScript offers the linter no compiler interface). Returns 0 when both are installed;
# otherwise says which are missing and returns 1 (skip them) or, under CI (a machine that
# must check everything), 2 (fail).
ui_tools_state() {
  local missing=() tool
  for tool in prettier eslint; do
    [[ -x ui/lint/node_modules/.bin/$tool ]] || missing+=("$tool")
  done
  ((${#missing[@]} == 0)) && return 0
  if [[ -n ${CI:-} ]]; then
    echo "ui/lint/node_modules/.bin lacks ${missing[*]} (scripts/setup installs them): FAILED" >&2
    return 2
  fi
  echo "ui/lint/node_modules/.bin lacks ${missing[*]}: the page's files are skipped (scripts/setup installs them)"
  return 1
}
