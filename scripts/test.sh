#!/usr/bin/env bash
# Builds the development configuration and runs every test headless, with no
# session bus and a runtime folder of its own that is removed afterwards.
set -euo pipefail
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.."

scripts/deps.sh test

export QT_QPA_PLATFORM=offscreen
export DBUS_SESSION_BUS_ADDRESS=disabled:
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

# A build folder made earlier with another generator is kept as it is.
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
cmake --preset dev
cmake --build --preset dev -j "$(nproc)"
status=0
ctest --preset dev --output-on-failure -j "$(nproc)" || status=$?
exit "$status"
