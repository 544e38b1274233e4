/*
 * Paints the panel, then calls OnPainted unless it is empty, as calling an empty std::function
 * throws.
 */
#include "zelk_panel.h"

void TZelkPanel::Paint() {
  BevelPanel::Paint();
  if (OnPainted) OnPainted(this);
}
