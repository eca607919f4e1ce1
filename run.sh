#!/usr/bin/env bash
# Installs what is missing, builds, and starts multiprobe. Options go to the program
# (for example: ./run.sh --demo).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
exec build/app/multiprobe "$@"
