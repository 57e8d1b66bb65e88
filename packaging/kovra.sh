#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts Kovra from its program folder, staying in the folder the user
# started it in, so that files given on the command line are found there.
prefix="$(dirname "$(dirname "$(readlink -f "$0")")")"
exec "$prefix/lib/kovra/kovra" "$@"
