/*
 * Builds the window from the layout table in fensterplan.h and passes its button clicks on to an
 * Ablauf, which loads, eliminates and prints. The Ablauf receives the memo, a callback for the
 * caption and the two message boxes at construction, and reports back through these. The
 * elimination buttons are enabled here only after a file has loaded. F12 sends out the path the
 * Ablauf remembers as a signal, so this class needs to know nothing of the window that takes it.
 */
#include "stufenform/fenster/MainRadud4.h"

#include "basis/basis.h"
#include "basis/toolkit.h"
#include "stufenform/logik/fensterplan.h"

#include <QFrame>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace stufenform {

// Members are initialised in the order the header declares them: Panel1 first, as the buttons are
// created on it, and ablauf_ last, as it keeps a reference to the memo.
TFMainRadud4::TFMainRadud4(QWidget* parent)
    : QWidget(parent), Panel1(new QFrame(this)),
      BnGauss1(tk::Knopf(Panel1, plan::BnGauss1, plan::kFenster)),
      BnGauss2(tk::Knopf(Panel1, plan::BnGauss2, plan::kFenster)), Memo1(new tk::Memo(this)),
      BnOpen(tk::Knopf(Panel1, plan::BnOpen, plan::kFenster)),
      BnGauss3(tk::Knopf(Panel1, plan::BnGauss3, plan::kFenster)),
      ablauf_(
          *Memo1, [this](const std::string& t) { setzeTitel(t); }, basis::ErrorBox,
          basis::WarningBox) {
  const num::Fensterplan& f = plan::kFenster;
  setObjectName(QStringLiteral("FMainRadud4"));
  setWindowTitle(QString::fromUtf8(f.titel));
  setFont(tk::Schrift(f.schrift));
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
  tk::SetzeAussengroesse(this, f.breite, f.hoehe);

  Panel1->setObjectName(QString::fromUtf8(plan::Panel1.name));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setFixedHeight(plan::Panel1.ort.hoehe);

  BnOpen->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  BnOpen->setIconSize(QSize(19, 17));

  Memo1->setObjectName(QString::fromUtf8(plan::Memo1.name));
  Memo1->setFont(tk::Schrift(plan::Memo1, f));
  Memo1->setPlainText(QStringLiteral("Memo1"));

  // Each call places the second widget right after the first, so the chain has to be built from
  // front to back.
  setTabOrder(BnGauss1, BnGauss2);
  setTabOrder(BnGauss2, BnOpen);
  setTabOrder(BnOpen, BnGauss3);
  setTabOrder(BnGauss3, Memo1);

  tk::Verbinde(BnOpen, &QPushButton::clicked, this, [this] { BnOpenClick(); });
  tk::Verbinde(BnGauss1, &QPushButton::clicked, this, [this] { BnGauss1Click(); });
  tk::Verbinde(BnGauss2, &QPushButton::clicked, this, [this] { BnGauss2Click(); });
  tk::Verbinde(BnGauss3, &QPushButton::clicked, this, [this] { BnGauss3Click(); });
  // F12: the file opened last, offered for a closer look.
  tk::MitTaste(this, Qt::Key_F12, [this] { emit LupeGewuenscht(ablauf_.SystemFile()); });

  FormCreate();
  BnOpen->setFocus();
}

// The memo fills the client area below the button bar.
void TFMainRadud4::FormCreate() {
  Memo1->Clear();
  auto* spalte = new QVBoxLayout(this);
  spalte->setContentsMargins(0, 0, 0, 0);
  spalte->setSpacing(0);
  spalte->addWidget(Panel1);
  // Only the memo has a stretch factor and the panel's height is fixed, so extra height goes to
  // the memo.
  spalte->addWidget(Memo1, 1);
}

// Qt reads "[*]" in a caption as the modified-marker; a path shows as it is.
void TFMainRadud4::setzeTitel(const std::string& text) {
  QString t = tk::q(text);
  // Doubling the marker makes Qt show it literally: "a[*].dat" is set as "a[*][*].dat" and appears
  // as "a[*].dat".
  t.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  setWindowTitle(t);
}

void TFMainRadud4::BnOpenClick() {
  tk::DialogEinstellungen e;
  e.titel = "Gaus-Datei öffnen";
  e.startOrdner = basis::BeispielOrdner();
  e.dateiName = "*.dat";
  e.standardEndung = ".dat";
  e.hilfeKnopf = true;
  e.pfadMussExistieren = true;
  e.groesseAenderbar = true;
  e.filter = "Gausdateien *.dat|*.dat|Alle Dateien *.*|*.*|";
  const auto pfad = tk::AktiverDateiDialog().Oeffnen(this, e);
  if (!pfad) return;
  // A cancelled dialog or a rejected file returns before the buttons are touched, so they keep the
  // state they had.
  if (!ablauf_.Oeffnen(*pfad)) return;
  BnGauss1->setEnabled(true);
  BnGauss2->setEnabled(true);
  BnGauss3->setEnabled(true);
}

void TFMainRadud4::BnGauss1Click() { ablauf_.Gauss1(); }
void TFMainRadud4::BnGauss2Click() { ablauf_.Gauss2(); }
void TFMainRadud4::BnGauss3Click() { ablauf_.Gauss3(); }

} // namespace stufenform
