#!/usr/bin/env bash
# Installs the Debian packages that building and running both programs need, and with `test`
# (the default) also what the tests and benchmarks need; with `ci` also the fuzz targets'
# compiler, so that nothing a CI run needs is installed halfway through it.
#
#   scripts/install-deps.sh run    build and run only
#   scripts/install-deps.sh test   build, run, tests and benchmarks
#   scripts/install-deps.sh ci     all of test, and clang for the fuzz targets
#
# Idempotent: asks apt only for what is missing, and refreshes the package lists once at most.
set -euo pipefail

scope=${1:-test}
case "$scope" in
  run|test|ci) ;;
  *) echo "install-deps: unknown scope '$scope' (choose run, test or ci)" >&2; exit 2 ;;
esac

packages=(
  # build (the tests and benchmarks are built with the programs)
  cmake ninja-build pkg-config g++ googletest libgtest-dev
  qt6-base-dev qt6-qpa-plugins libx11-dev libxcb1-dev  # Qt's D-Bus module comes with its base
  libfontconfig-dev  # the font configuration read ahead of the first window
  qt6-base-private-dev  # Qt's Wayland connection and surfaces, for a video's sink
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
  # build: the SVG icons, the sample files' encoders, the Debian package
  qt6-svg-dev gstreamer1.0-tools dpkg-dev file
  # run: decoders, sinks, the MIDI soundfont, the fonts the layouts are measured with
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
  gstreamer1.0-plugins-ugly gstreamer1.0-libav gstreamer1.0-x gstreamer1.0-alsa
  gstreamer1.0-pulseaudio timgm6mb-soundfont fonts-dejavu-core
  # run: Qt's own dialogs in the user's language
  qt6-translations-l10n
)
if [[ $scope == test || $scope == ci ]]; then
  packages+=(
    # tests and benchmarks: display, window manager, sound server, fixtures, peers, format
    xvfb xdotool x11-utils imagemagick pulseaudio pulseaudio-utils sox libsox-fmt-pulse
    ffmpeg gstreamer1.0-tools gstreamer1.0-plugins-base-apps openbox clang-format
    # the desktop entries', metainfo's and package's validators
    desktop-file-utils appstream lintian
    # a session bus of the media controls' tests' own (dbus-daemon), and gdbus as its client
    dbus-daemon libglib2.0-bin
    # the media controls as a desktop drives them: the command-line MPRIS client
    playerctl
    # a Wayland desktop: a compositor that runs without a screen, and Qt's platform for it
    weston qt6-wayland
    # the accessibility bus and a client of it, as a screen reader uses them
    at-spi2-core python3-pyatspi
  )
fi
if [[ $scope == ci ]]; then
  packages+=(
    # the fuzz targets' compiler and its libFuzzer (fuzz/run.sh installs it too, for a newcomer)
    clang
  )
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

source "$(dirname "$0")/as-root.sh"
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
as_root apt-get update -qq
as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
