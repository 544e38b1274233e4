#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

#include "layout.h"

// The toolkit's floor: one empty, fixed-size window with the game's client area and nothing in
// it. bench/run measures it beside the game to see what the toolkit costs on its own. With
// `--text` the window also shows the game's two lines of text, the score above and the credit
// below, which is what it costs to show any text at all.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  namespace layout = fallorix::layout;
  QWidget window;
  window.setWindowTitle("Fallorix floor");
  window.setFixedSize(layout::kClientWidth, layout::kClientHeight);
  if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
    auto* score = new QLabel(QStringLiteral("Score: 0"), &window);
    score->setGeometry(layout::kScoreLabel.left, layout::kScoreLabel.top, layout::kScoreLabel.width,
                       layout::kScoreLabel.height);
    score->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* credit = new QLabel(QString::fromUtf8(layout::kCredit), &window);
    credit->setGeometry(layout::kCreditLabel.left, layout::kCreditLabel.top,
                        layout::kCreditLabel.width, layout::kCreditLabel.height);
    credit->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  }
  window.show();
  return app.exec();
}
