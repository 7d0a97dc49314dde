// Drives TFMainDavadur as a user does: keyboard selection in the list (which
// raises the list's change handler), mouse clicks on the buttons.
#pragma once

#include "davadur/fenster/MainDavadur.h"

#include <QComboBox>
#include <QEvent>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

namespace davadur::test {

inline void waehle(TFMainDavadur& f, int eintrag) {
  QTest::keyClick(f.cbEquation, Qt::Key_Home);
  for (int i = 0; i < eintrag; ++i)
    QTest::keyClick(f.cbEquation, Qt::Key_Down);
}

inline void klicke(QPushButton* knopf) { QTest::mouseClick(knopf, Qt::LeftButton); }

inline std::vector<std::string> zeilen(const TFMainDavadur& f) {
  std::vector<std::string> z;
  for (const QString& s : f.Memo1->Zeilen())
    z.push_back(s.toStdString());
  return z;
}

// Counts the paint events of a widget (a progress bar that repaints at once).
class Malzaehler : public QObject {
public:
  explicit Malzaehler(QWidget* w) { w->installEventFilter(this); }
  int anzahl = 0;

protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint)
      ++anzahl;
    return false;
  }
};

} // namespace davadur::test
