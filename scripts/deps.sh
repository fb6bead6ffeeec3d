#!/usr/bin/env bash
# Installs the Debian packages that building and running mekuri need, with
# "test" also what the tests and the benchmark use, and with "package" what
# making the Debian package takes. Nothing is touched when everything is
# already there.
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
case ${1:-} in
  # The X server for the window tests, the private session and AT-SPI buses
  # of the accessibility test, and the validators of the desktop entry and
  # the AppStream file.
  test) packages+=(xvfb xauth dbus at-spi2-core desktop-file-utils appstream) ;;
  # CPack finds the program's library packages with dpkg-shlibdeps, and needs
  # file to tell which installed files are programs.
  package) packages+=(dpkg-dev file) ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
"${sudo[@]}" apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -q --no-install-recommends "${missing[@]}"
