#!/usr/bin/env bash
# Builds the release configuration and packs it as a Debian package; the last
# line printed is the path of the .deb. Install it with: apt-get install ./<path>
set -euo pipefail
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.."

scripts/deps.sh package

export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
# The package holds only the program: the release preset builds no tests.
# The maintainer is worked out afresh (see dist/install.cmake).
cmake --preset release -UMEKURI_MAINTAINER >&2
cmake --build --preset release -j "$(nproc)" >&2
if [[ -z ${DEBEMAIL:-} ]]; then
  echo "package.sh: the package names the local account as its maintainer; set DEBFULLNAME" \
    "and DEBEMAIL to name yourself (lintian rejects an address without a real mail domain)" >&2
fi
cd build/release
rm -f ./*.deb
cpack -G DEB >&2
ls "$PWD"/*.deb
