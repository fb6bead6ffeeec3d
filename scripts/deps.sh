#!/usr/bin/env bash
# Installs the Debian packages that building and running mekuri need, and with
# "test" also what the tests need: the X server, clang with its libFuzzer
# runtime for the fuzzers, and a German locale (its decimal mark is a comma)
# under which the number readings are tested. Nothing is touched when
# everything is already there.
set -euo pipefail
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.."

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools
  # Qt's CMake package for Gui insists on the OpenGL headers.
  libgl-dev
  # The windows draw their Japanese text in IPAPGothic.
  fonts-ipafont-gothic
)
if [[ ${1:-} == test ]]; then
  # The accessibility test runs on a private session bus with the AT-SPI bus.
  packages+=(xvfb xauth dbus at-spi2-core clang libclang-rt-14-dev locales)
fi

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$p")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [[ ${1:-} == test ]] && ! locale -a 2>/dev/null | grep -qx 'de_DE\.utf8'; then
  echo "generating the locale de_DE.UTF-8"
  "${sudo[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
