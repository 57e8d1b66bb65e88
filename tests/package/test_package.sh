#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a configured and built tree, unpacks it into
# a temporary root with dpkg -x and checks it as Debian and a desktop would:
# layout, control fields, launcher, desktop entry, speaker file type, AppStream
# metadata, manual page, changelog and copyright; then runs lintian,
# desktop-file-validate, appstreamcli and groff on it where they are installed
# (scripts/deps --checks installs them).
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

app_id=fi.kovra.Kovra
mime_type=application/x-kovra-speaker
project_type=application/x-kovra-project
# lintian warnings kept on purpose, one tag a line (none at present).
allowed_warnings=()

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb="$(ls "$work"/out/*.deb)"
root="$work/root"
dpkg -x "$deb" "$root"
field() { dpkg-deb --field "$deb" "$1"; }
version="$(field Version)"
dpkg-deb --field "$deb" Package Version Depends

passed=0
failed=0
skipped=0
problems=""
group_skipped=0
problem() { problems+="    $*"$'\n'; }
# Runs one group of checks (a shell function); it reports each fault with
# `problem` and the group fails when any was reported. A group that is only
# a tool's verdict sets group_skipped when the tool is missing.
check() {
    local name="$1"
    problems=""
    group_skipped=0
    "$2"
    if [ -z "$problems" ] && [ "$group_skipped" = 1 ]; then
        skipped=$((skipped + 1))
    elif [ -z "$problems" ]; then
        passed=$((passed + 1)); echo "PASS $name"
    else
        failed=$((failed + 1)); echo "FAIL $name"; printf '%s' "$problems"
    fi
}
have() { command -v "$1" >/dev/null 2>&1; }
skip() { echo "SKIP $1 ($2 not installed)"; }
need() { [ -e "$root/$1" ] || problem "missing: /$1"; }

desktop="usr/share/applications/$app_id.desktop"
metainfo="usr/share/metainfo/$app_id.metainfo.xml"
mimexml=usr/share/mime/packages/kovra.xml
manpage=usr/share/man/man1/kovra.1.gz

layout() {
    local f n gif
    for f in usr/bin/kovra usr/lib/kovra/kovra "$desktop" "$metainfo" "$mimexml" "$manpage" \
             usr/share/doc/kovra/changelog.gz usr/share/doc/kovra/copyright; do
        need "$f"
    done
    for n in 16 32 48 64 128 256; do need "usr/share/icons/hicolor/${n}x${n}/apps/kovra.png"; done
    [ -x "$root/usr/bin/kovra" ] || problem "launcher not executable"
    [ -x "$root/usr/lib/kovra/kovra" ] || problem "program not executable"
    for gif in pas6dbali sarjaresonanssi inpedanssitasaus pas6dbali@2x sarjaresonanssi@2x inpedanssitasaus@2x; do
        head -c 6 "$root/usr/lib/kovra/$gif.gif" 2>/dev/null | grep -q '^GIF8[79]a$' ||
            problem "$gif.gif is not a GIF"
    done
    # Nothing of the old layout or of the build tree slips in.
    [ ! -e "$root/usr/share/applications/kovra.desktop" ] || problem "old desktop file name still shipped"
    if find "$root" -name '*.1' -o -name changelog -o -name 'CMake*' | grep -q .; then
        problem "uncompressed page or build file: $(find "$root" -name '*.1' -o -name changelog -o -name 'CMake*')"
    fi
    [ -z "$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E 'postinst|postrm|preinst|prerm')" ] ||
        problem "maintainer scripts present (the file triggers do their work)"
}

control() {
    local depends lib desc
    depends="$(field Depends)"
    # Libraries as dpkg-shlibdeps finds them in the program, with versions.
    for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6; do
        grep -Eq "(^|, )${lib//+/\\+} \(>= [^)]+\)" <<<"$depends" || problem "Depends lacks $lib (>= ...): $depends"
    done
    for lib in qt6-qpa-plugins fonts-liberation2; do
        grep -Eq "(^|, )$lib(,|$| )" <<<"$depends" || problem "Depends lacks $lib: $depends"
    done
    grep -Eq '^[^<>@]*[A-Za-z][^<>@]* <[^<>@ ]+@[^<>@ ]+\.[a-z]+>$' <<<"$(field Maintainer)" ||
        problem "Maintainer is not 'Name <address>': $(field Maintainer)"
    desc="$(field Description)"
    [ "$(wc -l <<<"$desc")" -ge 4 ] || problem "extended description missing"
    awk 'length($0) > 80 { bad = 1; print "    line " NR " is " length($0) " characters" } END { exit bad }' \
        <<<"$desc" >/dev/null || problem "description line longer than 80 characters"
    # The project has no web site: no Homepage rather than a made-up one.
    [ -z "$(field Homepage)" ] || problem "Homepage names a site the project does not have: $(field Homepage)"
    ! grep -q 'example\.com' <<<"$(field Maintainer)" || problem "Maintainer is a placeholder: $(field Maintainer)"
}

# The launcher runs the program where the user is and passes every argument
# unchanged: put it beside a stand-in program that reports both.
launcher() {
    local fake="$work/fake" here="$work/user folder" out
    mkdir -p "$fake/bin" "$fake/lib/kovra" "$here"
    cp "$root/usr/bin/kovra" "$fake/bin/kovra"
    printf '#!/bin/sh\npwd\nfor a in "$@"; do echo "[$a]"; done\n' >"$fake/lib/kovra/kovra"
    chmod +x "$fake/lib/kovra/kovra"
    ln -s "$fake/bin/kovra" "$work/linked-kovra"
    out="$(cd "$here" && "$fake/bin/kovra" 'my file.spf' --x '')"
    [ "$out" = "$here"$'\n[my file.spf]\n[--x]\n[]' ] || problem "direct start gave: $out"
    out="$(cd "$here" && "$work/linked-kovra" a.spf)"
    [ "$out" = "$here"$'\n[a.spf]' ] || problem "start through a symbolic link gave: $out"
}

desktop_entry() {
    local d="$root/$desktop"
    grep -qx 'Exec=kovra %f' "$d" || problem "Exec is not 'kovra %f'"
    grep -qx "MimeType=$mime_type;$project_type;" "$d" || problem "MimeType is not $mime_type;$project_type"
    grep -qx 'Icon=kovra' "$d" || problem "Icon is not kovra"
    grep -qx 'Type=Application' "$d" || problem "not an application"
    if have desktop-file-validate; then
        desktop-file-validate "$d" >"$work/dfv.log" 2>&1 || problem "desktop-file-validate: $(cat "$work/dfv.log")"
        [ ! -s "$work/dfv.log" ] || problem "desktop-file-validate: $(cat "$work/dfv.log")"
    else
        skip desktop-file-validate desktop-file-utils
    fi
}

# The types as the desktop sees them once the databases are rebuilt: *.spf
# is the speaker type, *.kovra the project type, and Kovra's desktop entry
# opens both.
speaker_type() {
    local x="$root/$mimexml" data="$work/data"
    grep -q "<mime-type type=\"$mime_type\">" "$x" || problem "kovra.xml does not define $mime_type"
    grep -q '<glob pattern="\*\.spf"/>' "$x" || problem "kovra.xml has no *.spf glob"
    grep -q "<mime-type type=\"$project_type\">" "$x" || problem "kovra.xml does not define $project_type"
    grep -q '<glob pattern="\*\.kovra"/>' "$x" || problem "kovra.xml has no *.kovra glob"
    grep -q '<comment>' "$x" || problem "no English comment"
    grep -q '<comment xml:lang="fi">' "$x" || problem "no Finnish comment"
    if have update-mime-database; then
        mkdir -p "$data/mime/packages"
        cp "$x" "$data/mime/packages/"
        update-mime-database "$data/mime" >"$work/umd.log" 2>&1 || problem "update-mime-database: $(cat "$work/umd.log")"
        grep -qx "50:$mime_type:\*\.spf" "$data/mime/globs2" 2>/dev/null ||
            problem "globs2 does not map *.spf: $(cat "$data/mime/globs2" 2>/dev/null)"
        grep -qx "50:$project_type:\*\.kovra" "$data/mime/globs2" 2>/dev/null ||
            problem "globs2 does not map *.kovra: $(cat "$data/mime/globs2" 2>/dev/null)"
    else
        skip update-mime-database shared-mime-info
    fi
    if have update-desktop-database; then
        mkdir -p "$data/applications"
        cp "$root/$desktop" "$data/applications/"
        update-desktop-database "$data/applications"
        for type in "$mime_type" "$project_type"; do
            grep -qx "$type=$app_id.desktop;" "$data/applications/mimeinfo.cache" ||
                problem "mimeinfo.cache: $(cat "$data/applications/mimeinfo.cache")"
        done
    else
        skip update-desktop-database desktop-file-utils
    fi
}

appstream() {
    local m="$root/$metainfo"
    grep -q "<id>$app_id</id>" "$m" || problem "id is not $app_id"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$m" || problem "launchable is not the desktop entry"
    grep -q '<binary>kovra</binary>' "$m" || problem "provides no binary"
    grep -q "<mediatype>$mime_type</mediatype>" "$m" || problem "provides no $mime_type"
    grep -q "<release version=\"$version\"" "$m" || problem "no release $version"
    grep -q '<content_rating' "$m" || problem "no content rating"
    grep -q '<summary xml:lang="fi">' "$m" || problem "no Finnish summary"
    grep -q '<categories>' "$m" || problem "no categories"
    if have appstreamcli; then
        appstreamcli validate --no-net "$m" >"$work/asv.log" 2>&1 || problem "appstreamcli: $(cat "$work/asv.log")"
        ! grep -Eq '^[EW]:' "$work/asv.log" || problem "appstreamcli: $(cat "$work/asv.log")"
    else
        skip appstreamcli appstream
    fi
}

manual() {
    local page="$work/kovra.1" section
    gzip -t "$root/$manpage" || { problem "kovra.1.gz is not gzip"; return; }
    gzip -dc "$root/$manpage" >"$page"
    for section in NIMI YLEISKATSAUS KUVAUS PROJEKTIT VALITSIMET PALUUARVO TIEDOSTOT KAIUTINTIEDOSTO ESIMERKIT HUOMAUTUKSET; do
        grep -qx "\.SH $section" "$page" || problem "no section $section"
    done
    grep -q "^\.TH KOVRA 1 .*\"Kovra $version\"" "$page" || problem "title does not name version $version"
    for word in '\\-\\-help' '\\-\\-version' 'TIEDOSTO' 'CR LF' 'Q = 0,5' 'R1=R2 = 5629,0' '0,1084' '28,1167' 'tilavuus(Vr)' 'Vas, ' 'Le, ' 'x\\-kovra\\-speaker' 'x\\-kovra\\-project' 'kovra\\-project'; do
        grep -q -- "$word" "$page" || problem "page does not mention $word"
    done
    if LC_ALL=C grep -q '[^ -~]' "$page"; then problem "page holds characters other than ASCII"; fi
    if have groff; then
        groff -ww -man -z "$page" >"$work/groff.log" 2>&1 || problem "groff failed: $(cat "$work/groff.log")"
        [ ! -s "$work/groff.log" ] || problem "groff: $(cat "$work/groff.log")"
    else
        skip groff groff-base
    fi
}

documents() {
    local c="$root/usr/share/doc/kovra/copyright"
    gzip -dc "$root/usr/share/doc/kovra/changelog.gz" | head -1 | grep -q "^kovra ($version) " ||
        problem "changelog does not start with version $version"
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$c" ||
        problem "copyright is not machine-readable"
    grep -qx 'Files: \*' "$c" || problem "copyright has no Files: * paragraph"
    grep -q '^Copyright: .*Kovra developers' "$c" || problem "copyright holder missing"
    # The program under the GPL, version 3 or later, its text referred to
    # where Debian keeps it; the Qt translation built into it under its own.
    awk '/^Files: \*$/ {f = 1} f && /^$/ {exit} f' "$c" | grep -qx 'License: GPL-3+' ||
        problem "the Files: * paragraph does not name GPL-3+"
    grep -qx 'License: GPL-3+' "$c" && grep -q '/usr/share/common-licenses/GPL-3' "$c" ||
        problem "no GPL-3+ licence paragraph referring to /usr/share/common-licenses/GPL-3"
    grep -qx 'License: GPL-3 with Qt-1.0 exception' "$c" ||
        problem "the licence of Qt's Finnish translation is missing"
    # Every licence named has its paragraph.
    local name
    while read -r name; do
        grep -qx "License: $name" "$c" && [ "$(grep -cx "License: $name" "$c")" -ge 2 ] ||
            problem "licence $name has no paragraph of its own"
    done < <(sed -n 's/^License: //p' "$c" | sort -u)
    grep -q '<project_license>GPL-3.0-or-later</project_license>' \
        "$root/$metainfo" ||
        problem "AppStream project_license is not GPL-3.0-or-later"
}

lintian_run() {
    local tag
    if ! have lintian; then skip lintian lintian; group_skipped=1; return; fi
    lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
    grep -E '^[EW]: ' "$work/lintian.log" | sed 's/^/    /' || true
    if grep -q '^E: ' "$work/lintian.log"; then problem "lintian errors"; fi
    while read -r tag; do
        [ -n "$tag" ] || continue
        local ok=0 keep
        for keep in "${allowed_warnings[@]+"${allowed_warnings[@]}"}"; do [ "$tag" = "$keep" ] && ok=1; done
        [ "$ok" = 1 ] || problem "lintian warning not accepted: $tag"
    done < <(sed -n 's/^W: [^ ]* \([^ ]*\).*/\1/p' "$work/lintian.log" | sort -u)
}

check "layout" layout
check "control fields" control
check "launcher keeps the folder and the arguments" launcher
check "desktop entry" desktop_entry
check "speaker file type" speaker_type
check "AppStream metadata" appstream
check "manual page" manual
check "changelog and copyright" documents
check "lintian" lintian_run

echo "$passed passed, $failed failed, $skipped skipped"
[ "$failed" = 0 ]
