#include "lupe/fenster/TabBitansicht.h"

#include "lupe/fenster/seitenhilfen.h"

#include "basis/toolkit.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace lupe {

using tk::q;

TabBitansicht::TabBitansicht(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* zeile = new QHBoxLayout();
  auto* lz = new QLabel(QStringLiteral("&Zahl:"), this);
  EdZahl = new QLineEdit(this);
  EdZahl->setObjectName(QStringLiteral("EdZahl"));
  EdZahl->setPlaceholderText(QStringLiteral("zum Beispiel 0,1"));
  EdZahl->setAccessibleName(QStringLiteral("Dezimalzahl"));
  lz->setBuddy(EdZahl);
  BnZeigen = new QPushButton(QStringLiteral("Zeigen"), this);
  BnZeigen->setObjectName(QStringLiteral("BnZeigen"));
  zeile->addWidget(lz);
  zeile->addWidget(EdZahl, 1);
  zeile->addWidget(BnZeigen);
  layout->addLayout(zeile);

  LMeldung = Erklaerung(QString(), this, "LMeldung");
  QPalette rot = LMeldung->palette();
  rot.setColor(QPalette::WindowText, QColor(180, 0, 0));
  LMeldung->setPalette(rot);
  layout->addWidget(LMeldung);
  LQuelle = Erklaerung(QString(), this, "LQuelle");
  layout->addWidget(LQuelle);

  GridBits = NeueTabelle(this, QStringLiteral("GridBits"), "bitansicht.csv",
                         QStringLiteral("Die Zahl in Single, Double und Extended"));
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
      this, "LBitErklaerung");
  layout->addWidget(LBitErklaerung);

  tk::Verbinde(BnZeigen, &QPushButton::clicked, this, [this] { BnZeigenClick(); });
  tk::Verbinde(EdZahl, &QLineEdit::returnPressed, this, [this] { BnZeigenClick(); });
  EdZahl->setText(MitSeparator("0,1"));
  BnZeigenClick();
}

void TabBitansicht::BnZeigenClick() {
  std::string meldung;
  const auto e = LiesZahl(tk::s(EdZahl->text()), meldung);
  if (!e) {
    LMeldung->setText(q(meldung));
    return;
  }
  LMeldung->clear();
  ZeigeBits(*e, QStringLiteral("Dezimale Eingabe: %1").arg(q(e->text)));
}

void TabBitansicht::ZeigeBits(const Eingabe& e, const QString& quelle) {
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
  // Bit fields and encodings line up in a fixed-width font; only its family
  // is set, so its size follows the table's (the Lupe's zoom).
  QFont fest;
  fest.setFamilies(QFontDatabase::systemFont(QFontDatabase::FixedFont).families());
  fest.setStyleHint(QFont::TypeWriter);
  for (int r : {0, 1, 3, 4, 5})
    for (int c = 1; c < 4; ++c) GridBits->item(r, c)->setFont(fest);
  GridBits->resizeColumnsToContents();
}

} // namespace lupe
