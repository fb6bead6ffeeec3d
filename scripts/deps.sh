#!/usr/bin/env bash
# Installs the Debian packages that building and running mekuri need; with
# "test" also what the tests need (the X server, the session and AT-SPI buses,
# the validators of the desktop files, clang with its libFuzzer runtime, and a
# German locale, whose decimal mark is a comma, for the number readings); with
# "package" what making the Debian package takes; with "bench" what
# bench/run.sh drives and counts the real program with. Nothing is touched
# when everything is already there.
set -euo pipefail
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.."

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools
  # Qt's CMake package for Gui insists on the OpenGL headers.
  libgl-dev
  # The windows draw their Japanese text in IPAPGothic.
  fonts-ipafont-gothic
  # The frame a window manager puts around a window and the size of a screen
  # are asked of the X server.
  libxcb1-dev libxcb-randr0-dev
)
case ${1:-} in
  # The X server for the window tests, a window manager, xrandr and a nested
  # X server for the test under a window manager, GNOME's and KDE's
  # compositors (mutter, KWin with its usual window decoration) with XWayland
  # for the same test on those desktops, the private session and AT-SPI buses
  # of the accessibility test, the validators of the desktop entry and the
  # AppStream file, clang with libFuzzer for the fuzzers, and locales for a
  # comma-decimal locale. Only names that Debian 12 and 13 both have: clang
  # and libclang-rt-dev are each release's default clang and its runtime.
  test) packages+=(xvfb xauth openbox x11-xserver-utils xserver-xephyr
    mutter kwin-wayland kwin-style-breeze xwayland
    dbus at-spi2-core desktop-file-utils appstream clang libclang-rt-dev locales) ;;
  # CPack finds the program's library packages with dpkg-shlibdeps, and needs
  # file to tell which installed files are programs.
  package) packages+=(dpkg-dev file) ;;
  # xdotool clicks and types into the real windows; valgrind counts instructions;
  # the time line is heard through a private session bus and the AT-SPI bus
  # started on it, with the system Python's AT-SPI bindings.
  bench) packages+=(xvfb xauth xdotool valgrind dbus at-spi2-core python3-pyatspi) ;;
esac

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

# The tests run in the Japanese locale, and a German one checks the readings
# of numbers under a comma decimal mark.
if [[ ${1:-} == test ]]; then
  for name in ja_JP de_DE; do
    if ! locale -a 2>/dev/null | grep -qx "$name\.utf8"; then
      echo "generating the locale $name.UTF-8"
      "${sudo[@]}" localedef -i "$name" -f UTF-8 "$name.UTF-8"
    fi
  done
fi
