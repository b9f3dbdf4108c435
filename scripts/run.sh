#!/usr/bin/env bash
# Builds the program and starts it with demo/ (at the repository root) as its
# working folder; on the first start it creates the demo data there (the
# connection ini and two SQLite databases, see README). Arguments are passed on
# to the program.
#
#   bash scripts/run.sh
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

zrk_install_packages
zrk_build quvex

demo_dir="$ZRK_ROOT/demo"
mkdir -p "$demo_dir"
cd "$demo_dir"

program="$ZRK_BUILD_DIR/app/quvex"
if [[ ! -f RUDAVEZiv_oru.ini ]]; then
  zrk_log "creating the demo data folder in $demo_dir"
  "$program" --create-demo || zrk_die "could not create the demo data"
fi

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && "${XDG_SESSION_TYPE:-}" != wayland ]]; then
  zrk_log "no display: starting $program under xvfb-run"
  exec xvfb-run -a "$program" "$@"
fi
zrk_log "starting $program in $demo_dir"
exec "$program" "$@"
