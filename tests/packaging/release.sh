#!/usr/bin/env bash
# Makes the release twice, side by side, from two clones of the source in different folders and
# time zones, and holds the archives to what a release promises: the same SHA256SUMS from both;
# every zip entry dated at the changelog's release date, not at the run; the web archive's
# members in sorted order; the players' README.txt in the zip; and the release's lintian gate
# refusing a package that lintian only warns about. The tree released is the source folder's as
# it stands, uncommitted changes to tracked files included.
#   release.sh SOURCE_DIR
set -euo pipefail
src=$(realpath "$1")
work=$(mktemp -d -t fallorix-release-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The release is made from git; a source tree without its history has nothing to release.
if [[ $(git -C "$src" rev-parse --show-toplevel 2>/dev/null) != "$src" ]]; then
  echo "SKIP: $src is not a git checkout"
  exit 77
fi
# A commit of the working tree, made without touching it or its branch; HEAD when it is clean.
rev=$(git -C "$src" stash create)
[[ -n $rev ]] || rev=$(git -C "$src" rev-parse HEAD)
a=$work/a/fallorix b=$work/b/another/longer/folder/fallorix
for clone in "$a" "$b"; do
  git clone -q --shared --no-checkout "$src" "$clone"
  git -C "$clone" -c advice.detachedHead=false checkout -q "$rev"
done

# In the first release lintian is a stand-in that also gives the release's own lintian arguments
# to a copy of its package with one fault lintian warns about (Priority: extra), and writes down
# lintian's exit code for that copy.
mkdir -p "$work/bin"
cat >"$work/bin/lintian" <<STANDIN
#!/usr/bin/env bash
args=("\$@") deb=""
for i in "\${!args[@]}"; do [[ \${args[i]} == *.deb ]] && deb=\${args[i]} && args[i]=$work/warned.deb; done
dpkg-deb -R "\$deb" $work/warned >/dev/null
sed -i 's/^Priority: .*/Priority: extra/' $work/warned/DEBIAN/control
dpkg-deb -b --root-owner-group $work/warned $work/warned.deb >/dev/null
code=0
$(command -v lintian) "\${args[@]}" >$work/warned.out 2>&1 || code=\$?
echo \$code >$work/warned.code
exec $(command -v lintian) "\$@"
STANDIN
chmod +x "$work/bin/lintian"

(cd "$a" && PATH=$work/bin:$PATH TZ=UTC packaging/release "$work/a/out") >"$work/a.log" 2>&1 &
first=$!
(cd "$b" && umask 002 && TZ=Pacific/Kiritimati LC_ALL=C packaging/release "$work/b/out") \
  >"$work/b.log" 2>&1 &
second=$!
wait "$first" || { cat "$work/a.log" >&2; fail "the first release failed"; }
wait "$second" || { cat "$work/b.log" >&2; fail "the second release, in another folder and time zone, failed"; }
grep -h 'made in' "$work/a.log" "$work/b.log"

# --- The lintian gate, and what is inside, read directly: a fault both runs share shows too.
status=0
if [[ ! -f $work/warned.code ]]; then
  echo "FAIL: packaging/release did not run lintian on its package" >&2
  status=1
elif [[ $(cat "$work/warned.code") == 0 ]]; then
  echo "FAIL: packaging/release's lintian gate passes a package lintian warns about:" >&2
  cat "$work/warned.out" >&2
  status=1
fi
version=$(sed -n 's/^project(fallorix VERSION \([0-9.]*\).*/\1/p' "$a/CMakeLists.txt")
epoch=$(dpkg-parsechangelog -l "$a/packaging/debian/changelog" -S Timestamp)
python3 - "$work/a/out" "$version" "$epoch" "$a/packaging/windows/README.txt" <<'PY' || status=1
import calendar, sys, tarfile, time, zipfile
out, version, epoch, readme = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
faults = []

# Zip entries hold their time as a local date to 2 s, written here in UTC.
name = f"fallorix-{version}-windows-x86_64"
with zipfile.ZipFile(f"{out}/{name}.zip") as z:
    names = z.namelist()
    want = [f"{name}/{f}" for f in ("LICENSE.txt", "README.txt", "fallorix.exe")]
    if names != want:
        faults.append(f"the zip holds {names}, not {want}")
    for info in z.infolist():
        if abs(calendar.timegm(info.date_time + (0, 0, 0)) - epoch) >= 2:
            faults.append(f"{info.filename} is dated {info.date_time}, not the changelog's "
                          f"{time.gmtime(epoch)[:6]}")
    text = z.read(f"{name}/README.txt") if f"{name}/README.txt" in names else b""
    if text != open(readme, "rb").read().replace(b"\n", b"\r\n"):
        faults.append("the zip's README.txt is not packaging/windows/README.txt with CRLF line ends")

# The web site in sorted order: every folder before what it holds, and the entries of a folder
# by name.
with tarfile.open(f"{out}/fallorix-{version}-web.tar.gz") as t:
    members = [m.name.rstrip("/") for m in t.getmembers()]
ordered = sorted(members, key=lambda n: [part.encode() for part in n.split("/")])
if members != ordered:
    at = next(i for i, (m, o) in enumerate(zip(members, ordered)) if m != o)
    faults.append(f"the web archive's members are not in sorted order: member {at} is "
                  f"{members[at]}, sorted it would be {ordered[at]}")

for fault in faults:
    print("FAIL:", fault, file=sys.stderr)
sys.exit(1 if faults else 0)
PY

# --- Two releases, one set of bytes.
if ! cmp -s "$work/a/out/SHA256SUMS" "$work/b/out/SHA256SUMS"; then
  echo "FAIL: the two releases differ:" >&2
  diff "$work/a/out/SHA256SUMS" "$work/b/out/SHA256SUMS" >&2 || true
  exit 1
fi
((status == 0)) || exit 1
echo "two releases give the same SHA256SUMS:"
sed 's/^/  /' "$work/a/out/SHA256SUMS"
