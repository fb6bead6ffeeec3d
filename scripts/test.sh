#!/usr/bin/env bash
# Builds and runs every test three ways: the development configuration, the
# same suite again under AddressSanitizer and UndefinedBehaviorSanitizer (any
# report fails it), and the libFuzzer targets for a short while each from their
# seed corpus. The tests' environment (headless, no session bus, a private
# runtime folder, Tokyo time) is set by tests/CMakeLists.txt.
set -euo pipefail
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.."

scripts/deps.sh test

# A build folder made earlier with another generator is kept as it is.
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
jobs=$(nproc)

for preset in dev asan fuzz; do
  echo "== $preset"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" --output-on-failure -j "$jobs"
done
