# Helpers for scripts that run the game on a virtual X display of their own; sourced, not run.
# Every wait polls and has a bound. The caller sets `work` to a scratch folder first.

readonly kTitle='Windows Fallorix'

now() { echo "${EPOCHREALTIME/./}"; }  # microseconds
elapsed_ms() { echo $((($(now) - $1) / 1000)); }

# Starts Xvfb on a display number that has no lock file, and exports DISPLAY; sets xvfb_pid.
# With -noreset the server stays up between clients: by default it resets when its last client
# leaves, and a client that connects during the reset is refused.
# A stale lock left by a server that was killed is fought over by every server that finds it,
# and two of them may then both take the number; so numbers with any lock are passed over, and
# a number another server takes at the same moment is simply tried again with the next. A try
# that fails does not end a caller that runs with `set -e` or an ERR trap.
StartDisplay() {
  local n t0 tries
  # A case that failed before stopping its server must not leave it running for good.
  KillDisplay
  for ((tries = 0; tries < 20; tries++)); do
    n=$((100 + (RANDOM + tries) % 800))
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    rm -f "$work/display"
    Xvfb ":$n" -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" \
      >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    t0=$(now)
    until [[ -s $work/display ]]; do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      if (($(elapsed_ms "$t0") > 10000)); then
        kill -KILL "$xvfb_pid" 2>/dev/null || true
        break
      fi
      sleep 0.05
    done
    if [[ -s $work/display ]]; then
      export DISPLAY=":$n"
      return 0
    fi
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=''
  done
  echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
  return 1
}

# Stops the X server, as a display that goes away mid-game does: its clients lose their
# connection. A terminated server removes its own lock file, so none is left to fight over.
KillDisplay() {
  [[ -n ${xvfb_pid:-} ]] || return 0
  kill -TERM "$xvfb_pid" 2>/dev/null
  local t0
  t0=$(now)
  while kill -0 "$xvfb_pid" 2>/dev/null && (($(elapsed_ms "$t0") < 5000)); do sleep 0.05; done
  kill -KILL "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=''
}

# Visible windows with the game's title, one id a line.
TitledWindows() { xdotool search --onlyvisible --name "^${kTitle}\$" 2>/dev/null || true; }

# Every window of the game's title on an X display, shown or not, one a line: its id, its map
# state and its window manager state; for the messages of a failure.
GameWindows() {
  local w
  for w in $(xdotool search --name "^${kTitle}\$" 2>/dev/null || true); do
    echo "$w" "$(xwininfo -id "$w" | grep -o 'Is[A-Za-z]*' || true)" \
      "$(xprop -id "$w" WM_STATE | grep -o 'state: [A-Za-z]*' || true)"
  done
}

# Waits up to `ms` for the game's main window while process `pid` lives; sets win.
WaitWindow() {
  local pid=$1 ms=$2 t0
  t0=$(now)
  win=''
  until [[ -n $win ]]; do
    (($(elapsed_ms "$t0") < ms)) || return 1
    kill -0 "$pid" 2>/dev/null || return 1
    win=$(TitledWindows | head -n1)
    [[ -n $win ]] || sleep 0.05
  done
}

# Waits up to `ms` for process `pid` to end; sets rc to its exit status, or returns 1 if it is
# still running then.
WaitExit() {
  local pid=$1 ms=$2 t0
  t0=$(now)
  while kill -0 "$pid" 2>/dev/null; do
    (($(elapsed_ms "$t0") < ms)) || return 1
    sleep 0.05
  done
  rc=0
  wait "$pid" || rc=$?
}

# How long a closed window's program may take to end: a second, or FALLORIX_CLOSE_BOUND_MS for a
# build that runs slower on purpose (the sanitizer build).
kCloseBoundMs=${FALLORIX_CLOSE_BOUND_MS:-1000}

# Waits for process `pid`, whose window was just closed, to end within kCloseBoundMs; sets rc.
# When it does not, says why: it ended late (and when), or it was still running 5 s later.
WaitClosed() {
  local pid=$1 t0
  t0=$(now)
  WaitExit "$pid" "$kCloseBoundMs" && return 0
  if WaitExit "$pid" 5000; then
    closedLate="it ended only after $(elapsed_ms "$t0") ms"
  else
    closedLate="it was still running $(( $(elapsed_ms "$t0") / 1000 )) s later"
  fi
  return 1
}
