#!/usr/bin/env bash
# The exe must run on a bare Windows: it may import only DLLs that every Windows has.
#   check_imports.sh OBJDUMP EXE
set -euo pipefail
objdump=$1 exe=$2
mapfile -t dlls < <("$objdump" -p "$exe" | awk '/DLL Name:/ { print $3 }')
((${#dlls[@]} > 0)) || { echo "check_imports: no imports found in $exe" >&2; exit 1; }
status=0
for dll in "${dlls[@]}"; do
  case ${dll,,} in
    kernel32.dll | user32.dll | gdi32.dll | msvcrt.dll) ;;
    *) echo "check_imports: $exe imports $dll, which is not part of every Windows" >&2; status=1 ;;
  esac
done
echo "check_imports: $(basename "$exe"), $(stat -c %s "$exe") bytes, imports ${dlls[*]}"
exit $status
