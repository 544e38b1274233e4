#pragma once

#include <QWidget>

class QPainter;

namespace fallorix::qt {

// A plain panel: a raised or lowered bevel along its edge, optionally a second one inside it, and
// the rest filled with the button-face colour. Subclasses paint on top by overriding Paint, which
// runs with Canvas() set to the panel's painter.
class BevelPanel : public QWidget {
 public:
  enum class Bevel { None, Lowered, Raised };

  explicit BevelPanel(QWidget* parent = nullptr);

  void SetBevelOuter(Bevel bevel);
  void SetBevelInner(Bevel bevel);
  Bevel BevelOuter() const { return bevelOuter_; }
  Bevel BevelInner() const { return bevelInner_; }

  // The painter of the paint cycle under way, or null outside one.
  QPainter* Canvas() const { return canvas_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  virtual void Paint();

 private:
  Bevel bevelOuter_ = Bevel::Raised;
  Bevel bevelInner_ = Bevel::None;
  QPainter* canvas_ = nullptr;
};

}  // namespace fallorix::qt
