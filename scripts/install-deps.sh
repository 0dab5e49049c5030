#!/usr/bin/env bash
# Installs the Debian packages JPEG Korimo builds, runs and tests with, only those missing.
set -euo pipefail

PACKAGES=(
  g++ cmake make pkg-config python3
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-multimedia-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad timgm6mb-soundfont
  libjpeg62-turbo-dev libjpeg-turbo-progs
  libarchive-dev libpng-dev
  unzip libarchive-tools
  fonts-ipafont-gothic qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  librsvg2-bin desktop-file-utils appstream groff-base dpkg-dev file
)
# The benchmarks make their photos from the desktop's photographs, compare thumbnails
# with vipsthumbnail and archive extraction with bsdtar.
if [ "${KORIMO_BENCH_DEPS:-0}" = 1 ]; then
  PACKAGES+=(libvips-tools mate-backgrounds libarchive-tools)
fi
# The fuzzers are built with clang's libFuzzer and sanitizers.
if [ "${KORIMO_FUZZ_DEPS:-0}" = 1 ]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=
if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
