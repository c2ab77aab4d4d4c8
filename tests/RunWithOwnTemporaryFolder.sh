#!/bin/sh
# Runs a test program with a temporary folder of its own, empty when it starts, and fails it when
# it left anything there: every test removes what it made, also when it fails. The folder goes
# in any case.
folder=$(mktemp -d "${TMPDIR:-/tmp}/zorvik-run-XXXXXX") || exit 1
TMPDIR=$folder "$@"
status=$?
left=$(find "$folder" -mindepth 1 -maxdepth 3 | head -n 20)
rm -rf "$folder"
if [ -n "$left" ]; then
    echo "The test program left these in its temporary folder:" >&2
    echo "$left" >&2
    [ "$status" -ne 0 ] || status=1
fi
exit "$status"
