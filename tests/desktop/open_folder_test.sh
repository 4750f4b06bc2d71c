#!/usr/bin/env bash
# `zev-clarova FOLDER` opens the preview of that folder; a later start, with folders (even
# relative; the first is opened) or without one, hands over to the program already running
# and ends at once.
source "$(dirname "$0")/session.sh"

first="$HOME/Bureau"
second="$HOME/Mes dossiers/Téléchargements"
mkdir -p "$first" "$second"
: >"$first/Facture EDF.pdf"
: >"$second/photo.jpg"
log="$scratch/running.log"

start_program "$log" "$first"
running=$program_pid
preview_shown "$log" "$first"
echo "ok    zev-clarova FOLDER shows the preview of FOLDER"

seen=$(wc -l <"$log")
# As a file manager passes a selection: the first folder is the one opened.
(cd "$HOME/Mes dossiers" && timeout 30 "$ZEV_CLAROVA" "Téléchargements" "$first" 2>"$scratch/second.log") ||
  fail "the second start did not end by itself ($?): $(cat "$scratch/second.log")"
preview_shown "$log" "$second" "$seen"
kill -0 "$running" 2>/dev/null || fail "the running program ended"
[[ $(tail -n +"$((seen + 1))" "$log" | count_lines /dev/stdin "commande : scan_location") -eq 1 ]] ||
  fail "a start with two folders made the running program analyse both"
echo "ok    a second start hands its first folder (given relative) to the running program"

seen=$(wc -l <"$log")
timeout 30 "$ZEV_CLAROVA" 2>"$scratch/third.log" || fail "a start without a folder did not hand over ($?)"
sleep 1
kill -0 "$running" 2>/dev/null || fail "the running program ended"
[[ $(tail -n +"$((seen + 1))" "$log" | count_lines /dev/stdin "commande : scan_location") -eq 0 ]] ||
  fail "a start without a folder made the running program analyse one"
echo "ok    a start without a folder only brings the running window forward"
