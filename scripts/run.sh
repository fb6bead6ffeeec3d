#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and starts mekuri.
set -euo pipefail
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.."

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  hint=""
  command -v xvfb-run >/dev/null || hint=" (after: apt-get install xvfb xauth)"
  echo "mekuri: no display (DISPLAY and WAYLAND_DISPLAY are empty); use: xvfb-run -a scripts/run.sh$hint" >&2
  exit 1
fi

scripts/deps.sh

export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target mekuri
exec build/release/mekuri
