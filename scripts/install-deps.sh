#!/bin/bash
# Installs the Debian packages that building, testing and benchmarking Terev
# need. Idempotent: packages already present are left alone.
set -euo pipefail

packages=(
  build-essential cmake
  qtbase5-dev qttools5-dev qttools5-dev-tools qttranslations5-l10n
  libqwt-qt5-dev
  python3-pyftpdlib xvfb xauth libx11-dev fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
