#!/usr/bin/env bash
# A watched folder that changes is told to the desktop: one notification for a burst of
# changes, with the folder's name and count and nothing else, whose action opens the
# folder's preview. The program is started as the session starts it, in the background:
# no window until the notification is clicked.
source "$(dirname "$0")/session.sh"
[[ -x ${NOTIFICATION_LISTENER:-} ]] || cannot "no notification listener at '${NOTIFICATION_LISTENER:-}'"

folder="$HOME/Bureau"
mkdir -p "$folder"

# The watch is switched on through the served program, which remembers it in the journal,
# and so is watching in the background, which puts the session's autostart entry in place.
served="$scratch/served.out"
"$ZEV_CLAROVA" --serve >"$served" 2>/dev/null &
served_pid=$!
started+=("$served_pid")
wait_for "$served" "http://127.0.0.1:" 30
address=$(head -1 "$served")
origin=${address%%/#*}
token=${address##*#token=}
curl -sf -X POST -H "X-Clarova-Token: $token" -H 'Content-Type: application/json' \
  -d "{\"path\":\"$folder\"}" "$origin/ipc/start_watch" >/dev/null || fail "start_watch was refused"
curl -sf -X POST -H "X-Clarova-Token: $token" -H 'Content-Type: application/json' \
  -d '{"enabled":true}' "$origin/ipc/set_background_watching" >/dev/null || fail "set_background_watching was refused"
kill "$served_pid"
wait "$served_pid" || true

notices="$scratch/notices.log"
"$NOTIFICATION_LISTENER" --click >"$notices" &
started+=("$!")
wait_for "$notices" "ready" 10

entry="$XDG_CONFIG_HOME/autostart/fr.zev-software.clarova.desktop"
[[ -f $entry ]] || fail "no autostart entry at $entry"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "the autostart entry is not a valid desktop entry"
fi
expected="Exec=\"$(realpath "$ZEV_CLAROVA")\" --background"
grep -qxF -- "$expected" "$entry" || fail "the autostart entry does not start this program in the background: $(grep Exec "$entry")"
echo "ok    watching in the background puts a valid autostart entry in the session"

# As the session starts it.
log="$scratch/program.log"
start_program "$log" --background
sleep 2
[[ $(count_lines "$log" "commande : ") -eq 0 ]] || fail "started in the background, the program opened its page"

for name in "Facture EDF.pdf" "photo.jpg" "notes.txt"; do : >"$folder/$name"; done
wait_for "$notices" "notify " 30
preview_shown "$log" "$folder"
echo "ok    started in the background, a notification's click opens the preview of the folder"

[[ $(count_lines "$notices" "notify ") -eq 1 ]] || fail "more than one notification for one burst: $(cat "$notices")"
IFS=$'\t' read -r head summary body actions < <(grep '^notify ' "$notices")
[[ $summary == "Bureau a changé" ]] || fail "summary '$summary'"
[[ $body == "3 éléments ajoutés ou modifiés. Rien n'a été déplacé." ]] || fail "body '$body'"
[[ $actions == default,* ]] || fail "no default action: '$actions'"
for text in "$summary" "$body"; do
  [[ $text != */* && $text != *Facture* && $text != *photo* ]] || fail "the notification says more than the name and count: '$text'"
done
echo "ok    one notification per burst, with the folder's name and count only"
