#!/bin/sh
# Starts Kovra from its program folder, staying in the folder the user
# started it in, so that files given on the command line are found there.
here="$(dirname "$(readlink -f "$0")")"
exec "$here/../lib/kovra/kovra" "$@"
