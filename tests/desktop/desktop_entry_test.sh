#!/usr/bin/env bash
# The menu entry is a valid desktop entry that offers the program for folders, with the
# action that tidies one in the three languages.
set -euo pipefail
entry="$(dirname "$0")/../../packaging/fr.zev-software.clarova.desktop"
if ! command -v desktop-file-validate >/dev/null; then
  [[ -z ${CI:-} ]] || { echo "desktop test: FAILED, cannot run: desktop-file-validate is missing" >&2; exit 1; }
  echo "!!! desktop test: SKIPPED, NOT tested: desktop-file-validate is missing (scripts/setup installs it)" >&2
  exit 0
fi
desktop-file-validate "$entry"
for line in 'MimeType=inode/directory;' 'Exec=zev-clarova %F' 'Actions=ranger;' '[Desktop Action ranger]' \
  'Name=Tidy this folder' 'Name[fr]=Ranger ce dossier' 'Name[es]=Ordenar esta carpeta'; do
  grep -qxF -- "$line" "$entry" || { echo "FAIL: the desktop entry has no line '$line'" >&2; exit 1; }
done
echo "ok    the desktop entry validates and opens folders"
