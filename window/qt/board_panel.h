#pragma once

#include <QWidget>
#include <functional>

class QPainter;

namespace fallorix::qt {

// The board's panel: a raised bevel along its edge, a lowered one inside it, and the rest filled
// with the button-face colour. After each of its paints it calls onPainted, which paints on top
// through Canvas().
class BoardPanel : public QWidget {
 public:
  explicit BoardPanel(QWidget* parent = nullptr);

  // Called after every paint of the panel, with Canvas() set; with none set the panel shows its
  // frame alone.
  std::function<void()> onPainted;

  // The painter of the paint under way, or null outside one.
  QPainter* Canvas() const { return canvas_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void PaintFrame(QPainter& painter);

  QPainter* canvas_ = nullptr;
};

}  // namespace fallorix::qt
