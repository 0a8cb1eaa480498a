#!/usr/bin/env bash
# Opens the player in a real window under a virtual X server for a few seconds.
set -euo pipefail
player="$1"
game="$2"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
shot="$folder/window.png"
# SDL's dummy sound driver: CI machines have no sound card.
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x768x24" \
    "$player" --game "$game" --window --frames 90 --screenshot "60=$shot"
if [ -s "$shot" ]; then
    echo "smoke: window run passed"
else
    echo "smoke: window run wrote no screenshot" >&2
    exit 1
fi
