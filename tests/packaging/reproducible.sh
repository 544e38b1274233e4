#!/usr/bin/env bash
# Builds the game twice from copies of the source in different folders, with a different time
# zone, umask and locale, and checks that both builds give the same bytes: the .deb for the
# `release` preset, the exe for `win32-release`. Both use the release date of the package's
# changelog as SOURCE_DATE_EPOCH, as packaging/release does.
#   reproducible.sh SOURCE_DIR PRESET
set -euo pipefail
src=$1 preset=$2
work=$(mktemp -d -t fallorix-reproducible.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$src/packaging/debian/changelog" -S Timestamp)
export SOURCE_DATE_EPOCH

# One build in its own copy of the source; prints the path of what it built.
build() {
  local copy=$1
  mkdir -p "$copy"
  tar -C "$src" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$copy" -xf -
  (
    cd "$copy"
    cmake --preset "$preset" >build.log 2>&1 && cmake --build --preset "$preset" -j4 >>build.log 2>&1
  ) || { tail -n 30 "$copy/build.log" >&2; return 1; }
  if [[ $preset == release ]]; then
    # CPack gives the package's own members (debian-binary, control) the umask's permissions;
    # packaging/release makes the package under umask 022, and so does this.
    (umask 022; cpack --config "$copy/build-release/CPackConfig.cmake" -B "$copy/out") >>"$copy/build.log" 2>&1 ||
      { tail -n 30 "$copy/build.log" >&2; return 1; }
    find "$copy/out" -maxdepth 1 -name 'fallorix_*.deb' >"$copy/artefact"
  else
    echo "$copy/build-$preset/fallorix.exe" >"$copy/artefact"
  fi
}

# The two builds run side by side; they differ in everything a build should not depend on.
(umask 022; TZ=UTC LC_ALL=C build "$work/a/src") &
first=$!
(umask 002; TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 build "$work/b/a/longer/folder/src") &
second=$!
wait "$first" || fail "the first build failed"
wait "$second" || fail "the second build failed"

a=$(cat "$work/a/src/artefact") b=$(cat "$work/b/a/longer/folder/src/artefact")
[[ -f $a && -f $b ]] || fail "a build made nothing: '$a' '$b'"
if ! cmp -s "$a" "$b"; then
  echo "FAIL: two builds of $(basename "$a") differ ($(cmp "$a" "$b" | head -n1))" >&2
  if [[ $a == *.deb ]]; then
    diff <(dpkg-deb -c "$a") <(dpkg-deb -c "$b") >&2 || true
    for deb in "$a" "$b"; do dpkg-deb -x "$deb" "$deb.root"; done
    diff -r "$a.root" "$b.root" >&2 || true
  fi
  exit 1
fi
echo "$(basename "$a"): two builds give the same $(stat -c %s "$a") bytes, sha256 $(sha256sum "$a" | cut -c1-16)..."
