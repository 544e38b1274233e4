#!/usr/bin/env bash
# Builds the .deb, unpacks it into a scratch root as dpkg would install it, checks that every file
# is where the desktop looks for it and names the others correctly, then starts the installed
# binary on a private X server and waits, with a bound, for its window and the window's icon.
#   deb_installs_and_runs.sh BUILD_DIR VERSION APP_ID
set -euo pipefail
shopt -s extglob
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
build=$1 version=$2 id=$3

work=$(mktemp -d -t fallorix-deb-test.XXXXXX)
xvfb_pid="" game_pid=""
# Ends one process it started: asks it to stop, wakes it should it be stopped, and kills it if
# it has not ended within 5 s.
stop() {
  kill -TERM "$1" 2>/dev/null || return 0
  kill -CONT "$1" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
cleanup() {
  [[ -z $game_pid ]] || stop "$game_pid"
  [[ -z $xvfb_pid ]] || stop "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# --- The package and its control fields.
cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack did not build the package"; }
# The package's version is the game's, followed by the package's own revision.
debs=("$work/out/fallorix_${version}"-*_"$(dpkg --print-architecture).deb")
deb=${debs[0]}
[[ -f $deb ]] || fail "no fallorix_${version}-REVISION package; cpack made: $(ls "$work/out")"

field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == fallorix ]] || fail "Package is '$(field Package)'"
[[ $(field Version) == "$version"-+([0-9]) ]] || fail "Version is '$(field Version)', not $version-N"
[[ $(field Maintainer) =~ ^.+\ \<.+@.+\>$ ]] || fail "Maintainer is '$(field Maintainer)'"
[[ -n $(field Description) ]] || fail "no Description"
# dpkg-shlibdeps read Depends off the binary: what the game links against, and nothing more for
# a player to install. Qt's Wayland platform is a package of its own that the game never links:
# without it a Wayland session runs the game through XWayland or not at all.
# Debian 13 renamed the libraries whose interface holds a time_t, Qt's core among them, with a
# "t64" ending (libqt6core6t64): the same library, so the ending is not part of the name here.
names() { sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$1" | sed 's/t64$//' | sort; }
depends=$(field Depends)
wanted_depends="libc6 libgcc-s1 libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6 libxcb1"
[[ $(names "$depends") == "$(tr ' ' '\n' <<<"$wanted_depends")" ]] ||
  fail "Depends is '$depends', not the packages $wanted_depends"
[[ $(names "$(field Recommends)") == qt6-wayland ]] ||
  fail "Recommends is '$(field Recommends)', not qt6-wayland"

# --- Where the files go.
root=$work/root
dpkg -x "$deb" "$root"
# The package's changelog starts with an entry for this very version and revision.
newest=$(zcat "$root/usr/share/doc/fallorix/changelog.Debian.gz" | dpkg-parsechangelog -l - -S Version)
[[ $newest == "$(field Version)" ]] ||
  fail "the changelog's newest entry is $newest, the package is $(field Version)"
expected=(
  "usr/games/fallorix"
  "usr/share/man/man6/fallorix.6.gz"
  "usr/share/doc/fallorix/copyright"
  "usr/share/doc/fallorix/changelog.Debian.gz"
  "usr/share/lintian/overrides/fallorix"
  "usr/share/applications/$id.desktop"
  "usr/share/metainfo/$id.metainfo.xml"
  "usr/share/icons/hicolor/scalable/apps/$id.svg"
)
sizes=(16 24 32 48 64 128 256)
for size in "${sizes[@]}"; do expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png"); done

actual=$(cd "$root" && find . -type f | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[[ $actual == "$wanted" ]] ||
  fail "installed files differ from the expected ones:"$'\n'"$(diff <(echo "$wanted") <(echo "$actual"))"
[[ -x $root/usr/games/fallorix ]] || fail "usr/games/fallorix is not executable"

# Each PNG holds the size its folder promises: width and height are the big-endian words at
# bytes 16 and 20.
for size in "${sizes[@]}"; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$png")
  [[ $w == "$size" && $h == "$size" ]] || fail "${png#"$root"/} is ${w}x$h"
done
# The small sizes are drawn on whole pixels: only their few flat colours, none of the blends
# that scaling the large drawing down leaves along every edge.
for size in 16 24; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  colours=$(identify -format '%k' "$png")
  ((colours <= 7)) || fail "${png#"$root"/} has $colours colours: drawn scaled, not on its pixels"
done

# The menu entry starts the installed binary and names the installed icon; the metadata names
# the menu entry and this version.
desktop=$root/usr/share/applications/$id.desktop
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[[ -x $root/usr/games/$exec_name ]] || fail "Exec=$exec_name is not in usr/games"
[[ $(sed -n 's/^Icon=//p' "$desktop") == "$id" ]] || fail "Icon= is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metadata does not launch $id.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata has no release $version"

# --- The installed binary opens its window.
# -displayfd picks a free display, so the test runs beside other X servers and tests.
Xvfb -displayfd 3 -noreset -screen 0 640x480x24 -nolisten tcp </dev/null 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.2
done
display=$(tr -d '[:space:]' <"$work/display")
[[ -n $display ]] || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
export DISPLAY=:$display
# The game is started only once the server answers, so a slow server is not taken for a game
# that cannot open its window.
for _ in $(seq 100); do
  xdpyinfo >/dev/null 2>&1 && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || { cat "$work/xvfb.log" >&2; fail "Xvfb on :$display does not answer"; }

env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$root/usr/games/fallorix" </dev/null >"$work/game.log" 2>&1 &
game_pid=$!

window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^Windows Fallorix$' 2>/dev/null | head -n1) || true
  [[ -n $window ]] && break
  kill -0 "$game_pid" 2>/dev/null || {
    cat "$work/game.log" "$work/xvfb.log" >&2
    xdpyinfo >/dev/null 2>&1 || echo "(:$display no longer answers)" >&2
    fail "the game exited on :$display"
  }
  sleep 0.2
done
[[ -n $window ]] || { cat "$work/game.log" >&2; fail "no window 'Windows Fallorix' within 20 s"; }

# The window carries the game's icon, which task bars and window lists show.
# -len keeps the answer short; cutting it with head would kill xprop with SIGPIPE.
icon=$(xprop -len 16 -id "$window" _NET_WM_ICON)
[[ $icon == *"_NET_WM_ICON(CARDINAL) ="* ]] || fail "the window has no icon: $icon"

# The desktop ties the running window to its menu entry through the window's class.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[[ $(xprop -id "$window" WM_CLASS) == *"\"$wm_class\""* ]] ||
  fail "StartupWMClass=$wm_class does not match the window's $(xprop -id "$window" WM_CLASS)"

echo "$(basename "$deb"): $(stat -c %s "$deb") bytes; Depends: $depends"
echo "installed binary opened window $window on :$display"
