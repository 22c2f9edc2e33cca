#!/usr/bin/env bash
# The layer check on small trees of its own: a tree that keeps to its layers passes, and each kind
# of break (an include of a higher layer or of another folder of the same layer, a folder in no
# layer, a source file past 600 lines) fails naming the file and the line.
#   check-layers-test.sh <path of scripts/check-layers>
set -euo pipefail
check="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# make_tree <folder>: state at the bottom, then device and look on one layer, then pages.
make_tree() {
    local tree="$work/$1"
    mkdir -p "$tree/src/state" "$tree/src/device" "$tree/src/look" "$tree/src/pages"
    printf '# bottom first\nstate\ndevice look  # one layer\npages\n' > "$tree/layers.txt"
    printf '#pragma once\n' > "$tree/src/state/Image.h"
    printf '#pragma once\n#include "state/Image.h"\n#include <vector>\n' > "$tree/src/device/Parser.h"
    printf '#pragma once\n' > "$tree/src/look/Look.h"
    printf '#include "device/Parser.h"\n#include "look/Look.h"\n#include "pages/Page.h"\n#include "Generated.h"\n' \
        > "$tree/src/pages/Page.cpp"
    printf '#pragma once\n' > "$tree/src/pages/Page.h"
}

# expect <name> <exit status> <text the output holds, or empty> -- runs the check on $work/<name>.
expect() {
    local name="$1" status="$2" text="$3" output actual=0
    output="$("$check" "$work/$name/layers.txt" "$work/$name/src" 2>&1)" || actual=$?
    if [ "$actual" -ne "$status" ] || { [ -n "$text" ] && [[ "$output" != *"$text"* ]]; }; then
        echo "FAIL $name: exit status $actual (expected $status), output:"
        echo "$output"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

make_tree clean
expect clean 0 ""

make_tree up
printf '#pragma once\n#include "pages/Page.h"\n' > "$work/up/src/device/Parser.h"
expect up 1 "src/device/Parser.h:2: includes pages, a layer above device"

make_tree same-layer
printf '#pragma once\n\n#include "look/Look.h"\n' > "$work/same-layer/src/device/Parser.h"
expect same-layer 1 "src/device/Parser.h:3: includes look, of device's own layer"

make_tree no-layer
mkdir -p "$work/no-layer/src/extra"
printf '#pragma once\n' > "$work/no-layer/src/extra/Extra.h"
expect no-layer 1 "src/extra/Extra.h:1: extra is in no layer"

make_tree long
for i in $(seq 601); do echo "// line $i"; done > "$work/long/src/state/Long.cpp"
expect long 1 "src/state/Long.cpp:601: 601 lines"

make_tree at-limit
for i in $(seq 600); do echo "// line $i"; done > "$work/at-limit/src/state/Long.cpp"
expect at-limit 0 ""

[ "$failures" -eq 0 ]
