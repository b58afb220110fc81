#!/usr/bin/env bash
# Installs every Debian package the build and the tests need. Idempotent and quiet when
# everything is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  libsqlite3-dev libpugixml-dev nlohmann-json3-dev
  libcurl4-openssl-dev libssl-dev openssl ca-certificates
  libbullet-dev libfreetype-dev fonts-dejavu-core fonts-noto-cjk
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  clang libclang-rt-14-dev
  libenet-dev
  libtinygltf-dev libpng-dev
  libsdl2-dev libepoxy-dev libstb-dev libsndfile1-dev
  xvfb xauth libgl1-mesa-dri
  iproute2
  miniupnpd-nftables miniupnpc nftables
  libsecret-1-dev dbus-daemon gnome-keyring
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
if ! $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null; then
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi
