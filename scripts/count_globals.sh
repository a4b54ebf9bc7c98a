#!/usr/bin/env bash
# Prints, for each of the project's static libraries in a build, the number of writable
# globals its objects define: symbols in .bss or .data (nm kinds B, b, D, d), each counted
# once per library. Left out: section and file symbols, and what the C++ runtime's headers
# put into every object that includes them (the iostream initialiser, the std:: names).
#
#   scripts/count_globals.sh [build dir]       one line per library: count, name
#   scripts/count_globals.sh -v [build dir]    the same, each followed by its symbols
#
# The build dir defaults to build/win64 (the only build with every library); build/host
# gives the portable ones. Libraries are named as CMake names them (selenarium_*).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
verbose=0
if [ "${1:-}" = "-v" ]; then
  verbose=1
  shift
fi
build=${1:-$root/build/win64}
[ -d "$build" ] || { echo "count_globals: no build at $build" >&2; exit 1; }
case "$build" in
  *win64*) nm=x86_64-w64-mingw32-nm ;;
  *win32*) nm=i686-w64-mingw32-nm ;;
  *) nm=nm ;;
esac

# Writable symbols of one archive, demangled, one a line, sorted and unique.
writable_symbols() {
  "$nm" --defined-only "$1" 2>/dev/null |
    awk 'NF >= 3 && $2 ~ /^[BbDd]$/ { $1 = ""; $2 = ""; sub(/^  /, ""); print }' |
    { grep -v -E '^\.|^_ZStL8__ioinit$|^_ZSt|^_ZNSt|^_ZGVNSt|^__gnu_|^\.refptr\.' || true; } |
    sort -u
}

find "$build" -name 'libselenarium_*.a' -not -path '*/googletest/*' |
  awk -F/ '{ print $NF "\t" $0 }' | sort | cut -f2- |
  while read -r archive; do
    name=$(basename "$archive" .a)
    name=${name#lib}
    symbols=$(writable_symbols "$archive")
    count=$(printf '%s' "$symbols" | grep -c . || true)
    printf '%4d  %s\n' "$count" "$name"
    if [ "$verbose" = 1 ] && [ "$count" -gt 0 ]; then
      printf '%s\n' "$symbols" | c++filt | sed 's/^/        /'
    fi
  done
