#!/usr/bin/env bash
# Keeps the translations (translations/*.ts, Qt Linguist) in step with the code.
#   scripts/translations.sh          takes new texts in (unfinished, for a translator) and drops
#                                    the texts the code no longer has
#   scripts/translations.sh --check  fails when a file is not what an update would make of it or
#                                    holds an unfinished text (what CI runs)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
lupdate=/usr/lib/qt6/bin/lupdate
# The core's and pxctl's own spellings of Qt's (common/Text.h).
aliases="translate+=Tr,translate+=TrN,QT_TRANSLATE_NOOP+=PX_TEXT,QT_TRANSLATE_N_NOOP+=PX_TEXT_N"

# Each file and the source folders it covers.
declare -A parts=(
    [core]="src/common src/storage src/registry src/hostlink src/settings src/transfer
            src/paperwork src/session src/sim src/classic"
    [cli]="src/cli"
    [gui]="src/gui src/app"
)

check=false
[[ "${1:-}" == "--check" ]] && check=true
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
for part in core cli gui; do
    ts=translations/${part}_en.ts
    target=$ts
    if $check; then
        target=$scratch/${part}_en.ts
        cp "$ts" "$target"
    fi
    # shellcheck disable=SC2086 # the folders are words
    # With the source folder to include from, lupdate sees the namespace a class is declared in,
    # so a tr() text's context is the class's full name, as Qt looks it up ("px::MainWindow").
    # lupdate's notes on classes it cannot see declared (a namespace's members defined outside
    # it) say nothing about the texts.
    if ! "$lupdate" -silent -no-obsolete -locations none -source-language zh_CN \
        -target-language en -tr-function-alias "$aliases" -extensions cpp,h -I src ${parts[$part]} \
        -ts "$target" 2>"$scratch/log"; then
        cat "$scratch/log" >&2
        exit 1
    fi
    grep -v 'Ignoring definition of undeclared qualified class' "$scratch/log" >&2 || true
    if $check; then
        if ! diff -u "$ts" "$target" >"$scratch/diff"; then
            echo "translations: $ts is not up to date (run scripts/translations.sh):" >&2
            head -n 40 "$scratch/diff" >&2
            failed=1
        fi
        unfinished=$(grep -c 'type="unfinished"' "$target" || true)
        if ((unfinished > 0)); then
            echo "translations: $ts has $unfinished unfinished texts" >&2
            grep -B2 'type="unfinished"' "$target" | grep '<source>' | head -n 20 >&2
            failed=1
        fi
    fi
done
if ((failed)); then
    exit 1
fi
$check && echo "translations: every text translated, every file up to date"
exit 0
