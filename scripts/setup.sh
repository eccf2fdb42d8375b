#!/usr/bin/env bash
# Shared by run.sh and test.sh: install what is missing (Debian, as root or with
# sudo) and build into the given directory.
set -euo pipefail

# What building and running the programs needs; test.sh adds what only the tests,
# the benchmarks and the package checks need.
linework_packages=(cmake g++ make pkg-config libsdl2-dev libx11-dev libpng-dev librsvg2-dev libcairo2-dev
  hershey-fonts-data console-setup-linux)

# linework_install_missing [more packages...]
linework_install_missing() {
  local wanted=("${linework_packages[@]}" "$@") installed missing=()
  # One query for all of them: run.sh asks at every start.
  installed=" $(dpkg-query -W -f='${Package}:${db:Status-Status} ' "${wanted[@]}" 2>/dev/null || true) "
  for pkg in "${wanted[@]}"; do
    [[ "$installed" == *" $pkg:installed "* ]] || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null; then sudo="sudo"; else
      echo "Please install as root: apt-get install ${missing[*]}" >&2
      return 1
    fi
  fi
  # Another install may be running (two builds at once): wait for its lock.
  $sudo apt-get -o DPkg::Lock::Timeout=900 update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
}

# linework_build BUILD_DIR [cmake options...]
linework_build() {
  local dir=$1
  shift
  cmake -S "$LINEWORK_ROOT" -B "$dir" "$@"
  cmake --build "$dir" -j"$(nproc)"
}
