#include "lupe/fenster/FLupe.h"

#include "lupe/fenster/seitenhilfen.h"

#include "basis/toolkit.h"
#include "lupe/logik/dezimal.h"
#include "lupe/logik/praezisionsreihe.h"
#include "numerik/format.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>

#include <cmath>

namespace lupe {

namespace {

using tk::q;

// Columns of the step table.
enum SpurSpalte {
  kNummer,
  kOperation,
  kX,
  kY,
  kExakt,
  kErgebnis,
  kFehlerUlp,
  kZiffern,
  kAusgeloescht,
  kSpalten
};

// The operand pairs as the decimal constants of the tables.
constexpr const char* kPaare[7][2] = {{"1", "1"}, {"100", "1"}, {"1E100", "0,0001"}, {"10000", "0,0001"}, {"1000000000", "1"}, {"1000", "0,001"}, {"1234567", "0,00012345678"}};

QString MitSeparator(const char* text) {
  return QString::fromUtf8(text).replace(',', q(num::DecimalSeparator()));
}

QString Reg18(num::Extended v) { return q(num::FloatToStrExp18(v)); }

// Every digit when at most 30 are needed, else 30 digits marked as rounded.
QString ExaktText(const mpq_class& x) {
  return HatHoechstens(x, 30) ? q(DezimalVoll(x)) : QStringLiteral("≈ ") + q(DezimalText(x, 30));
}

} // namespace

TFLupe::TFLupe(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("Genauigkeitslupe"));
  auto* layout = new QVBoxLayout(this);
  Tabs = new QTabWidget(this);
  Tabs->setObjectName(QStringLiteral("Tabs"));
  Tabs->addTab(BaueTestpolynom(), QStringLiteral("Testpolynom"));
  Tabs->addTab(BaueAusloeschung(), QStringLiteral("Auslöschung"));
  Tabs->addTab(BaueBitansicht(), QStringLiteral("Bitansicht"));
  SeiteNullstellen = new TabNullstellen(Tabs);
  Tabs->addTab(SeiteNullstellen, QStringLiteral("Nullstellen"));
  SeiteSummen = new TabSummen(Tabs);
  Tabs->addTab(SeiteSummen, QStringLiteral("Summen"));
  SeiteGleichungen = new TabGleichungen(Tabs);
  Tabs->addTab(SeiteGleichungen, QStringLiteral("Gleichungssysteme"));
  layout->addWidget(Tabs);
  resize(1000, 700);
}

void TFLupe::ZeigeThema(Thema thema) {
  switch (thema) {
  case Thema::Testpolynom: Tabs->setCurrentIndex(0); break;
  case Thema::Ausloeschung: Tabs->setCurrentIndex(1); break;
  case Thema::Bitansicht: Tabs->setCurrentIndex(2); break;
  case Thema::Nullstellen: Tabs->setCurrentWidget(SeiteNullstellen); break;
  case Thema::Summen: Tabs->setCurrentWidget(SeiteSummen); break;
  case Thema::Gleichungssysteme: Tabs->setCurrentWidget(SeiteGleichungen); break;
  }
}

// ---- Testpolynom --------------------------------------------------------------

QWidget* TFLupe::BaueTestpolynom() {
  auto* seite = new QWidget(this);
  auto* layout = new QVBoxLayout(seite);
  const mpq_class exakt = TestpolynomExakt();
  LExakt = Erklaerung(
      QStringLiteral("Exakter Wert, exakt für die dezimalen Eingaben a = 77617, b = 33096 und "
                     "die Konstanten (die jedes Format exakt speichert):  f = %1/%2 = %3")
          .arg(q(exakt.get_num().get_str()), q(exakt.get_den().get_str()), q(DezimalText(exakt, 30))),
      seite);
  LExakt->setObjectName(QStringLiteral("LExakt"));
  layout->addWidget(LExakt);

  auto* teiler = new QSplitter(Qt::Horizontal, seite);
  GridReihe = new tk::Tabelle(teiler);
  GridReihe->setObjectName(QStringLiteral("GridReihe"));
  GridReihe->SetzeCsvName("testpolynom.csv");
  GridReihe->setAccessibleName(QStringLiteral("Testpolynom bei p Bits"));
  PlotReihe = new tk::Plot(teiler);
  PlotReihe->setObjectName(QStringLiteral("PlotReihe"));
  teiler->addWidget(GridReihe);
  teiler->addWidget(PlotReihe);
  teiler->setStretchFactor(0, 3);
  teiler->setStretchFactor(1, 2);
  teiler->setSizes({560, 400});
  layout->addWidget(teiler, 1);

  LReiheErklaerung = Erklaerung(
      QStringLiteral("Jede Operation gerundet: Schritte 1 bis 10 der direkten Form in dieser "
                     "Reihenfolge, jede Operation auf p Bits gerundet.  Register 64 Bit, "
                     "gespeichert: das Ergebnis des 64-Bit-Registers, einmal auf p Bits gerundet.\n"
                     "ulp: Abstand zweier benachbarter Zahlen des Formats an dieser Stelle (hier "
                     "mit p Bits beim exakten Wert).\n"
                     "Richtige Ziffern: −log10(|berechnet − exakt| / |exakt|), mindestens 0.\n") +
          q(WarumGleich()),
      seite);
  LReiheErklaerung->setObjectName(QStringLiteral("LReiheErklaerung"));
  layout->addWidget(LReiheErklaerung);
  FuelleReihe();
  return seite;
}

void TFLupe::FuelleReihe() {
  std::vector<QStringList> zeilen;
  tk::Plot::Reihe stufen{QStringLiteral("Jede Operation gerundet"), tk::Plot::Art::Stufen, QColor(0, 70, 200), {}};
  tk::Plot::Reihe genau{QStringLiteral("exakt"), tk::Plot::Art::Linie, QColor(200, 0, 0), {}};
  const double exakt = Stufenwert(TestpolynomExakt());
  for (const Reihenzeile& z : Praezisionsreihe()) {
    zeilen.push_back({QString::number(z.bits), q(WertText(z.jedeOperation)), q(WertText(z.register64)),
                      q(ZiffernText(z.richtigeZiffern)), q(Kurz(z.fehlerUlp))});
    stufen.punkte.emplace_back(z.bits, Stufenwert(z.jedeOperation));
    genau.punkte.emplace_back(z.bits, exakt);
  }
  GridReihe->Fuelle({QStringLiteral("Bits"), QStringLiteral("Jede Operation gerundet"),
                     QStringLiteral("Register 64 Bit, gespeichert"), QStringLiteral("Richtige Ziffern"),
                     QStringLiteral("Fehler in ulp")},
                    zeilen);
  PlotReihe->Leere();
  PlotReihe->SetzeTitel(QStringLiteral("Testpolynom bei p Bits"));
  PlotReihe->SetzeAchsen(QStringLiteral("p (Bits)"), QStringLiteral("sign(f)·log10(1+|f|)"));
  PlotReihe->FuegeHinzu(std::move(stufen));
  PlotReihe->FuegeHinzu(std::move(genau));
}

// ---- Auslöschung --------------------------------------------------------------

QWidget* TFLupe::BaueAusloeschung() {
  auto* seite = new QWidget(this);
  auto* layout = new QVBoxLayout(seite);
  auto* zeile = new QHBoxLayout();
  auto* lg = new QLabel(QStringLiteral("&Genauigkeit:"), seite);
  cbGenauigkeit = new QComboBox(seite);
  cbGenauigkeit->setObjectName(QStringLiteral("cbGenauigkeit"));
  cbGenauigkeit->addItems({QStringLiteral("Single"), QStringLiteral("Double"), QStringLiteral("Extended")});
  lg->setBuddy(cbGenauigkeit);
  auto* lp = new QLabel(QStringLiteral("&Paar:"), seite);
  cbPaar = new QComboBox(seite);
  cbPaar->setObjectName(QStringLiteral("cbPaar"));
  for (int k = 0; k < 7; ++k)
    cbPaar->addItem(QStringLiteral("%1: A = %2, B = %3")
                        .arg(k + 1)
                        .arg(MitSeparator(kPaare[k][0]), MitSeparator(kPaare[k][1])));
  lp->setBuddy(cbPaar);
  zeile->addWidget(lg);
  zeile->addWidget(cbGenauigkeit);
  zeile->addSpacing(16);
  zeile->addWidget(lp);
  zeile->addWidget(cbPaar);
  zeile->addStretch(1);
  layout->addLayout(zeile);

  LOperanden = Erklaerung(QString(), seite);
  LOperanden->setObjectName(QStringLiteral("LOperanden"));
  layout->addWidget(LOperanden);

  GridSpur = new tk::Tabelle(seite);
  GridSpur->setObjectName(QStringLiteral("GridSpur"));
  GridSpur->SetzeCsvName("ausloeschung.csv");
  GridSpur->setAccessibleName(QStringLiteral("Schritte des Ausdrucks"));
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
          "Exaktes Ergebnis: exakt für die binären Operanden, wie das Register sie hält (30 "
          "Stellen; „≈“: gerundet).\n"
          "ulp: Abstand zweier benachbarter Zahlen des Formats an dieser Stelle (64-Bit-Register, "
          "in Schritt 10 der gewählte Typ).\n"
          "Richtige Ziffern: −log10(|Ergebnis − exakt| / |exakt|), mindestens 0.\n"
          "Ausgelöschte Ziffern: log10(max(|x|, |y|) / |x ± y|), die bei Addition und Subtraktion "
          "verlorenen Dezimalstellen; ◀ markiert den größten Verlust.\n"
          "Doppelklick oder Eingabetaste auf einem Wert zeigt ihn in der Bitansicht."),
      seite);
  LSpurErklaerung->setObjectName(QStringLiteral("LSpurErklaerung"));
  layout->addWidget(LSpurErklaerung);

  tk::Verbinde(cbGenauigkeit, &QComboBox::currentIndexChanged, this, [this] { SpurAendern(); });
  tk::Verbinde(cbPaar, &QComboBox::currentIndexChanged, this, [this] { SpurAendern(); });
  SpurAendern();
  return seite;
}

void TFLupe::SpurAendern() {
  const auto g = static_cast<Genauigkeit>(std::max(0, cbGenauigkeit->currentIndex()));
  spur_ = VerfolgeAusdruck(g, cbPaar->currentIndex() + 1);
  LOperanden->setText(QStringLiteral("A = %1, B = %2 (die Konstanten als %3 gespeichert)")
                          .arg(Reg18(spur_.a), Reg18(spur_.b), QString::fromUtf8(Name(g))));

  std::vector<QStringList> zeilen;
  int markiert = -1;
  for (const Schritt& s : spur_.schritte) {
    QStringList z;
    z << q(s.nummer) << q(s.operation) << Reg18(s.x) << (s.y ? Reg18(*s.y) : QString())
      << (s.exakt ? ExaktText(*s.exakt) : QStringLiteral("—"))
      << (s.ergebnis ? Reg18(*s.ergebnis) : q(s.fehler))
      << (s.fehlerUlp ? q(Kurz(*s.fehlerUlp)) : QString())
      << (s.richtigeZiffern ? ZiffernOderExakt(*s.richtigeZiffern, "exakt") : QString())
      << (s.ausgeloeschteZiffern ? ZiffernOderExakt(*s.ausgeloeschteZiffern, "alle") : QString());
    if (s.meisteAusloeschung) {
      z[kAusgeloescht] += QStringLiteral("  ◀ größter Verlust");
      markiert = static_cast<int>(zeilen.size());
    }
    zeilen.push_back(z);
  }
  if (spur_.abgestuerzt && spur_.schritte.back().nummer != "10")
    zeilen.push_back({QStringLiteral("10"), QStringLiteral("Speichern als %1").arg(Name(g)),
                      QString(), QString(), QString(), QStringLiteral("Absturz"), QString(),
                      QString(), QString()});
  GridSpur->Fuelle({QStringLiteral("Schritt"), QStringLiteral("Operation"),
                    QStringLiteral("x im Register"), QStringLiteral("y im Register"),
                    QStringLiteral("Exaktes Ergebnis"), QStringLiteral("Ergebnis (Register, Schritt 10 gespeichert)"),
                    QStringLiteral("Rundungsfehler in ulp"), QStringLiteral("Richtige Ziffern"),
                    QStringLiteral("Ausgelöschte Ziffern")},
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

std::optional<Eingabe> TFLupe::SpurWert(int zeile, int spalte) const {
  if (zeile < 0 || zeile >= static_cast<int>(spur_.schritte.size())) return std::nullopt;
  const Schritt& s = spur_.schritte[static_cast<std::size_t>(zeile)];
  switch (spalte) {
  case kX: return AusWert(s.x);
  case kY: return s.y ? std::optional(AusWert(*s.y)) : std::nullopt;
  case kErgebnis: return s.ergebnis ? std::optional(AusWert(*s.ergebnis)) : std::nullopt;
  case kExakt:
    return s.exakt ? std::optional(AusExakt(*s.exakt, tk::s(ExaktText(*s.exakt)))) : std::nullopt;
  default: return std::nullopt;
  }
}

void TFLupe::SpurZelleOeffnen(int zeile, int spalte) {
  const auto wert = SpurWert(zeile, spalte);
  if (!wert) return;
  const QString spaltenName = GridSpur->horizontalHeaderItem(spalte)->text();
  ZeigeBits(*wert, QStringLiteral("Aus „Auslöschung“, %1, Paar %2, Schritt %3, %4: %5")
                       .arg(cbGenauigkeit->currentText())
                       .arg(cbPaar->currentIndex() + 1)
                       .arg(q(spur_.schritte[static_cast<std::size_t>(zeile)].nummer), spaltenName,
                            q(wert->text)));
  ZeigeThema(Thema::Bitansicht);
}

// ---- Bitansicht ---------------------------------------------------------------

QWidget* TFLupe::BaueBitansicht() {
  auto* seite = new QWidget(this);
  auto* layout = new QVBoxLayout(seite);
  auto* zeile = new QHBoxLayout();
  auto* lz = new QLabel(QStringLiteral("&Zahl:"), seite);
  EdZahl = new QLineEdit(seite);
  EdZahl->setObjectName(QStringLiteral("EdZahl"));
  EdZahl->setPlaceholderText(QStringLiteral("zum Beispiel 0,1"));
  EdZahl->setAccessibleName(QStringLiteral("Dezimalzahl"));
  lz->setBuddy(EdZahl);
  BnZeigen = new QPushButton(QStringLiteral("Zeigen"), seite);
  BnZeigen->setObjectName(QStringLiteral("BnZeigen"));
  zeile->addWidget(lz);
  zeile->addWidget(EdZahl, 1);
  zeile->addWidget(BnZeigen);
  layout->addLayout(zeile);

  LMeldung = Erklaerung(QString(), seite);
  LMeldung->setObjectName(QStringLiteral("LMeldung"));
  QPalette rot = LMeldung->palette();
  rot.setColor(QPalette::WindowText, QColor(180, 0, 0));
  LMeldung->setPalette(rot);
  layout->addWidget(LMeldung);
  LQuelle = Erklaerung(QString(), seite);
  LQuelle->setObjectName(QStringLiteral("LQuelle"));
  layout->addWidget(LQuelle);

  GridBits = new tk::Tabelle(seite);
  GridBits->setObjectName(QStringLiteral("GridBits"));
  GridBits->SetzeCsvName("bitansicht.csv");
  GridBits->setAccessibleName(QStringLiteral("Die Zahl in Single, Double und Extended"));
  layout->addWidget(GridBits, 1);

  LBitErklaerung = Erklaerung(
      QStringLiteral(
          "Exakter Wert: der gespeicherte Binärwert, Ziffer für Ziffer exakt.\n"
          "ulp: Abstand zweier benachbarter Zahlen des Formats an dieser Stelle.\n"
          "Differenz: gespeicherte Zahl minus Eingabe, exakt für die dezimale Eingabe bzw. den "
          "übernommenen Wert. Ein Gleichstand liegt genau in der Mitte zweier Nachbarn und wird "
          "zur Zahl mit gerader letzter Stelle gerundet.\n"
          "Extended speichert das Ganzzahlbit des Signifikanden ausdrücklich, Single und Double "
          "nicht."),
      seite);
  LBitErklaerung->setObjectName(QStringLiteral("LBitErklaerung"));
  layout->addWidget(LBitErklaerung);

  tk::Verbinde(BnZeigen, &QPushButton::clicked, this, [this] { BnZeigenClick(); });
  tk::Verbinde(EdZahl, &QLineEdit::returnPressed, this, [this] { BnZeigenClick(); });
  EdZahl->setText(MitSeparator("0,1"));
  BnZeigenClick();
  return seite;
}

void TFLupe::BnZeigenClick() {
  std::string meldung;
  const auto e = LiesZahl(tk::s(EdZahl->text()), meldung);
  if (!e) {
    LMeldung->setText(q(meldung));
    return;
  }
  LMeldung->clear();
  ZeigeBits(*e, QStringLiteral("Dezimale Eingabe: %1").arg(q(e->text)));
}

void TFLupe::ZeigeBits(const Eingabe& e, const QString& quelle) {
  LQuelle->setText(quelle);
  const auto a = Ansicht(e);
  struct Zeile {
    const char* name;
    std::string FormatAnsicht::*feld;
  };
  const Zeile zeilen[] = {
      {"Vorzeichen", &FormatAnsicht::vorzeichen},
      {"Exponent (Bits)", &FormatAnsicht::exponentBits},
      {"Exponent", &FormatAnsicht::exponentWert},
      {"Ganzzahlbit", &FormatAnsicht::ganzzahlBit},
      {"Signifikand (Bits nach dem Ganzzahlbit)", &FormatAnsicht::signifikandBits},
      {"Hexadezimal", &FormatAnsicht::hex},
      {"Exakter Wert", &FormatAnsicht::exakterWert},
      {"Nächstkleinere Zahl", &FormatAnsicht::darunter},
      {"Nächstgrößere Zahl", &FormatAnsicht::darueber},
      {"ulp", &FormatAnsicht::ulp},
      {"Differenz gespeichert − Eingabe", &FormatAnsicht::differenz},
      {"Rundung", &FormatAnsicht::richtung},
      {"Gleichstand", &FormatAnsicht::gleichstand},
  };
  std::vector<QStringList> texte;
  for (const Zeile& z : zeilen)
    texte.push_back({QString::fromUtf8(z.name), q(a[0].*z.feld), q(a[1].*z.feld), q(a[2].*z.feld)});
  GridBits->Fuelle({QStringLiteral("Eigenschaft"), QStringLiteral("Single"), QStringLiteral("Double"),
                    QStringLiteral("Extended")},
                   texte);
  // Bit fields and encodings line up in a fixed-width font.
  const QFont fest = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  for (int r : {0, 1, 3, 4, 5})
    for (int c = 1; c < 4; ++c) GridBits->item(r, c)->setFont(fest);
  GridBits->resizeColumnsToContents();
}

} // namespace lupe
