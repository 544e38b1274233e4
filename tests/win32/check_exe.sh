#!/usr/bin/env bash
# The exe must run as it is on a bare Windows and keep the classic look:
#   check_exe.sh OBJDUMP EXE
# It may import only DLLs that every Windows has, and it carries no resources, so no manifest
# that would turn on visual styles or declare DPI awareness.
set -euo pipefail
objdump=$1 exe=$2
mapfile -t dlls < <("$objdump" -p "$exe" | awk '/DLL Name:/ { print $3 }')
((${#dlls[@]} > 0)) || { echo "check_exe: no imports found in $exe" >&2; exit 1; }
status=0
for dll in "${dlls[@]}"; do
  case ${dll,,} in
    kernel32.dll | user32.dll | gdi32.dll | msvcrt.dll) ;;
    *) echo "check_exe: $exe imports $dll, which is not part of every Windows" >&2; status=1 ;;
  esac
done
if "$objdump" -h "$exe" | awk '{ print $2 }' | grep -qx '\.rsrc'; then
  echo "check_exe: $exe has resources; a manifest among them would change its look" >&2
  status=1
fi
echo "check_exe: $(basename "$exe"), $(stat -c %s "$exe") bytes, imports ${dlls[*]}"
exit $status
