#include "davadur/fenster/MainDavadur.h"

#include "davadur/logik/beispiele.h"
#include "davadur/logik/fensterplan.h"
#include "davadur/logik/gleichungen.h"
#include "numerik/ganzzahl.h"
#include "davadur/logik/testpolynom.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QComboBox>
#include <QStyle>
#include <QScrollBar>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace davadur {

namespace {

// The entries of a drop-down list at a fixed height, drawn by the list's own
// delegate (which the style chooses).
class FesteZeilenhoehe final : public QAbstractItemDelegate {
public:
  FesteZeilenhoehe(QAbstractItemDelegate* vorbild, int hoehe, QObject* eltern)
      : QAbstractItemDelegate(eltern), vorbild_(vorbild), hoehe_(hoehe) {}
  void paint(QPainter* maler, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    if (vorbild_) vorbild_->paint(maler, o, i);
  }
  QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    return {vorbild_ ? vorbild_->sizeHint(o, i).width() : 0, hoehe_};
  }

private:
  QPointer<QAbstractItemDelegate> vorbild_;
  int hoehe_;
};

} // namespace

TFMainDavadur::TFMainDavadur(QWidget* parent) : QWidget(parent) {
  const num::Fensterplan& f = plan::kFenster;
  setWindowTitle(QString::fromUtf8(f.titel));
  // F12: the list's choice and the scan the memo shows, offered for a closer look.
  tk::MitTaste(this, Qt::Key_F12, [this] { emit LupeGewuenscht(cbEquation->currentIndex() == 5, letzterLauf_); });
  setFont(tk::Schrift(f.schrift));
  setObjectName(QStringLiteral("FMainDavadur"));

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QString::fromUtf8(plan::Panel1.name));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setAutoFillBackground(true);

  Bn_bsp1_single = tk::Knopf(Panel1, plan::Bn_bsp1_single, f);
  Bn_bsp1_double = tk::Knopf(Panel1, plan::Bn_bsp1_double, f);
  Bn_bsp1_extended = tk::Knopf(Panel1, plan::Bn_bsp1_extended, f);

  cbEquation = new QComboBox(Panel1);
  cbEquation->setEditable(false);
  cbEquation->setFont(tk::Schrift(plan::cbEquation, f));
  cbEquation->setGeometry(tk::Ort(plan::cbEquation));
  cbEquation->setItemDelegate(new FesteZeilenhoehe(cbEquation->itemDelegate(), 24, cbEquation));

  Label1 = new QLabel(QString::fromUtf8(plan::Label1.text), Panel1);
  Label1->setFont(tk::Schrift(plan::Label1, f));
  Label1->setGeometry(tk::Ort(plan::Label1));
  // The label sizes itself to its caption. The substitute for "MS Sans Serif"
  // may be wider than that font: then the label moves left just enough to
  // keep its gap before the list, as in the design, and stays readable.
  {
    const num::Platz& o = plan::Label1.ort;
    const int luecke = plan::cbEquation.ort.x - o.x - o.breite;
    const int breite = std::max(o.breite, Label1->fontMetrics().horizontalAdvance(Label1->text()) + 1);
    const int links = std::max(340, std::min(o.x, plan::cbEquation.ort.x - luecke - breite));
    Label1->setGeometry(links, o.y, breite, o.hoehe);
  }

  Memo1 = new tk::Memo(this);
  Memo1->setFont(tk::Schrift(plan::Memo1, f));

  ProgressBar1 = new tk::Fortschrittsbalken(this);
  ProgressBar1->SetMin(0);
  ProgressBar1->SetMax(100);
  ProgressBar1->SetPosition(0);

  // Tab order as the form has it: in the panel the three buttons, then the
  // list; then the memo and the bar.
  setTabOrder(Bn_bsp1_single, Bn_bsp1_double);
  setTabOrder(Bn_bsp1_double, Bn_bsp1_extended);
  setTabOrder(Bn_bsp1_extended, cbEquation);
  setTabOrder(cbEquation, Memo1);
  setTabOrder(Memo1, ProgressBar1);

  tk::Verbinde(Bn_bsp1_single, &QPushButton::clicked, this,
               [this](auto&&...) { Bn_bsp1_singleClick(); });
  tk::Verbinde(Bn_bsp1_double, &QPushButton::clicked, this,
               [this](auto&&...) { Bn_bsp1_doubleClick(); });
  tk::Verbinde(Bn_bsp1_extended, &QPushButton::clicked, this,
               [this](auto&&...) { Bn_bsp1_extendedClick(); });
  // `activated` comes only from the user (mouse, keyboard, wheel), never from
  // a selection made in code: the toolkit's OnChange.
  tk::Verbinde(cbEquation, &QComboBox::activated, this, [this](auto&&...) { cbEquationChange(); });
  tk::Verbinde(cbEquation, &QComboBox::currentTextChanged, this,
               [this](const QString& text) { cbEquation->setToolTip(text); });

  tk::SetzeAussengroesse(this, f.breite, f.hoehe);

  tk::Sicher([this] { FormCreate(); });
}

void TFMainDavadur::FormCreate() {
  Memo1->Clear();
  // Memo1 fills the client area between the panel and the bar (richteAus).
  richteAus();
  cbEquation->clear();
  // The closed list is narrower than its first entry: each entry and the
  // closed list carry the whole text as their tooltip, and the opened list is
  // wide enough for the longest entry.
  int breiteste = 0;
  for (const char* text : davadur::Beispiele()) {
    const QString t = QString::fromUtf8(text);
    cbEquation->addItem(t);
    cbEquation->setItemData(cbEquation->count() - 1, t, Qt::ToolTipRole);
    breiteste = std::max(breiteste, cbEquation->fontMetrics().horizontalAdvance(t));
  }
  cbEquation->view()->setMinimumWidth(breiteste + 2 * cbEquation->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) +
                                      cbEquation->view()->verticalScrollBar()->sizeHint().width() + 8);
  cbEquation->setCurrentIndex(0);
  cbEquation->setToolTip(cbEquation->currentText());
}

void TFMainDavadur::richteAus() {
  const int w = width(), h = height();
  const int panel = plan::Panel1.ort.hoehe, balken = plan::ProgressBar1.ort.hoehe;
  Panel1->setGeometry(0, 0, w, panel);
  const int balkenOben = std::max(panel, h - balken);
  ProgressBar1->setGeometry(0, balkenOben, w, balken);
  Memo1->setGeometry(0, panel, w, balkenOben - panel);
}

void TFMainDavadur::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  richteAus();
  tk::Sicher([this] { FormResize(); });
}

void TFMainDavadur::FormResize() {
  const int breite = num::isub(num::isub(Panel1->width(), cbEquation->x()), plan::kListeRand);
  // A window too narrow for the list leaves it zero wide; it returns as the
  // window widens.
  cbEquation->resize(std::max(breite, 0), cbEquation->height());
}

void TFMainDavadur::cbEquationChange() {
  const bool nichtNull = cbEquation->currentIndex() != 0;
  Bn_bsp1_double->setEnabled(nichtNull);
  Bn_bsp1_extended->setEnabled(nichtNull);
}

void TFMainDavadur::Bn_bsp1_singleClick() {
  letzterLauf_.reset(); // every example replaces the memo
  const int i = cbEquation->currentIndex();
  if (i == 0)
    testpolynom();
  else if (i >= 1 && i <= 4)
    davadur::LoeseSystem<num::Single>(*Memo1, i);
  else if (i == 5)
    polynom_single();
}

void TFMainDavadur::Bn_bsp1_doubleClick() {
  letzterLauf_.reset(); // every example replaces the memo
  const int i = cbEquation->currentIndex();
  if (i == 0)
    testpolynom();
  else if (i >= 1 && i <= 4)
    davadur::LoeseSystem<num::Double>(*Memo1, i);
  else if (i == 5)
    polynom_double();
}

void TFMainDavadur::Bn_bsp1_extendedClick() {
  letzterLauf_.reset(); // every example replaces the memo
  const int i = cbEquation->currentIndex();
  if (i == 0)
    testpolynom();
  else if (i >= 1 && i <= 4)
    davadur::LoeseSystem<num::Extended>(*Memo1, i);
  else if (i == 5)
    polynom_extended();
}

namespace {
using Suchfunktion = davadur::Suchergebnis (*)(num::Zeilenliste&, num::Fortschritt&, int,
                                               std::vector<davadur::Meldung>*, davadur::Entscheid);

// Runs a root scan into the memo and the bar; `lauf` receives its reports.
davadur::Suchergebnis nullstellensuche(Suchfunktion suche, num::Genauigkeit g, tk::Memo& memo,
                                       tk::Fortschrittsbalken& balken,
                                       std::optional<davadur::Suchlauf>& lauf) {
  lauf.reset();
  std::vector<davadur::Meldung> m;
  const davadur::Suchergebnis e = suche(memo, balken, davadur::kAlleKerne, &m, davadur::Entscheid::Gefiltert);
  lauf = davadur::Suchlauf{g, std::move(m)};
  return e;
}
} // namespace

void TFMainDavadur::polynom_single() {
  letzteSuche_ = nullstellensuche(davadur::polynom_single, num::Genauigkeit::Single, *Memo1,
                                  *ProgressBar1, letzterLauf_);
}
void TFMainDavadur::polynom_double() {
  letzteSuche_ = nullstellensuche(davadur::polynom_double, num::Genauigkeit::Double, *Memo1,
                                  *ProgressBar1, letzterLauf_);
}
void TFMainDavadur::polynom_extended() {
  letzteSuche_ = nullstellensuche(davadur::polynom_extended, num::Genauigkeit::Extended, *Memo1,
                                  *ProgressBar1, letzterLauf_);
}
void TFMainDavadur::testpolynom() {
  letzterLauf_.reset();
  davadur::testpolynom(*Memo1);
}
void TFMainDavadur::equation_text() {
  letzterLauf_.reset();
  davadur::equation_text(*Memo1, cbEquation->currentIndex());
}

} // namespace davadur
