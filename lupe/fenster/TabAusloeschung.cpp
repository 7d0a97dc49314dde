#include "lupe/fenster/TabAusloeschung.h"

#include "lupe/fenster/seitenhilfen.h"

#include "basis/toolkit.h"
#include "lupe/logik/dezimal.h"
#include "lupe/logik/praezisionsreihe.h"
#include "numerik/format.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace lupe {

namespace {

using tk::q;

// Columns of the step table: after the step, what a reader looks for first
// (the digits and the losses), then the values they come from.
enum SpurSpalte {
  kNummer,
  kOperation,
  kZiffernStart,
  kZiffern,
  kAusgeloescht,
  kFehlerUlp,
  kErgebnis,
  kExaktStart,
  kExakt,
  kX,
  kY,
  kSpalten
};

// The operand pairs as the decimal constants of the tables.
constexpr const char* kPaare[7][2] = {{"1", "1"}, {"100", "1"}, {"1E100", "0,0001"}, {"10000", "0,0001"}, {"1000000000", "1"}, {"1000", "0,001"}, {"1234567", "0,00012345678"}};

QString reg18(num::Extended v) { return q(num::FloatToStrExp18(v)); }

} // namespace

TabAusloeschung::TabAusloeschung(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* zeile = new QHBoxLayout();
  cbGenauigkeit = Genauigkeitswahl(zeile, this, QStringLiteral("&Genauigkeit:"), "cbGenauigkeit");
  zeile->addSpacing(16);
  auto* lp = new QLabel(QStringLiteral("&Paar:"), this);
  cbPaar = new QComboBox(this);
  cbPaar->setObjectName(QStringLiteral("cbPaar"));
  for (int k = 0; k < 7; ++k)
    cbPaar->addItem(QStringLiteral("%1: A = %2, B = %3")
                        .arg(k + 1)
                        .arg(MitSeparator(kPaare[k][0]), MitSeparator(kPaare[k][1])));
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
                         QStringLiteral("Schritte des Ausdrucks"));
  GridSpur->zusatzMenue = [this](QMenu& menue) {
    const QModelIndex i = GridSpur->currentIndex();
    QAction* a = menue.addAction(QStringLiteral("In der Bitansicht zeigen"));
    a->setEnabled(i.isValid() && SpurWert(i.row(), i.column()).has_value());
    tk::Verbinde(a, &QAction::triggered, this, [this, i] { SpurZelleOeffnen(i.row(), i.column()); });
  };
  tk::Verbinde(GridSpur, &QTableWidget::cellActivated, this,
               [this](int r, int c) { SpurZelleOeffnen(r, c); });
  layout->addWidget(GridSpur, 1);

  LSpurErklaerung = Erklaerung(
      QStringLiteral(
          "((A + B)·(A + B) − A·A − 2·A·B) / (B·B), exakt 1. Jede Operation rechnet im 64-Bit-"
          "Register; erst Schritt 10 rundet auf den gewählten Typ.\n"
          "Exakt vom Start: der Wert des Schritts, exakt aus den gespeicherten A und B gerechnet "
          "(jeder Schritt davor ebenfalls exakt); Richtige Ziffern vom Start vergleichen das "
          "Ergebnis damit und zeigen, was sich seit dem ersten Schritt angesammelt hat.\n"
          "Exaktes Ergebnis des Schritts: exakt für die Operanden, wie das Register sie hält (30 "
          "Stellen; „≈“: gerundet); Richtige Ziffern und ulp des Schritts messen nur die Rundung "
          "dieser einen Operation.\n"
          "ulp: Abstand zweier benachbarter Zahlen des Formats an dieser Stelle (64-Bit-Register, "
          "in Schritt 10 der gewählte Typ).\n"
          "Richtige Ziffern: −log10(|Ergebnis − exakt| / |exakt|), mindestens 0.\n"
          "Ausgelöschte Ziffern: log10(max(|x|, |y|) / |x ± y|), mindestens 0, die bei Addition und "
          "Subtraktion verlorenen Dezimalstellen; ◀ markiert den größten Verlust.\n"
          "Doppelklick oder Eingabetaste auf einem Wert zeigt ihn in der Bitansicht."),
      this, "LSpurErklaerung");
  layout->addWidget(LSpurErklaerung);

  tk::Verbinde(cbGenauigkeit, &QComboBox::currentIndexChanged, this, [this] { SpurAendern(); });
  tk::Verbinde(cbPaar, &QComboBox::currentIndexChanged, this, [this] { SpurAendern(); });
  SpurAendern();
}

void TabAusloeschung::Waehle(Genauigkeit g, int paar) {
  // Each change shows its steps; the table ends on the wanted ones.
  cbGenauigkeit->setCurrentIndex(static_cast<int>(g));
  cbPaar->setCurrentIndex(std::clamp(paar, 1, 7) - 1);
}

void TabAusloeschung::SpurAendern() {
  const Genauigkeit g = Gewaehlt(cbGenauigkeit);
  spur_ = VerfolgeAusdruck(g, cbPaar->currentIndex() + 1);
  LOperanden->setText(QStringLiteral("A = %1, B = %2 (die Konstanten als %3 gespeichert)")
                          .arg(reg18(spur_.a), reg18(spur_.b), QString::fromUtf8(Name(g))));

  const std::optional<double> ende = spur_.EndZiffern();
  if (ende)
    LEndergebnis->setText(QStringLiteral("Endergebnis %1 gegen das exakte Ergebnis 1: %2 richtige Ziffern.")
                              .arg(reg18(*spur_.schritte.back().ergebnis),
                                   ZiffernOderExakt(*ende, "alle")));
  else
    LEndergebnis->setText(QStringLiteral("Kein Endergebnis: Schritt %1 bricht mit „%2“ ab.")
                              .arg(q(spur_.schritte.back().nummer), q(spur_.schritte.back().fehler)));

  std::vector<QStringList> zeilen;
  int markiert = -1;
  for (const Schritt& s : spur_.schritte) {
    QStringList z;
    z << q(s.nummer) << q(s.operation)
      << (s.richtigeZiffernVomStart ? ZiffernOderExakt(*s.richtigeZiffernVomStart, "exakt") : QString())
      << (s.richtigeZiffern ? ZiffernOderExakt(*s.richtigeZiffern, "exakt") : QString())
      << (s.ausgeloeschteZiffern ? ZiffernOderExakt(*s.ausgeloeschteZiffern, "alle") : QString())
      << (s.fehlerUlp ? q(Kurz(*s.fehlerUlp)) : QString())
      << (s.ergebnis ? reg18(*s.ergebnis) : q(s.fehler)) << ExaktText(s.exaktVomStart)
      << (s.exakt ? ExaktText(*s.exakt) : QStringLiteral("—")) << reg18(s.x)
      << (s.y ? reg18(*s.y) : QString());
    if (s.meisteAusloeschung) {
      z[kAusgeloescht] += QStringLiteral("  ◀ größter Verlust");
      markiert = static_cast<int>(zeilen.size());
    }
    zeilen.push_back(z);
  }
  if (spur_.abgestuerzt && spur_.schritte.back().nummer != "10") {
    QStringList z;
    for (int c = 0; c < kSpalten; ++c) z << QString();
    z[kNummer] = QStringLiteral("10");
    z[kOperation] = QStringLiteral("Speichern als %1").arg(Name(g));
    z[kErgebnis] = QStringLiteral("Absturz");
    zeilen.push_back(z);
  }
  GridSpur->Fuelle({QStringLiteral("Schritt"), QStringLiteral("Operation"),
                    QStringLiteral("Richtige Ziffern vom Start"), QStringLiteral("Richtige Ziffern des Schritts"),
                    QStringLiteral("Ausgelöschte Ziffern"), QStringLiteral("Rundungsfehler in ulp"),
                    QStringLiteral("Ergebnis (Register, Schritt 10 gespeichert)"),
                    QStringLiteral("Exakt vom Start (aus A und B)"), QStringLiteral("Exaktes Ergebnis des Schritts"),
                    QStringLiteral("x im Register"), QStringLiteral("y im Register")},
                   zeilen);
  if (markiert >= 0) {
    for (int c = 0; c < kSpalten; ++c) {
      QTableWidgetItem* i = GridSpur->item(markiert, c);
      QFont f = i->font();
      f.setBold(true);
      i->setFont(f);
    }
    GridSpur->resizeColumnsToContents();
  }
}

std::optional<Eingabe> TabAusloeschung::SpurWert(int zeile, int spalte) const {
  if (zeile < 0 || zeile >= static_cast<int>(spur_.schritte.size())) return std::nullopt;
  const Schritt& s = spur_.schritte[static_cast<std::size_t>(zeile)];
  switch (spalte) {
  case kX: return AusWert(s.x);
  case kY: return s.y ? std::optional(AusWert(*s.y)) : std::nullopt;
  case kErgebnis: return s.ergebnis ? std::optional(AusWert(*s.ergebnis)) : std::nullopt;
  case kExakt:
    return s.exakt ? std::optional(AusExakt(*s.exakt, tk::s(ExaktText(*s.exakt)))) : std::nullopt;
  case kExaktStart: return AusExakt(s.exaktVomStart, tk::s(ExaktText(s.exaktVomStart)));
  default: return std::nullopt;
  }
}

void TabAusloeschung::SpurZelleOeffnen(int zeile, int spalte) {
  const auto wert = SpurWert(zeile, spalte);
  if (!wert || !ZeigeInBitansicht) return;
  const QString spaltenName = GridSpur->horizontalHeaderItem(spalte)->text();
  ZeigeInBitansicht(*wert, QStringLiteral("Aus „Auslöschung“, %1, Paar %2, Schritt %3, %4: %5")
                               .arg(cbGenauigkeit->currentText())
                               .arg(cbPaar->currentIndex() + 1)
                               .arg(q(spur_.schritte[static_cast<std::size_t>(zeile)].nummer),
                                    spaltenName, q(wert->text)));
}

} // namespace lupe
