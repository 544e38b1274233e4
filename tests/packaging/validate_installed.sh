#!/usr/bin/env bash
# Installs the build into a scratch prefix and runs the desktop's validators on the menu entry and
# the metadata found there, as a software centre and a menu would read them.
#   validate_installed.sh BUILD_DIR APP_ID SOURCE_DIR
set -euo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
build=$1 id=$2 source=$3
root=$(mktemp -d -t fallorix-validate.XXXXXX)
trap 'rm -rf "$root"' EXIT

cmake --install "$build" --prefix "$root/usr" >/dev/null

desktop=$root/usr/share/applications/$id.desktop
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
for file in "$desktop" "$metainfo"; do
  [[ -f $file ]] || { echo "not installed: ${file#"$root"}" >&2; exit 1; }
done

# desktop-file-validate prints hints and warnings but fails only on errors; a warning is a fault
# here too, since menus may skip such an entry.
out=$(desktop-file-validate "$desktop" 2>&1) || { echo "$out" >&2; exit 1; }
[[ -z $out ]] || { echo "desktop-file-validate: $out" >&2; exit 1; }

# The release's own validator judges the metadata, every issue but the pedantic ones (matters of
# taste) failing it. The developer is named as AppStream 1.0 has it, in <developer>, for which
# validators before 1.0 (Debian 12's) know no tag: to them, and only to them, that one unknown tag
# is no fault.
report=$(appstreamcli validate --no-net --format=yaml "$metainfo") || true
validator=$(sed -n 's/^Validator: //p' <<<"$report")
# One line per issue: "SEVERITY TAG HINT".
issues=$(awk '
    function flush() { if (tag != "") print severity, tag, hint; tag = hint = severity = "" }
    /^- tag:/ { flush(); tag = $3 }
    /^  severity:/ { severity = $2 }
    /^  hint:/ { hint = substr($0, 9) }
    /^[^ -]/ { flush() }
    END { flush() }
  ' <<<"$report" | grep -v '^pedantic ' || true)
[[ $validator == 0.* ]] && issues=$(grep -vx 'info unknown-tag developer' <<<"$issues" || true)
[[ -n $validator && -z $issues ]] ||
  { echo "appstreamcli $validator finds in the metadata:" >&2; echo "$report" >&2; exit 1; }

# Every screenshot has a caption and is one of the pictures kept beside the metadata, which the
# published URL serves from the release's tag.
shots=$(grep -c '<screenshot[ >]' "$metainfo")
captions=$(grep -c '<caption>' "$metainfo")
[[ $shots -gt 0 && $shots == "$captions" ]] ||
  { echo "$shots screenshots but $captions captions" >&2; exit 1; }
for url in $(sed -n 's|.*<image type="source"[^>]*>\([^<]*\)</image>.*|\1|p' "$metainfo"); do
  [[ -f $source/packaging/${url##*/} ]] || { echo "no packaging/${url##*/} for $url" >&2; exit 1; }
done
echo "validated ${desktop#"$root"} and ${metainfo#"$root"}"
