#!/usr/bin/env bash
# Fails when a C++ source of the repository differs from what .clang-format makes of it, and lists
# the files. Run `clang-format -i <file>` on them to mend it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$ZRK_ROOT"
command -v clang-format >/dev/null || zrk_install_packages
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
zrk_log "checking the format of ${#sources[@]} sources"
report="$(mktemp)"
trap 'rm -f "$report"' EXIT
if ! printf '%s\0' "${sources[@]}" | xargs -0 -n 100 -P "$ZRK_JOBS" clang-format --dry-run --Werror 2>"$report"; then
  grep -o '^[^:]*:[0-9]*:[0-9]*: error' "$report" | cut -d: -f1 | sort -u >&2 || true
  zrk_die "these files are not formatted with .clang-format"
fi
zrk_log "every source is formatted"
