// The main window of Davadur: three precision buttons and the list of six
// examples in a tool bar, a memo for all output and a progress bar.
#pragma once

#include "basis/toolkit.h"
#include "davadur/logik/nullstellen.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace davadur {

class TFMainDavadur : public QWidget {
  Q_OBJECT

public:
  explicit TFMainDavadur(QWidget* parent = nullptr);

  // Components of the form.
  QFrame* Panel1;
  QPushButton* Bn_bsp1_single;
  QPushButton* Bn_bsp1_double;
  QPushButton* Bn_bsp1_extended;
  tk::Memo* Memo1;
  QComboBox* cbEquation;
  QLabel* Label1;
  tk::Fortschrittsbalken* ProgressBar1;

  // The root searches of example 5.
  void polynom_single();
  void polynom_double();
  void polynom_extended();
  // Example 0 and the text of examples 1..4.
  void testpolynom();
  void equation_text();

  // Count of iterations and reports of the last root search (for tests).
  davadur::Suchergebnis letzteSuche() const { return letzteSuche_; }

signals:
  // F12: whether the list shows the root scan, and the reports of the scan
  // the memo shows (none while it shows anything else), for a closer look
  // (main() connects it).
  void LupeGewuenscht(bool nullstellensuche, const std::optional<davadur::Suchlauf>& lauf);

protected:
  void resizeEvent(QResizeEvent* e) override;

private:
  void FormCreate();
  void FormResize();
  void cbEquationChange();
  void Bn_bsp1_singleClick();
  void Bn_bsp1_doubleClick();
  void Bn_bsp1_extendedClick();
  void richteAus(); // places the panel, memo and bar as their alignment says

  davadur::Suchergebnis letzteSuche_;
  // The reports of the root scan the memo shows; empty while the memo shows
  // anything else.
  std::optional<davadur::Suchlauf> letzterLauf_;
};

} // namespace davadur
