#!/bin/sh
# The page's figures: navigation to the first prompt against a static page of
# the same size, key to screen and the page's size, in headless Chromium.
# Builds the page with scripts/web; playwright-core is the tests' (npm ci in
# tests/web). Prints a table in the form of bench/run's; bench/run adds it.
# Usage: bench/page_figure.sh [RUNS]   (default 51 loads of each page)
set -eu
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_missing chromium
scripts/web >/dev/null
[ -d tests/web/node_modules/playwright-core ] ||
    (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --no-update-notifier >/dev/null)
NODE_PATH=tests/web/node_modules node bench/page_figures.js build-web/nuldev.html "$@"
