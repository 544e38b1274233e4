/*
 * Composes the picture in the panel's own pixels first, then passes them to the page in one call.
 */
#include "board_painting.h"

#include "dom.h"

namespace fallorix::web {

void ShowBoard(board_pixels::Panel& panel, const GameState& state) {
  panel.PaintBoard(state);
  const board_pixels::Pixels& picture = panel.Picture();
  fallorix_dom_show_panel(picture.Data(), picture.Width(), picture.Height(),
                          state.CurShape.has_value());
}

}  // namespace fallorix::web
