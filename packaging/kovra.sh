#!/bin/sh
# Starts Kovra in the folder that holds the program and its picture files.
here="$(dirname "$(readlink -f "$0")")"
cd "$here/../lib/kovra" || exit 1
exec ./kovra "$@"
