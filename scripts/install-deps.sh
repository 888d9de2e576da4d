#!/usr/bin/env bash
# Installs the Debian packages the build needs; a quick no-op when they are all there.
set -euo pipefail
pkgs=(g++ cmake ninja-build ccache pkg-config libgtest-dev libgmock-dev libbenchmark-dev
      nlohmann-json3-dev libbullet-dev libcurl4-openssl-dev libcpp-httplib-dev libssl-dev
      # audio clips (engine/audio)
      libsndfile1-dev
      # text metrics (engine/ui) and the font its tests measure
      libfreetype-dev fonts-dejavu-core
      # the desktop front end (engine/render, engine/desktop): the window, input and sound device,
      # OpenGL through libepoxy, PNG files; Mesa and Xvfb so tests and CI draw real frames headless
      libsdl2-dev libepoxy-dev libpng-dev libgl1-mesa-dri xvfb xauth
      # the clang, ThreadSanitizer and fuzz builds (libFuzzer and the sanitizer runtimes, lld)
      clang-14 libclang-rt-14-dev lld-14
      # ld.lld on the path, which g++ links with (-fuse-ld=lld)
      lld
      # GNU time: CI's cost of each stage (scripts/stage.sh)
      time)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
