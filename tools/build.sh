#!/usr/bin/env bash
# Installs the packages that are missing, then builds. Usage: build.sh PRESET [TARGET...]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

install_missing_packages() {
  local missing
  mapfile -t missing < <(comm -23 <(grep -E '^[a-z]' packages.txt | sort) \
    <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u))
  ((${#missing[@]})) || return 0

  echo "Installing: ${missing[*]}"
  local apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
  ((EUID == 0)) || apt=(sudo "${apt[@]}")
  "${apt[@]}" update
  if ! "${apt[@]}" install --yes --no-remove --no-install-recommends "${missing[@]}"; then
    echo "The packages could not be installed. If one conflicts with a package you have, nothing was removed." >&2
    exit 1
  fi
}

preset=$1
shift
folder=build
[[ $preset == default ]] || folder=build/$preset

install_missing_packages
[[ -f $folder/build.ninja ]] || cmake --preset "$preset" --log-level=WARNING
cmake --build "$folder" --target "${@:-all}"
