#!/usr/bin/env bash
# Installs what is needed, builds, and runs the game.
#   With a display: the game in a window (extra arguments go to the velmora
#   program, see README.md).
#   Without one: plays the game's own tour (app/tour.txt) headless and leaves
#   a screenshot of every stop, a contact sheet of them all, the trace, the
#   log and a summary in out/tour/ (or $VELMORA_TOUR_DIR). Extra arguments
#   go to the velmora program too (--verbose shows the game's log lines).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh release
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/app/velmora "$@"
fi

out=${VELMORA_TOUR_DIR:-out/tour}
echo "no display: playing the game's tour headless (app/tour.txt); pictures go to $out/"
mkdir -p "$out"
rm -f "$out"/[0-9][0-9]_*.png "$out"/contact_sheet.png "$out"/summary.txt "$out"/trace.jsonl "$out"/log.txt
build/release/app/velmora --headless --seed 1 --script app/tour.txt --screenshots "$out" \
  --contact-sheet "$out/contact_sheet.png" --summary "$out/summary.txt" \
  --trace "$out/trace.jsonl" --log "$out/log.txt" "$@"
if [ -f "$out/summary.txt" ]; then
  cat "$out/summary.txt"
  echo "trace: $out/trace.jsonl, game log: $out/log.txt; all the stops at a glance: $out/contact_sheet.png"
fi
