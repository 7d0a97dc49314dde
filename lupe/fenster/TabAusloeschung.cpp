/*
 * Shows one expression step by step for the chosen precision and pair, and passes the value of a
 * single cell on. A change in either combo box runs SpurAendern, which computes the trace anew,
 * keeps it in spur_ and fills the labels and the table from it. The cell methods look values up in
 * spur_ by row and column, not in the table's text, so table and spur_ must change together.
 * ZeigeInBitansicht is set from outside; until then opening a cell does nothing.
 */
#include "lupe/fenster/TabAusloeschung.h"

#include "lupe/fenster/seitenhilfen.h"

#include "basis/toolkit.h"
#include "lupe/ansicht/ausloeschung.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

namespace lupe {

using tk::q;

TabAusloeschung::TabAusloeschung(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* zeile = new QHBoxLayout();
  cbGenauigkeit = Genauigkeitswahl(zeile, this, QString::fromUtf8(kLabelGenauigkeit), "cbGenauigkeit");
  zeile->addSpacing(16);
  auto* lp = new QLabel(QString::fromUtf8(kLabelPaar), this);
  cbPaar = new QComboBox(this);
  cbPaar->setObjectName(QStringLiteral("cbPaar"));
  for (const std::string& p : PaarTexte()) cbPaar->addItem(q(p));
  lp->setBuddy(cbPaar);
  zeile->addWidget(lp);
  zeile->addWidget(cbPaar);
  zeile->addStretch(1);
  layout->addLayout(zeile);

  LOperanden = Erklaerung(QString(), this, "LOperanden");
  layout->addWidget(LOperanden);
  LEndergebnis = Erklaerung(QString(), this, "LEndergebnis");
  QFont fett = LEndergebnis->font();
  fett.setBold(true);
  LEndergebnis->setFont(fett);
  layout->addWidget(LEndergebnis);

  GridSpur = NeueTabelle(this, QStringLiteral("GridSpur"), "ausloeschung.csv",
                         QString());
  // The cell is captured when the menu opens, so the action opens that one even if the current
  // cell moves meanwhile. A cell without a value leaves the entry visible but disabled.
  GridSpur->zusatzMenue = [this](QMenu& menue) {
    const QModelIndex i = GridSpur->currentIndex();
    QAction* a = menue.addAction(QStringLiteral("In der Bitansicht zeigen"));
    a->setEnabled(i.isValid() && SpurWert(i.row(), i.column()).has_value());
    tk::Verbinde(a, &QAction::triggered, this, [this, i] { SpurZelleOeffnen(i.row(), i.column()); });
  };
  tk::Verbinde(GridSpur, &QTableWidget::cellActivated, this,
               [this](int r, int c) { SpurZelleOeffnen(r, c); });
  layout->addWidget(GridSpur, 1);

  LSpurErklaerung = Erklaerung(q(lupe::Erklaerung(Reiter::Ausloeschung)), this, "LSpurErklaerung");
  layout->addWidget(LSpurErklaerung);

  // Connected only after cbPaar has its entries, so that filling it starts no computation; the
  // call below makes the first trace.
  tk::Verbinde(cbGenauigkeit, &QComboBox::currentIndexChanged, this, [this] { SpurAendern(); });
  tk::Verbinde(cbPaar, &QComboBox::currentIndexChanged, this, [this] { SpurAendern(); });
  SpurAendern();
}

void TabAusloeschung::Waehle(Genauigkeit g, int paar) {
  // Each change shows its steps; the table ends on the wanted ones.
  cbGenauigkeit->setCurrentIndex(static_cast<int>(g));
  // Pairs count from 1, entries from 0: pair 3 selects entry 2, while 0 and 9 are first brought to
  // 1 and 7.
  cbPaar->setCurrentIndex(std::clamp(paar, 1, 7) - 1);
}

void TabAusloeschung::SpurAendern() {
  spur_ = VerfolgeAusdruck(Gewaehlt(cbGenauigkeit), cbPaar->currentIndex() + 1);
  const Anzeige a = AusloeschungAnzeige(spur_);
  LOperanden->setText(q(a.Text("operanden")));
  LEndergebnis->setText(q(a.Text("endergebnis")));
  Fuelle(GridSpur, *a.TabelleNamens("tabelle"));
}

std::optional<Eingabe> TabAusloeschung::SpurWert(int zeile, int spalte) const {
  return lupe::SpurWert(spur_, zeile, spalte);
}

void TabAusloeschung::SpurZelleOeffnen(int zeile, int spalte) {
  // The value is checked before the header is read: an invalid cell must not reach
  // horizontalHeaderItem.
  const auto wert = SpurWert(zeile, spalte);
  if (!wert || !ZeigeInBitansicht) return;
  ZeigeInBitansicht(*wert,
                    q(SpurWertQuelle(spur_, zeile, tk::s(GridSpur->horizontalHeaderItem(spalte)->text()), *wert)));
}

} // namespace lupe
