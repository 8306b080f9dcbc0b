#!/usr/bin/env bash
# cmake --install into a temporary prefix puts every file in its place, and
# Kavelo started from there keeps the user's files in XDG_DATA_HOME (checked by
# the InstalledPrefix tests of the core test program, run on that prefix).
# Usage: installed_layout_test.sh BUILD_DIR CORE_TEST_PROGRAM
set -euo pipefail
build_dir=$1
core_tests=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build_dir" --prefix "$prefix" > "$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }

program=$prefix/lib/kavelo
for file in kavelo kavelo-run "DemoDB Deutsch.db3" "DemoDB English.db3" "Kavelo Settings.settings" \
            ConnectionFields/Beispiele.txt charts/chartTemplate.html charts/chart.min.js \
            "kavelo Documentation EN.pdf" "kavelo Documentation DE.pdf" installed.txt; do
  [[ -f "$program/$file" ]] || fail "missing lib/kavelo/$file"
done
for file in "kavelo Documentation EN.pdf" "kavelo Documentation DE.pdf"; do
  [[ "$(head -c 5 "$program/$file")" == "%PDF-" ]] || fail "$file is no PDF"
done
# The commands are links, so that the running program finds its folder through them.
for command in kavelo kavelo-run; do
  [[ -L "$prefix/bin/$command" ]] || fail "bin/$command is no link"
  [[ "$(readlink -f "$prefix/bin/$command")" == "$(readlink -f "$program/$command")" ]] || fail "bin/$command leads elsewhere"
done
desktop=$prefix/share/applications/kavelo.desktop
[[ -f "$prefix/share/icons/hicolor/scalable/apps/kavelo.svg" ]] || fail "missing the icon"
[[ -f "$desktop" ]] || fail "missing the desktop entry"
command -v desktop-file-validate > /dev/null || fail "desktop-file-validate is missing (scripts/setup installs it)"
desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
grep -qx 'Exec=kavelo' "$desktop" || fail "the desktop entry does not start kavelo"
# The installed settings are the delivered ones, whatever a session wrote in the build folder.
[[ "$(sqlite3 "$program/Kavelo Settings.settings" 'SELECT COUNT(*) FROM LastConnections')" == \
   "$(sqlite3 :memory: ".read '$(dirname "$0")/../../data/settings/schema.sql'" \
                       ".read '$(dirname "$0")/../../data/settings/demo_rows.sql'" 'SELECT COUNT(*) FROM LastConnections')" ]] \
  || fail "the installed settings are not the delivered ones"

KAVELO_INSTALLED_PREFIX=$prefix "$core_tests" --gtest_filter='InstalledPrefix.*' --gtest_brief=1
# The installed folder is as installed: nothing was written into it.
[[ -z "$(find "$program" -newer "$work/install.log" -print -quit)" ]] || fail "a run wrote into the program folder"
echo "installed layout in order"
