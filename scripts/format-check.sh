#!/usr/bin/env bash
# format-check.sh : fails when a C++ source of the project is not formatted as .clang-format
# says. The sources are the files git tracks; without git (a release tarball) every *.cpp and
# *.h of the tree but the build and fuzz corpus folders.
# Fix with: scripts/format-check.sh --list | xargs -0 clang-format -i
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
list_sources() {
  if command -v git >/dev/null && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z '*.cpp' '*.h'
  else
    find . -mindepth 1 \( -name '.*' -o -name 'build*' -o -name 'fuzz-corpus' \) -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -printf '%P\0' | sort -z
  fi
}
if [ "${1:-}" = --list ]; then
  list_sources
  exit 0
fi
echo "== format check (clang-format $(clang-format --version | grep -o '[0-9][0-9.]*' | head -n 1))"
list_sources | xargs -0 clang-format --dry-run --Werror
