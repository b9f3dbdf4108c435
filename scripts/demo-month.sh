#!/usr/bin/env bash
# Builds the program's month-end run and runs the demo company's March month on a fresh demo folder, as
# the acceptance test does (tests/acceptance): the demo databases in <folder>/demo, the month's files
# (bank transfer, tax payments, monthly return XML, posting file) and the two payouts' pay slips as PDF
# in <folder>/files, and the month's figures on the screen. The files are the test's stored bytes.
#
#   bash scripts/demo-month.sh               into demo-month/ at the repository root
#   bash scripts/demo-month.sh <folder>      into a folder of your choice (which must not hold a demo/)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

folder="${1:-$ZRK_ROOT/demo-month}"
[[ -e "$folder/demo" ]] && zrk_die "$folder/demo exists already: remove it or give another folder"

zrk_install_packages
zrk_build demo_month

mkdir -p "$folder"
zrk_log "running the demo month in $folder"
"$ZRK_BUILD_DIR/tests/acceptance/demo_month" "$folder"
