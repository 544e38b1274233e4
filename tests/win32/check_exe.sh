#!/usr/bin/env bash
# The exe must run as it is on a bare Windows and keep the classic look:
#   check_exe.sh OBJDUMP EXE WINDRES
# It may import only DLLs that every Windows has, and it carries no manifest that would turn on
# visual styles or declare DPI awareness: its resources are only its icon and version.
set -euo pipefail
objdump=$1 exe=$2 windres=$3
mapfile -t dlls < <("$objdump" -p "$exe" | awk '/DLL Name:/ { print $3 }')
((${#dlls[@]} > 0)) || { echo "check_exe: no imports found in $exe" >&2; exit 1; }
status=0
for dll in "${dlls[@]}"; do
  case ${dll,,} in
    kernel32.dll | user32.dll | gdi32.dll | msvcrt.dll) ;;
    *) echo "check_exe: $exe imports $dll, which is not part of every Windows" >&2; status=1 ;;
  esac
done
if "$objdump" -h "$exe" | awk '{ print $2 }' | grep -qx '\.rsrc' &&
  "$windres" --input "$exe" --input-format coff --output-format rc | grep -q 'RT_MANIFEST'; then
  echo "check_exe: $exe has a manifest, which would change its look" >&2
  status=1
fi
echo "check_exe: $(basename "$exe"), $(stat -c %s "$exe") bytes, imports ${dlls[*]}"
exit $status
