// The main window of Davadur: three precision buttons and the list of six
// examples in a tool bar, a memo for all output and a progress bar.
#pragma once

#include "basis/toolkit.h"
#include "davadur/logik/nullstellen.h"

#include <QWidget>

#include <functional>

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

protected:
  void resizeEvent(QResizeEvent* e) override;

private:
  void FormCreate();
  void FormResize();
  void cbEquationChange();
  void Bn_bsp1_singleClick();
  void Bn_bsp1_doubleClick();
  void Bn_bsp1_extendedClick();
  void richteAus();   // places the panel, memo and bar as their alignment says
  void LupeOeffnen(); // F12

  davadur::Suchergebnis letzteSuche_;
  // Opens the Lupe with the reports of the root scan the memo shows; empty
  // while the memo shows anything else.
  std::function<void()> zurLupe_;
};

} // namespace davadur
