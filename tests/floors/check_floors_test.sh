#!/usr/bin/env bash
# The floors check on copies of this tree, each with one change planted: a wrong-way include, a
# folder without a floor, a table that would let two floors include each other. Each must fail
# and name what is wrong; the copy with a legal new include must pass.
set -uo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$src/docs" "$src/engine" "$src/platform" "$src/game" "$src/app" "$work/"
mkdir -p "$work/scripts" && cp "$src/scripts/check_floors" "$work/scripts/"
failures=0

# expect pass|fail NAME TEXT CHANGE: runs CHANGE on a fresh copy, then the check; a failure must
# print TEXT.
expect() {
  local want=$1 name=$2 text=$3 change=$4 tree="$work/case" out rc
  rm -rf "$tree" && mkdir "$tree"
  cp -r "$work/docs" "$work/engine" "$work/platform" "$work/game" "$work/app" "$work/scripts" "$tree/"
  (cd "$tree" && eval "$change")
  out=$("$tree/scripts/check_floors" "$tree" 2>&1); rc=$?
  if [ "$want" = pass ] && [ $rc -ne 0 ]; then
    echo "FAIL $name: the check failed:"; echo "$out"; failures=$((failures + 1))
  elif [ "$want" = fail ] && { [ $rc -eq 0 ] || ! grep -qF -- "$text" <<<"$out"; }; then
    echo "FAIL $name: expected a failure saying '$text', got (exit $rc):"; echo "$out"; failures=$((failures + 1))
  fi
}

expect pass "the tree as it is" "" ":"
expect pass "an include that goes down" "" \
  "echo '#include \"game/core/garn.h\"' >> game/fx/bg_star.cpp"
expect fail "the hub including a tower" \
  "game/core/garn.h:$(($(wc -l < "$src/game/core/garn.h") + 1)): core may not include game/build/unit_tower.h" \
  "echo '#include \"game/build/unit_tower.h\"' >> game/core/garn.h"
expect fail "a floor reaching sideways to one it does not list" "fx may not include game/perks/perk_manager.h" \
  "echo '#include \"game/perks/perk_manager.h\"' >> game/fx/bg_star.cpp"
expect fail "the engine including the game" "engine may not include game/core/garn.h" \
  "echo '#include \"game/core/garn.h\"' >> engine/core/log.h"
expect fail "the game including the app" "may not include app/runner/run_hooks.h" \
  "echo '#include \"app/runner/run_hooks.h\"' >> game/waves/spawn_manager.cpp"
expect fail "a folder with no floor" "game/radar/ has no floor" \
  "mkdir game/radar && echo '#include \"game/core/garn.h\"' > game/radar/radar.cpp"
expect fail "a table that lets the hub use a floor above it" "floor core may use build, which is not on an earlier row" \
  "sed -i 's/^| core | \`game\/core\/\` | engine, platform |/| core | \`game\/core\/\` | engine, platform, build |/' docs/architecture.md"

if [ $failures -ne 0 ]; then echo "$failures case(s) failed"; exit 1; fi
echo "check_floors: every planted fault caught"
