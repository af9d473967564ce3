#!/usr/bin/env bash
# Runs a Windows program under Wine with a prefix private to the build tree that holds it.
set -euo pipefail
exe="$1"
dir="$(cd "$(dirname "$exe")" && pwd)"
# Walk up to the build tree (the folder with CMakeCache.txt) so every program shares one prefix.
root="$dir"
while [ "$root" != "/" ] && [ ! -f "$root/CMakeCache.txt" ]; do
    root="$(dirname "$root")"
done
[ "$root" = "/" ] && root="$dir"
export WINEPREFIX="${CHROMASIFT_WINEPREFIX:-$root/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
fi
exec wine "$@"
