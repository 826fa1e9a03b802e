#!/usr/bin/env bash
# Records a level's play-through by keys alone as a replay scenario:
#   tools/record_level.sh NAME
# plays tools/level_runs/NAME.keys (hand-written key presses and waits) headless with --record and
# the options of tests/scenarios/NAME.args, and writes tests/scenarios/NAME.script: the recorded
# replay followed by the queries of tools/level_runs/win_checks.script, which the scenario's
# .expect checks (the win window is up, the clock stopped, the progress stored). Re-run it
# whenever the level changes; a run that no longer reaches the door fails its scenario.
set -euo pipefail
cd "$(dirname "$0")/.."
name="${1:?usage: tools/record_level.sh NAME}"
keys="tools/level_runs/$name.keys"
args_file="tests/scenarios/$name.args"
player="${BUILD_DIR:-build}/platformer"
[ -f "$keys" ] || { echo "no key script $keys" >&2; exit 2; }
[ -x "$player" ] || { echo "build the game first ($player)" >&2; exit 2; }
args=()
[ -f "$args_file" ] && read -r -a args < "$args_file"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
"$player" --headless --prefs "$tmp/prefs.sqlite" --script "$keys" --record "$tmp/replay.script" "${args[@]}" >/dev/null
{
    echo "# $name: a replay recorded by tools/record_level.sh from $keys; re-record, do not edit."
    grep -v '^quit$' "$tmp/replay.script"
    cat tools/level_runs/win_checks.script
} > "tests/scenarios/$name.script"
echo "wrote tests/scenarios/$name.script"
