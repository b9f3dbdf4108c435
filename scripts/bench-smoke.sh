#!/usr/bin/env bash
# Runs every benchmark program once, at a small size and one round, so that a program that no longer
# starts or aborts half-way is noticed. The figures of such a run mean nothing; the measured runs are
# the programs' own defaults (see README).
#
#   bash scripts/bench-smoke.sh        the engine from ZRK_TEST_SERVER etc., as the tests
#
# ZRK_BUILD_DIR picks the build folder (default build/). Exits non-zero when a program is missing,
# fails, or when a benchmark program was added without a line here.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# program and its small-size arguments
SMOKE_RUNS=(
  "bench_company --persons=200"
  "bench_conversion --persons=200"
  "bench_data"
  "bench_dbadmin"
  "bench_efiling --persons=200"
  "bench_monthly --persons=200"
  "bench_payroll --persons=200"
  "bench_personnel --persons=200"
  "bench_posting --persons=200"
  "bench_queries --rows=200"
  "bench_queries_analytics --persons=200"
  "bench_report --benchmark_filter=-BM_Layout/100000 --benchmark_min_time=0.01"
  "bench_returns --persons=200"
  "bench_startup --benchmark_min_time=0.01"
  "bench_student --records=200"
  "bench_student_takeover --workers=200"
)

RUN_TIMEOUT=300   # seconds per program: a message box left open must not hold CI up
export ZRK_BENCH_ROUNDS=1
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

declare -A listed=()
for run in "${SMOKE_RUNS[@]}"; do listed["${run%% *}"]=1; done
unlisted=()
while IFS= read -r program; do
  [[ -n "${listed[$(basename "$program")]:-}" ]] || unlisted+=("$(basename "$program")")
done < <(find "$ZRK_BUILD_DIR/bench" -type f -name 'bench_*' -perm -u+x | sort)
((${#unlisted[@]} == 0)) || zrk_die "benchmark programs without a smoke run: ${unlisted[*]}"

failed=()
for run in "${SMOKE_RUNS[@]}"; do
  read -r -a words <<<"$run"
  program="$(find "$ZRK_BUILD_DIR/bench" -type f -name "${words[0]}" -perm -u+x | head -n 1)"
  if [[ -z "$program" ]]; then
    failed+=("${words[0]} (not built)")
    continue
  fi
  zrk_log "smoke run: $run"
  log="$(mktemp)"
  start=$SECONDS
  if timeout "$RUN_TIMEOUT" "$program" "${words[@]:1}" >"$log" 2>&1; then
    zrk_log "${words[0]} ran in $((SECONDS - start)) s"
  else
    tail -n 30 "$log" >&2
    failed+=("${words[0]}")
  fi
  rm -f "$log"
done

if ((${#failed[@]} > 0)); then
  zrk_log "benchmark smoke run FAILED: ${failed[*]}"
  exit 1
fi
zrk_log "every benchmark program ran"
