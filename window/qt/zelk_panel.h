#pragma once

#include <functional>

#include "bevel_panel.h"

class QObject;

// A panel that, each time it has painted itself, lets its owner paint on top through OnPainted.
class TZelkPanel : public fallorix::qt::BevelPanel {
 public:
  using TNotifyEvent = std::function<void(QObject* Sender)>;

  explicit TZelkPanel(QWidget* parent = nullptr) : BevelPanel(parent) {}

  // Called with the panel as Sender after every paint of the panel; with none set the panel
  // paints like a plain one. Owners may also call it directly, outside a paint cycle.
  TNotifyEvent OnPainted;

 protected:
  void Paint() override;
};
