#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Skips the network when everything is already there.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  clang libclang-rt-14-dev
  libsdl2-dev libsdl2-mixer-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libsqlite3-dev libpugixml-dev libpng-dev libdeflate-dev libturbojpeg0-dev libmpg123-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless
  xvfb xauth
)
"$(dirname "$0")/install-packages.sh" "${packages[@]}"
