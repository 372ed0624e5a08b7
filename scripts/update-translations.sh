#!/bin/bash
# Collects the user texts of the sources into the Russian catalogue.
# Existing translations are kept; new texts arrive unfinished.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=$(command -v lupdate || echo /usr/lib/qt5/bin/lupdate)
"$lupdate" -no-obsolete -locations none src -ts resources/translations/ru_RU.ts
