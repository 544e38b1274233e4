#!/usr/bin/env bash
# Reads the resources back out of the built exe: the icon group Explorer shows, with every size,
# the version block carrying the project's version, and the licence.
#   exe_resources.sh EXE WINDRES VERSION
set -euo pipefail
exe=$1 windres=$2 version=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

rc=$("$windres" --input "$exe" --input-format coff --output-format rc) ||
  fail "windres cannot read the resources of $exe"

grep -q 'RT_GROUP_ICON' <<<"$rc" || fail "the exe has no icon"
grep -q 'Has 6 elements' <<<"$rc" || fail "the icon lacks sizes: $(grep 'elements' <<<"$rc")"

IFS=. read -r major minor patch <<<"$version"
grep -q "FILEVERSION $major, $minor, $patch, 0" <<<"$rc" || fail "FILEVERSION is not $version"
grep -q "PRODUCTVERSION $major, $minor, $patch, 0" <<<"$rc" || fail "PRODUCTVERSION is not $version"
for key in FileVersion ProductVersion; do
  grep -q "VALUE \"$key\", \"$version\"" <<<"$rc" || fail "$key is not \"$version\""
done
grep -q 'VALUE "ProductName", "Fallorix"' <<<"$rc" || fail "no ProductName"
# Explorer's Details tab shows the licence the exe is given under.
grep -qF 'VALUE "LegalCopyright", "Copyright (c) 2026 The Fallorix developers. MIT License."' <<<"$rc" ||
  fail "LegalCopyright does not name the MIT licence: $(grep LegalCopyright <<<"$rc")"
echo "$(basename "$exe") carries the icon, version $version and licence"
