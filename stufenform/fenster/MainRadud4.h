// The one window of the elimination lab: a button bar and a memo that takes
// all output. The handlers forward to stufenform::Ablauf.
#pragma once

#include "stufenform/logik/ablauf.h"

#include <QWidget>

class QFrame;
class QPushButton;
namespace tk {
class Memo;
}

namespace stufenform {

class TFMainRadud4 : public QWidget {
  Q_OBJECT

public:
  explicit TFMainRadud4(QWidget* parent = nullptr);

  void FormCreate();
  void BnOpenClick();
  void BnGauss1Click();
  void BnGauss2Click();
  void BnGauss3Click();

  const std::string& SystemFile() const { return ablauf_.SystemFile(); }

signals:
  // F12: the file opened last (empty: none), for a closer look (main()
  // connects it).
  void LupeGewuenscht(const std::string& datei);

private:
  void setzeTitel(const std::string& text);

  QFrame* Panel1;
  QPushButton* BnGauss1;
  QPushButton* BnGauss2;
  tk::Memo* Memo1;
  QPushButton* BnOpen;
  QPushButton* BnGauss3;
  stufenform::Ablauf ablauf_;
};

} // namespace stufenform
