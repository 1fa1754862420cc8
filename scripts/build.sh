#!/usr/bin/env bash
# Configures (once) and builds the program, tests and benchmarks in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${ZELO_BUILD_DIR:-build}"
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
# Qt's moc step runs again only when a file it already knows changes, not when
# a new class appears (after a pull, say). When the set of source files has
# changed since the last build, its stamps are dropped so that it runs again.
files_now=$(find app src tests bench tools -name '*.h' -o -name '*.cpp' 2>/dev/null | sort | sha1sum | cut -d' ' -f1)
files_stamp="$build_dir/.zelo-source-files"
if [ -f "$files_stamp" ] && [ "$(cat "$files_stamp")" != "$files_now" ]; then
  find "$build_dir" -path '*_autogen/timestamp' -delete
fi
# Several checkouts of the project (git worktrees) share one compiler cache.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
cmake --build "$build_dir" --parallel "$(nproc)"
echo "$files_now" > "$files_stamp"
