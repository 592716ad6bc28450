#!/usr/bin/env bash
# Developer tool: pictures of the program's real windows under a window manager, title bars and
# borders included: the main window with 10 slots (Human chosen, its Setup button shown) and with
# 20 slots, the statistics window and QuikHelp pages 1, 5 and 7.
# Needs Xvfb, openbox, xdotool and ImageMagick (Debian: xvfb openbox xdotool imagemagick).
# Usage: tools/shoot-desktop.sh BUILD_DIR OUTDIR DISPLAY_NUMBER (a free X display number, such as 93)
set -euo pipefail
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
export DISPLAY=":${3:?a free display number}"
if [ -e "/tmp/.X${3}-lock" ]; then
  echo "display $DISPLAY is in use" >&2
  exit 1
fi
folder=$(mktemp -d)  # a program folder of its own, so no settings file of the build is touched
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$folder"
}
trap cleanup EXIT

Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
sleep 1
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

cp "$build/tumbrelvane" "$folder/"
printf '[WindowPosition]\nLeft=1500\nTop=1500\n[Options]\nSetOpponent=2\nSetShowQuikHelp=0\n' >"$folder/tumbrelvane.INI"
"$folder/tumbrelvane" >/dev/null 2>&1 &
pids+=($!)
sleep 2

shot() {  # shot NAME WINDOW-TITLE: the window with its frame
  local id
  id=$(xdotool search --name "$2" | tail -1)
  import -frame -window "$id" "$out/$1.png"
}
main=$(xdotool search --name '^Tumbrelvane$' | tail -1)
shot main-10-slots-human '^Tumbrelvane$'
xdotool windowactivate --sync "$main" key ctrl+s ctrl+o
sleep 0.7
shot main-20-slots '^Tumbrelvane$'
xdotool mousemove --window "$main" 125 8 click 1  # the Statistics command of the menu bar
sleep 1
shot statistics '^Your statistics'
xdotool key alt+F4
sleep 0.7
xdotool windowactivate --sync "$main" key ctrl+u
sleep 1
shot quikhelp-1 '^QuikHelp - 1 of 7'
for _ in 1 2 3 4; do xdotool key Return; sleep 0.5; done
shot quikhelp-5 '^QuikHelp - 5 of 7'
for _ in 1 2; do xdotool key Return; sleep 0.5; done
shot quikhelp-7 '^QuikHelp - 7 of 7'
