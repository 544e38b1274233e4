#!/usr/bin/env bash
# Builds the .deb and holds it to Debian's policy as lintian reads it: any error or warning fails,
# and so does an override that no longer matches anything, which would hide a future finding.
#   deb_lintian.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d -t fallorix-lintian.XXXXXX)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; echo "FAIL: cpack did not build the package" >&2; exit 1; }
deb=$(find "$work/out" -maxdepth 1 -name 'fallorix_*.deb')
[[ -n $deb ]] || { echo "FAIL: cpack made no .deb" >&2; exit 1; }

# Lintian warns when run as root, on stderr; only its findings on stdout count. Hints (I:) are
# read only for an unused override; the others are advice a distribution does not insist on.
status=0
out=$(lintian --display-info --fail-on error,warning --tag-display-limit 0 "$deb" 2>/dev/null) || status=$?
findings=$(grep -E '^[EW]: |unused-override' <<<"$out" || true)
if [[ $status -ne 0 || -n $findings ]]; then
  echo "FAIL: lintian on $(basename "$deb") (exit $status):" >&2
  echo "$findings" >&2
  exit 1
fi
echo "lintian: $(basename "$deb") is clean"
