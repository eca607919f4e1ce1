#!/usr/bin/env bash
# Installs what the build and its tests need (Debian 12 packages) when it is
# missing, then configures and builds into build/. Used by run.sh and test.sh.
# The tests read the reports' PDFs with pdftotext (poppler-utils).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake qtbase5-dev libqt5serialport5-dev libqt5sql5-sqlite
          libqwt-qt5-dev qttools5-dev-tools fonts-liberation fonts-wqy-microhei qttranslations5-l10n
          poppler-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > build.log 2>&1 || { cat build.log; exit 1; }
cmake --build build -j"$(nproc)" >> build.log 2>&1 || { tail -n 60 build.log; exit 1; }
