#!/usr/bin/env bash
# format-check.sh : fails when a tracked C++ source is not formatted as .clang-format says.
# Fix with: git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
echo "== format check (clang-format $(clang-format --version | grep -o '[0-9][0-9.]*' | head -n 1))"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
