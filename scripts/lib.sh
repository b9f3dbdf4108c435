# Shared helpers of scripts/run.sh and scripts/test.sh (sourced, not run).
# Target system: Debian 12 (bookworm), as root or as a user with sudo.

ZRK_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
[[ -z "${ZRK_BUILD_DIR:-}" ]] || ZRK_BUILD_DIR_SET=1
ZRK_BUILD_DIR="${ZRK_BUILD_DIR:-build}"
ZRK_CMAKE_ARGS=()   # extra cmake arguments of a script's build
[[ "$ZRK_BUILD_DIR" == /* ]] || ZRK_BUILD_DIR="$ZRK_ROOT/$ZRK_BUILD_DIR"
ZRK_JOBS="${ZRK_JOBS:-$(nproc 2>/dev/null || echo 2)}"   # parallel jobs; set ZRK_JOBS to share the machine
ZRK_BUILD_TYPE="${ZRK_BUILD_TYPE:-RelWithDebInfo}"    # Release keeps a build folder small (no debug info)
ZRK_WERROR="${ZRK_WERROR:-0}"                          # 1: every compiler warning fails the build (CI)

# Debian packages needed to build, test and run the program.
ZRK_PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache clang-format
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libgl-dev
  libsqlite3-dev libpq-dev libicu-dev libsodium-dev libxlsxwriter-dev zlib1g-dev qt6-image-formats-plugins
  qt6-translations-l10n
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  postgresql xvfb xauth
)

zrk_log() { printf '==> %s\n' "$*" >&2; }
zrk_die() { printf 'error: %s\n' "$*" >&2; exit 1; }

# Prints the packages of ZRK_PACKAGES that are not installed, one per line.
zrk_missing_packages() {
  local installed
  installed="$(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${ZRK_PACKAGES[@]}" 2>/dev/null \
               | awk '$2 == "ii" { print $1 }')" || true
  local pkg
  for pkg in "${ZRK_PACKAGES[@]}"; do
    grep -qxF -- "$pkg" <<<"$installed" || printf '%s\n' "$pkg"
  done
}

# Installs the missing packages with apt-get; does nothing when all are present.
zrk_install_packages() {
  command -v dpkg-query >/dev/null || zrk_die "dpkg-query not found: these scripts expect Debian 12"
  local missing
  mapfile -t missing < <(zrk_missing_packages)
  ((${#missing[@]} == 0)) && return 0

  local -a as_root=()
  if ((EUID != 0)); then
    if ! command -v sudo >/dev/null; then
      printf 'These Debian packages are missing:\n  %s\n' "${missing[*]}" >&2
      printf 'Install them as root:\n  apt-get install %s\n' "${missing[*]}" >&2
      exit 1
    fi
    as_root=(sudo)
  fi
  zrk_log "installing: ${missing[*]}"
  "${as_root[@]}" apt-get update -q || zrk_die "apt-get update failed"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}" || zrk_die "apt-get install failed"
}

# Configures the build folder and builds the given targets (all when none).
zrk_build() {
  zrk_log "configuring $ZRK_BUILD_DIR"
  local werror=OFF
  [[ "$ZRK_WERROR" == 1 ]] && werror=ON
  cmake -S "$ZRK_ROOT" -B "$ZRK_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$ZRK_BUILD_TYPE" \
        -DZRK_WERROR="$werror" "${ZRK_CMAKE_ARGS[@]}"
  zrk_log "building ${*:-all targets}"
  ninja -C "$ZRK_BUILD_DIR" -j "$ZRK_JOBS" "$@"
}
