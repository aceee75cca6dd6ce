#!/bin/sh
# A headless run maps none of the libraries only the window module needs (SDL, its sound, font and
# display libraries), and an offline one no libcurl; an offscreen window maps SDL. The libraries are those the module needs and
# the program does not; what a run maps is what the dynamic loader reports (LD_DEBUG=libs).
#
#   maps-no-window-library.sh PROGRAM MODULE WORK_FOLDER
set -u
program=$1
module=$2
work=$3
rm -rf "$work" && mkdir -p "$work" || exit 1

ldd "$program" | awk '{print $1}' | sort -u >"$work/program.txt"
ldd "$module" | awk '{print $1}' | sort -u >"$work/module.txt"
comm -13 "$work/program.txt" "$work/module.txt" >"$work/window-only.txt"
if ! grep -q '^libSDL2' "$work/window-only.txt"; then
    echo "the window module needs no SDL of its own: is it the module?" >&2
    exit 1
fi

# The names of the libraries a run initialises.
loaded() {
    sed -n 's|.*calling init: .*/\([^/]*\)$|\1|p' "$1" | sort -u
}

LD_DEBUG=libs "$program" --headless --frames 30 --offline --data-dir "$work/headless" >/dev/null 2>"$work/headless.log" ||
    { echo "the headless run failed" >&2; exit 1; }
loaded "$work/headless.log" >"$work/headless.txt"
if [ ! -s "$work/headless.txt" ]; then
    echo "the loader reported nothing: LD_DEBUG=libs is not honoured here" >&2
    exit 1
fi
mapped=$(comm -12 "$work/window-only.txt" "$work/headless.txt")
if [ -n "$mapped" ]; then
    echo "a headless run maps libraries of the window:" >&2
    echo "$mapped" >&2
    exit 1
fi
if grep -E '^(libSDL2|pp-window-sdl)' "$work/headless.txt" >&2; then
    echo "a headless run loads SDL or the window module" >&2
    exit 1
fi
# Nor, sending nothing (offline), libcurl: it is loaded by the first request.
if grep -q '^libcurl' "$work/headless.txt"; then
    echo "an offline run loads libcurl" >&2
    exit 1
fi

SDL_VIDEODRIVER=offscreen LD_DEBUG=libs "$program" --frames 2 --screenshot "$work/shot.png" --offline \
    --data-dir "$work/window" >/dev/null 2>"$work/window.log" || { echo "the offscreen run failed" >&2; exit 1; }
if ! loaded "$work/window.log" | grep -q '^libSDL2-2'; then
    echo "an offscreen window maps no SDL: the check above proves nothing" >&2
    exit 1
fi
echo "a headless run maps $(wc -l <"$work/headless.txt") libraries, none of the $(wc -l <"$work/window-only.txt") only the window needs"
