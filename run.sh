#!/usr/bin/env bash
# Installs what is missing, builds and starts ZELO. Options are passed on,
# e.g. ./run.sh --arbeitsordner ~/Verein
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
exec "${ZELO_BUILD_DIR:-build}/zelo" "$@"
