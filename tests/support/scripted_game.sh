# Writes a scripted game for the test build of the game (FALLORIX_SCRIPT names its file; the steps
# are those of tests/support/scripted_game.h); sourced, not run. The caller sets `work` to a
# scratch folder first.
#   NewScript [STEP...]     starts an empty script in $work/script (sets `script`, exports
#                           FALLORIX_SCRIPT), with these steps in it already
#   Script STEP...          adds steps, one a line; the game plays them within 20 ms
#   Board ROW...            prints the BOARD of a restore step from the rows given, each 10
#                           cells of '#' and '.': the rows are the board's lowest, every row above
#                           them empty
#   PiledTo ROW             prints the BOARD of a pile that fills every row from ROW down but for
#                           the last column of each, so no row is full

NewScript() {
  script=$work/script
  : >"$script"
  export FALLORIX_SCRIPT=$script
  (($# == 0)) || Script "$@"
}

Script() { printf '%s\n' "$@" >>"$script"; }

Board() {
  local rows=() r
  for ((r = $#; r < 15; r++)); do rows+=(..........); done
  rows+=("$@")
  local IFS=/
  echo "${rows[*]}"
}

PiledTo() {
  local rows=() r
  for ((r = $1; r < 15; r++)); do rows+=('#########.'); done
  Board "${rows[@]}"
}
