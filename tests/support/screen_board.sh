# Reads the game's board off the screen; sourced, not run. ReadBoard and the waits built on it
# need `win` (the main window); the readers of a picture need nothing.
# The layout: client area 184 x 244, board panel at (20, 15), 144 x 214, the 140 x 210 board
# picture shrunk into 138 x 208 pixels from (2, 2) of the panel.

readonly kClientW=184 kClientH=244
readonly kPanelX=20 kPanelY=15 kPanelW=144 kPanelH=214

# Sets cx, cy, cw, ch to the screen rectangle of the window's client area.
ClientArea() {
  local info
  info=$(xwininfo -id "$win") || return 1
  cx=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
  cy=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
  cw=$(awk '/^ *Width:/ {print $NF}' <<<"$info")
  ch=$(awk '/^ *Height:/ {print $NF}' <<<"$info")
}

# Sets board to the board shown on the screen, as BoardOfPanel reads it.
ReadBoard() {
  # Looked up each time, so that a window the window manager has moved is still read right.
  ClientArea && ((cx >= 0 && cy >= 0)) || return 1
  board=$(import -window root -crop "${kPanelW}x${kPanelH}+$((cx + kPanelX))+$((cy + kPanelY))" \
    +repage -depth 8 rgb:- | BoardOfPanel)
  [[ ${#board} -eq 150 ]]
}

# Reads a picture of the board panel, 8-bit RGB from its top left, and prints 150 characters, row
# by row from the top: '.' for a cell of plain background, '#' for a whole raised button (lit top
# and left edges, shaded bottom and right edges, the face between), and '?' for anything else,
# such as a cell painted in part. The colours are taken from the panel itself: its background
# from the strip beside the picture, the lit colour from its outer bevel.
# The shrinking drops two pixel columns and two pixel rows, which ones being the painter's choice.
# The reckoning here drops one at the start of each half; for a painter that drops one anywhere
# in each half, it puts every pixel of the picture where it is on screen or one pixel before. A
# cell reckoned from x0 to x1 thus begins at x0 or x0 + 1 and ends at x1 or x1 + 1: its one-pixel
# lit edge is looked for in both places, its two-pixel shaded edge at x1 - 1 and x1, and the
# pixels from x0 + 1 to x1, the cell's own wherever it begins, must all be background in a plain
# cell. Leaving out x1 as well would miss both edges of a button that begins at x0 and ends at
# x1 + 1.
BoardOfPanel() {
  od -An -v -tx1 -w3 |
    awk -v w="$kPanelW" '
      { px[NR - 1] = $1 $2 $3 }
      function at(x, y) { return px[y * w + x] }
      function sx(i) { return 2 + int(i * 138 / 140) }
      function sy(i) { return 2 + int(i * 208 / 210) }
      function edge(x0, y0, x1, y1, want,   x, y) {  # want: "lit", "dark"
        for (x = x0; x <= x1; x++) for (y = y0; y <= y1; y++) {
          if (want == "lit" && at(x, y) == lit) return 1
          if (want == "dark" && at(x, y) != bg && at(x, y) != lit) return 1
        }
        return 0
      }
      END {
        bg = at(141, 107); lit = at(0, 0)
        out = ""
        for (r = 0; r < 15; r++) for (c = 0; c < 10; c++) {
          x0 = sx(14 * c); x1 = sx(14 * c + 13); y0 = sy(14 * r); y1 = sy(14 * r + 13)
          xm = sx(14 * c + 7); ym = sy(14 * r + 7)
          plain = 1
          for (y = y0 + 1; y <= y1 && plain; y++) if (at(xm, y) != bg) plain = 0
          for (x = x0 + 1; x <= x1 && plain; x++) if (at(x, ym) != bg) plain = 0
          if (plain) { out = out "."; continue }
          button = at(xm, ym) == bg && edge(xm, y0, xm, y0 + 1, "lit") &&
                   edge(x0, ym, x0 + 1, ym, "lit") && edge(xm, y1 - 1, xm, y1, "dark") &&
                   edge(x1 - 1, ym, x1, ym, "dark")
          out = out (button ? "#" : "?")
        }
        print out
      }'
}

# True when a picture of the board panel, 8-bit RGB from its top left, is the panel's own: its
# first row is the outer bevel's lit edge, 143 pixels of one colour and a shaded corner, and the
# row below it the inner bevel's shaded edge, 141 pixels of another colour from the second pixel.
# A title bar, the desktop behind a window still being placed, or a window not yet drawn has no
# such edges, and a board read from it would be nonsense.
PanelIsShown() {
  od -An -v -tx1 -w3 -N $((kPanelW * 2 * 3)) | awk -v w="$kPanelW" '
    { px[NR - 1] = $1 $2 $3 }
    END {
      lit = px[0]; dark = px[w + 1]
      if (NR < 2 * w || lit == dark || px[w - 1] == lit || px[w + w - 2] == dark) exit 1
      for (x = 0; x < w - 1; x++) if (px[x] != lit) exit 1
      for (x = 1; x < w - 2; x++) if (px[w + x] != dark) exit 1
      exit 0
    }'
}

# The same reading in two kinds of cell, for following where the pieces are: '#' for every cell
# that is not plain background, whole button or not, and '.' for the rest. A picture caught while
# the window is being brought up to date then shows a cell painted in part as drawn.
MarkedCellsOfPanel() { BoardOfPanel | tr '?' '#'; }

Picture() { local b=$1 r; for ((r = 0; r < 15; r++)); do echo "  ${b:r*10:10}"; done; }

# A board with the cells given, each as COL,ROW, drawn on the board $1 (empty when '').
Cells() {
  local out=${1:-$(printf '.%.0s' {1..150})} cell c r
  shift
  for cell; do
    c=${cell%,*} r=${cell#*,}
    out="${out:0:r*10+c}#${out:r*10+c+1}"
  done
  echo "$out"
}

# A board as the scripted game's BOARD writes it, its rows joined by '/'.
FromBoardWord() { echo "${1//\//}"; }

# Number of cells drawn as buttons.
Drawn() { local b=${1//[^#]/}; echo "${#b}"; }

# Reads the board until two reads in a row agree, for up to a second: a screenshot taken while
# the window is being brought up to date may show part of the old picture and part of the new.
ReadSettled() {
  local last='' t0
  t0=$(now)
  while (($(elapsed_ms "$t0") < 1000)); do
    ReadBoard || return 1
    [[ $board == "$last" ]] && return 0
    last=$board
    sleep 0.03
  done
  return 1
}

# Polls until the board differs from $1 or `ms` milliseconds pass, then reads it once it has
# settled; returns 1 on timeout.
WaitChange() {
  local before=$1 ms=$2 t0
  t0=$(now)
  while (($(elapsed_ms "$t0") < ms)); do
    if ReadBoard && [[ $board != "$before" ]]; then
      ReadSettled
      return 0
    fi
    sleep 0.02
  done
  return 1
}
