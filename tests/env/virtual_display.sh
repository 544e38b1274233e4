# Helpers for scripts that run the game on a virtual X display of their own; sourced, not run.
# Every wait polls and has a bound. The caller sets `work` to a scratch folder first.

readonly kTitle='Windows Fallorix'

now() { echo "${EPOCHREALTIME/./}"; }  # microseconds
elapsed_ms() { echo $((($(now) - $1) / 1000)); }

# Starts Xvfb on a free display number and exports DISPLAY; sets xvfb_pid.
StartDisplay() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local t0
  t0=$(now)
  until [[ -s $work/display ]]; do
    if (($(elapsed_ms "$t0") > 10000)) || ! kill -0 "$xvfb_pid" 2>/dev/null; then
      echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
      return 1
    fi
    sleep 0.05
  done
  export DISPLAY=":$(head -n1 "$work/display")"
  rm -f "$work/display"
}

# Ends the virtual display as a crash of the X server would: no goodbye to its clients.
KillDisplay() {
  [[ -n ${xvfb_pid:-} ]] || return 0
  kill -KILL "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=''
}

# Visible windows with the game's title, one id a line.
TitledWindows() { xdotool search --onlyvisible --name "^${kTitle}\$" 2>/dev/null || true; }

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
