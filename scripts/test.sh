#!/usr/bin/env bash
# Builds the project and runs the whole test suite twice: on SQLite, then on a
# throw-away PostgreSQL 15 cluster that this script starts and removes again.
#
#   bash scripts/test.sh                     both engines
#   bash scripts/test.sh --sqlite-only       SQLite only
#   bash scripts/test.sh --postgres-only     PostgreSQL only
#   bash scripts/test.sh --sanitize          with AddressSanitizer and UndefinedBehaviorSanitizer,
#                                            in build-asan/ (combine with --sqlite-only as CI does)
#   bash scripts/test.sh --bench-smoke       after each engine's suite, every benchmark program once
#                                            at a small size (scripts/bench-smoke.sh)
#   bash scripts/test.sh -- -R Payroll       extra arguments for ctest
#
# Exits non-zero when the build or any of the runs failed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

PG_BIN=/usr/lib/postgresql/15/bin
PG_LOGIN=zrk_test
CTEST_TIMEOUT=600   # seconds per test; a hung test must not eat the CI time

usage() { sed -n '2,14s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"; }

run_sqlite=1
run_postgres=1
sanitize=0
bench_smoke=0
ctest_extra=()
while (($# > 0)); do
  case "$1" in
    --sqlite-only) run_postgres=0 ;;
    --postgres-only) run_sqlite=0 ;;
    --sanitize) sanitize=1 ;;
    --bench-smoke) bench_smoke=1 ;;
    -h|--help) usage; exit 0 ;;
    --) shift; ctest_extra=("$@"); break ;;
    *) usage >&2; zrk_die "unknown option: $1" ;;
  esac
  shift
done
((run_sqlite || run_postgres)) || zrk_die "--sqlite-only and --postgres-only exclude each other"
((sanitize && bench_smoke)) && zrk_die "--sanitize builds no benchmarks: leave out --bench-smoke"

# ctest handles Ctrl-C itself and then exits normally, so a foreground ctest
# would hide the interrupt from this script. It runs in the background instead;
# the signal traps forward the signal to it and stop the script.
ctest_pid=""
run_suite() { # engine-name; the engine variables are already in the environment
  zrk_log "running the tests on $1"
  ctest --test-dir "$ZRK_BUILD_DIR" -j "$ZRK_JOBS" --output-on-failure \
        --timeout "$CTEST_TIMEOUT" "${ctest_extra[@]}" &
  ctest_pid=$!
  local status=0
  wait "$ctest_pid" || status=$?
  ctest_pid=""
  return "$status"
}

# --- PostgreSQL cluster of this run ---------------------------------------

pg_dir=""
pg_user=""   # unprivileged owner of the cluster when running as root

as_pg_owner() { # command...: runs it as the cluster owner, from the cluster folder
  if [[ -n "$pg_user" ]]; then
    (cd "$pg_dir" && runuser -u "$pg_user" -- "$@")
  else
    (cd "$pg_dir" && "$@")
  fi
}

pg_stop() {
  [[ -n "$pg_dir" && -d "$pg_dir" ]] || return 0
  if [[ -f "$pg_dir/data/postmaster.pid" ]]; then
    zrk_log "stopping the PostgreSQL cluster"
    as_pg_owner "$PG_BIN/pg_ctl" -D "$pg_dir/data" -m fast -w -t 30 stop >/dev/null 2>&1 \
      || as_pg_owner "$PG_BIN/pg_ctl" -D "$pg_dir/data" -m immediate -w -t 10 stop >/dev/null 2>&1 \
      || true
    if [[ -f "$pg_dir/data/postmaster.pid" ]]; then
      local pid
      pid="$(head -n 1 "$pg_dir/data/postmaster.pid")"
      [[ "$pid" =~ ^[0-9]+$ ]] && kill -KILL "$pid" 2>/dev/null || true
    fi
  fi
  rm -rf -- "$pg_dir"
  pg_dir=""
}

# Picks the user that owns the cluster: postgres may not run as root.
pg_choose_owner() {
  ((EUID == 0)) || return 0
  if id -u postgres >/dev/null 2>&1; then
    pg_user=postgres
  else
    pg_user=zrk-pgtest
    id -u "$pg_user" >/dev/null 2>&1 \
      || useradd --system --no-create-home --shell /usr/sbin/nologin "$pg_user"
  fi
}

port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# Creates and starts the cluster; sets pg_port and pg_password.
pg_start() {
  [[ -x "$PG_BIN/initdb" ]] || zrk_die "$PG_BIN/initdb not found (package postgresql)"
  pg_choose_owner
  pg_dir="$(mktemp -d /tmp/zrk-pgtest.XXXXXX)"
  mkdir "$pg_dir/sock"
  pg_password="$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
  (umask 077 && printf '%s\n' "$pg_password" >"$pg_dir/pwfile")
  [[ -z "$pg_user" ]] || chown -R "$pg_user:" "$pg_dir"

  zrk_log "creating a PostgreSQL cluster in $pg_dir"
  as_pg_owner "$PG_BIN/initdb" -D "$pg_dir/data" -U "$PG_LOGIN" --pwfile="$pg_dir/pwfile" \
    --auth=scram-sha-256 --encoding=UTF8 --locale=C.UTF-8 --no-sync >"$pg_dir/initdb.log" 2>&1 \
    || { cat "$pg_dir/initdb.log" >&2; zrk_die "initdb failed"; }
  rm -f "$pg_dir/pwfile"
  cat >>"$pg_dir/data/postgresql.conf" <<EOF

# Throw-away test cluster: local only, speed before durability.
listen_addresses = '127.0.0.1'
unix_socket_directories = '$pg_dir/sock'
max_connections = 200
fsync = off
synchronous_commit = off
full_page_writes = off
EOF

  local attempt
  for attempt in 1 2 3 4 5 6 7 8 9 10; do
    pg_port=$((15000 + (RANDOM * 32768 + RANDOM) % 17000))  # below the ephemeral range
    port_in_use "$pg_port" && continue
    if as_pg_owner "$PG_BIN/pg_ctl" -D "$pg_dir/data" -l "$pg_dir/server.log" -w -t 60 \
         -o "-p $pg_port" start >/dev/null; then
      zrk_log "PostgreSQL listens on 127.0.0.1:$pg_port"
      return 0
    fi
    # Most likely someone took the port meanwhile: try another one.
    tail -n 5 "$pg_dir/server.log" >&2 || true
  done
  zrk_die "could not start PostgreSQL (log: $pg_dir/server.log)"
}

pg_check_login() {
  PGPASSWORD="$pg_password" PGCONNECT_TIMEOUT=10 \
    "$PG_BIN/psql" -X -q -h 127.0.0.1 -p "$pg_port" -U "$PG_LOGIN" -d postgres -At \
    -c "SELECT 'connected as ' || current_user || ', server ' || current_setting('server_version')" >&2
}

cleanup() {
  local status=$?
  trap - EXIT INT TERM HUP
  pg_stop
  exit "$status"
}
on_signal() { # exit-status
  if [[ -n "$ctest_pid" ]]; then
    # On SIGINT ctest stops its running tests before it exits.
    kill -INT "$ctest_pid" 2>/dev/null || true
    wait "$ctest_pid" 2>/dev/null || true
  fi
  zrk_log "interrupted"
  exit "$1"
}
trap cleanup EXIT
trap 'on_signal 130' INT
trap 'on_signal 143' TERM
trap 'on_signal 129' HUP

# --- main -----------------------------------------------------------------

if ((sanitize)); then
  # A build of its own, so that switching between the two never rebuilds everything. A sanitizer
  # finding aborts the test; leaks are reported too. The leak check does not follow __tls_get_addr:
  # with glibc 2.36 GCC 12's leak checker can read a bogus dynamic TLS range of a plugin loaded at run
  # time (the JPEG image plugin) and crash at exit ("Tracer caught signal 11").
  [[ -n "${ZRK_BUILD_DIR_SET:-}" ]] || ZRK_BUILD_DIR="$ZRK_ROOT/build-asan"
  ZRK_CMAKE_ARGS+=(-DZRK_SANITIZE=ON -DZRK_BUILD_BENCH=OFF)
  export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1:check_initialization_order=1:intercept_tls_get_addr=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi

zrk_install_packages
zrk_build

failed=()
if ((run_sqlite)); then
  export ZRK_TEST_SERVER="" ZRK_TEST_LOGIN="" ZRK_TEST_PASSWORD=""
  run_suite SQLite || failed+=(SQLite)
  ((bench_smoke)) && { ZRK_BUILD_DIR="$ZRK_BUILD_DIR" bash "$ZRK_ROOT/scripts/bench-smoke.sh" || failed+=("benchmarks on SQLite"); }
fi
if ((run_postgres)); then
  pg_start
  pg_check_login
  export ZRK_TEST_SERVER="127.0.0.1:$pg_port" ZRK_TEST_LOGIN="$PG_LOGIN" ZRK_TEST_PASSWORD="$pg_password"
  run_suite PostgreSQL || failed+=(PostgreSQL)
  ((bench_smoke)) && { ZRK_BUILD_DIR="$ZRK_BUILD_DIR" bash "$ZRK_ROOT/scripts/bench-smoke.sh" || failed+=("benchmarks on PostgreSQL"); }
fi

if ((${#failed[@]} > 0)); then
  zrk_log "FAILED on: ${failed[*]}"
  exit 1
fi
zrk_log "all tests passed"
