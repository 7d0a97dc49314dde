/*
 * Shows one number bit by bit and on a number line, and lets it be typed, flipped, stepped or
 * handed in from another tab. Each of these ways first gives the combo box's format to stand_,
 * then lets stand_ change its value; where that can fail, the display is redrawn only on success.
 * zeige fills field, source and table and ends in zeigeFormat, which draws the bits, the line and
 * the buttons for the one format; a new choice in the combo box runs only that last part. The bar
 * and the number line draw from their own copies, set by Setze, and the bar reports clicks through
 * Geklickt.
 */
#include "lupe/fenster/TabBitansicht.h"

#include "lupe/fenster/seitenhilfen.h"

#include "lupe/ansicht/bitansicht.h"

#include "basis/toolkit.h"
#include "lupe/logik/dezimal.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <vector>

namespace lupe {

using tk::q;

namespace {

// The colours of the fields, in the bits and in the table.
const QColor kVorzeichen(235, 150, 150);
const QColor kExponent(150, 210, 150);
const QColor kGanzzahl(245, 195, 110);
const QColor kBruch(150, 185, 240);

// The field of bit i.
QColor farbeVon(int i, const Feldlaengen& f) {
  // The lengths add up from the left. With lengths 1, 8 and 0, bit 0 is the sign, bits 1 to 8 are
  // the exponent and bit 9 is already fraction: an integer field of length 0 matches no bit.
  if (i < f.vorzeichen) return kVorzeichen;
  if (i < f.vorzeichen + f.exponent) return kExponent;
  if (i < f.vorzeichen + f.exponent + f.ganzzahl) return kGanzzahl;
  return kBruch;
}

} // namespace

Bitleiste::Bitleiste(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("LeisteBits"));
  setAccessibleName(QString::fromUtf8(kBitsName));
  setCursor(Qt::PointingHandCursor);
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

void Bitleiste::Setze(const std::string& bits, const Feldlaengen& felder) {
  bits_ = bits;
  felder_ = felder;
  setToolTip(QStringLiteral("Vorzeichen (rot), Exponent (grün), %1Signifikand (blau); ein Klick kippt ein Bit")
                 .arg(felder.ganzzahl ? QStringLiteral("Ganzzahlbit (orange), ") : QString()));
  // The size hint depends on the number of bits, so the layout has to ask for it again; a repaint
  // alone would keep the old size.
  updateGeometry();
  update();
}

// Cells as wide as a digit, narrower when the widget is: fields apart by
// half a cell.
std::vector<QRect> Bitleiste::zellen() const {
  const int n = static_cast<int>(bits_.size());
  if (n == 0) return {};
  const int ideal = fontMetrics().horizontalAdvance(QLatin1Char('0')) + 6;
  const int luecken = 3; // after sign, exponent and the integer bit
  // n cells and three half-cell gaps take (2n + 3) / 2 cell widths, which must fit into the width
  // less one pixel on each side. For 32 bits in 600 pixels that gives 598 * 2 / 67 = 17, unless a
  // digit plus 6 is narrower. The lower limit of 4 keeps a cell visible; where it applies, the row
  // can be wider than the widget.
  const int breite = std::max(4, std::min(ideal, (width() - 2) * 2 / (2 * n + luecken)));
  std::vector<QRect> z;
  int x = 1;
  const int grenzen[3] = {felder_.vorzeichen, felder_.vorzeichen + felder_.exponent,
                          felder_.vorzeichen + felder_.exponent + felder_.ganzzahl};
  for (int i = 0; i < n; ++i) {
    // Without an integer bit the last two limits coincide (1, 9, 9 for lengths 1, 8, 0), so both
    // add their half cell before bit 9. The three gaps counted above are used up in either case.
    for (const int g : grenzen)
      if (i == g && g > 0) x += breite / 2;
    z.emplace_back(x, 1, breite - 1, height() - 2);
    x += breite;
  }
  return z;
}

QRect Bitleiste::Zelle(int i) const {
  // Out of range, or before any bits are set, the result is an empty rectangle.
  const auto z = zellen();
  return i >= 0 && i < static_cast<int>(z.size()) ? z[static_cast<std::size_t>(i)] : QRect();
}

QSize Bitleiste::sizeHint() const {
  // Two cells more than there are bits leave room for the three half-cell gaps and the margin.
  const int ideal = fontMetrics().horizontalAdvance(QLatin1Char('0')) + 6;
  return {static_cast<int>(bits_.size() + 2) * ideal, fontMetrics().height() + 8};
}

QSize Bitleiste::minimumSizeHint() const { return {100, fontMetrics().height() + 8}; }

void Bitleiste::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const auto z = zellen();
  for (std::size_t i = 0; i < z.size(); ++i) {
    p.fillRect(z[i], farbeVon(static_cast<int>(i), felder_));
    p.setPen(palette().color(QPalette::Mid));
    // drawRect with a one-pixel pen reaches one pixel past the rectangle's right and bottom; the
    // adjustment keeps the outline on the filled cell.
    p.drawRect(z[i].adjusted(0, 0, -1, -1));
    p.setPen(Qt::black);
    p.drawText(z[i], Qt::AlignCenter, QString(QLatin1Char(bits_[i])));
  }
}

void Bitleiste::mousePressEvent(QMouseEvent* e) {
  // The same layout as in paintEvent, computed anew, so a click hits the cell as drawn at the
  // current width. A click between two cells flips nothing and goes to the base class.
  const auto z = zellen();
  for (std::size_t i = 0; i < z.size(); ++i)
    if (z[i].contains(e->position().toPoint())) {
      if (Geklickt) Geklickt(static_cast<int>(i));
      return;
    }
  QWidget::mousePressEvent(e);
}

Zahlenstrahlbild::Zahlenstrahlbild(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("BildStrahl"));
  setAccessibleName(QStringLiteral("Zahlenstrahl mit den Nachbarn und den Mitten"));
}

void Zahlenstrahlbild::Setze(const std::optional<Zahlenstrahl>& strahl) {
  strahl_ = strahl;
  // No updateGeometry here: the size hints depend on the font alone, not on the value shown.
  update();
}

QSize Zahlenstrahlbild::sizeHint() const { return {600, 3 * fontMetrics().height() + 12}; }
QSize Zahlenstrahlbild::minimumSizeHint() const { return {200, 3 * fontMetrics().height() + 12}; }

void Zahlenstrahlbild::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const int h = fontMetrics().height();
  const int y = h + 6;
  const int links = 50, rechts = width() - 50;
  if (!strahl_) {
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Kein Zahlenstrahl: der Wert oder ein Nachbar ist nicht endlich."));
    return;
  }
  const Zahlenstrahl& s = *strahl_;
  // Linear between the neighbours: the step below can be half the one above.
  const mpq_class breite = s.darueber - s.darunter;
  // The fraction is formed exactly and only then turned into a double, since neighbours may differ
  // too little for double arithmetic. For 1 in Single the step below is half the one above, so the
  // value lies at 1/3: in 600 pixels, with the line from 50 to 550, at x = 216, and the midpoints
  // at 133 and 383. The neighbours must differ, or this divides by zero.
  const auto xVon = [&](const mpq_class& v) {
    const double anteil = mpq_class((v - s.darunter) / breite).get_d();
    return links + static_cast<int>(anteil * (rechts - links));
  };
  p.setPen(QPen(Qt::black, 2));
  p.drawLine(links, y, rechts, y);
  struct Marke {
    // Points into strahl_, which stays unchanged while this paints; no exact number is copied.
    const mpq_class* wert;
    const char* text;
    QColor farbe;
    int laenge;
  };
  const Marke marken[] = {
      {&s.darunter, "darunter", QColor(60, 60, 60), 8},
      {&s.mitteUnten, "Mitte", QColor(150, 150, 150), 5},
      {&s.wert, "Wert", QColor(0, 70, 200), 11},
      {&s.mitteOben, "Mitte", QColor(150, 150, 150), 5},
      {&s.darueber, "darüber", QColor(60, 60, 60), 8},
  };
  for (const Marke& m : marken) {
    const int x = xVon(*m.wert);
    p.setPen(QPen(m.farbe, 2));
    p.drawLine(x, y - m.laenge, x, y + m.laenge);
    p.drawText(QRect(x - 60, y + 10, 120, h), Qt::AlignHCenter | Qt::AlignTop, QString::fromUtf8(m.text));
  }
  // The exact input is marked above the line, so its label stays apart from those below even when
  // it falls on the stored value.
  if (s.eingabe) {
    const int x = xVon(*s.eingabe);
    p.setPen(QPen(QColor(200, 0, 0), 2));
    p.setBrush(QColor(200, 0, 0));
    p.drawPolygon(QPolygon({QPoint(x, y - 3), QPoint(x - 5, y - 11), QPoint(x + 5, y - 11)}));
    p.drawText(QRect(x - 60, 0, 120, h), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Eingabe"));
  }
}

TabBitansicht::TabBitansicht(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* zeile = new QHBoxLayout();
  auto* lz = new QLabel(QString::fromUtf8(kLabelZahl), this);
  EdZahl = new QLineEdit(this);
  EdZahl->setObjectName(QStringLiteral("EdZahl"));
  EdZahl->setPlaceholderText(QString::fromUtf8(kZahlPlatzhalter));
  EdZahl->setAccessibleName(QStringLiteral("Zahl"));
  EdZahl->setToolTip(QString::fromUtf8(kZahlTipp));
  lz->setBuddy(EdZahl);
  BnZeigen = new QPushButton(QString::fromUtf8(kKnopfZeigen), this);
  BnZeigen->setObjectName(QStringLiteral("BnZeigen"));
  zeile->addWidget(lz);
  zeile->addWidget(EdZahl, 1);
  zeile->addWidget(BnZeigen);
  layout->addLayout(zeile);

  auto* zeile2 = new QHBoxLayout();
  auto* lf = new QLabel(QString::fromUtf8(kLabelFormat), this);
  cbFormat = new QComboBox(this);
  cbFormat->setObjectName(QStringLiteral("cbFormat"));
  for (const Bitformat f : kBitformate) cbFormat->addItem(QString::fromUtf8(FormatName(f)));
  lf->setBuddy(cbFormat);
  BnDarunter = new QPushButton(QString::fromUtf8(kKnopfDarunter), this);
  BnDarunter->setObjectName(QStringLiteral("BnDarunter"));
  BnDarueber = new QPushButton(QString::fromUtf8(kKnopfDarueber), this);
  BnDarueber->setObjectName(QStringLiteral("BnDarueber"));
  zeile2->addWidget(lf);
  zeile2->addWidget(cbFormat);
  zeile2->addWidget(BnDarunter);
  zeile2->addWidget(BnDarueber);
  zeile2->addStretch(1);
  layout->addLayout(zeile2);

  LeisteBits = new Bitleiste(this);
  layout->addWidget(LeisteBits);
  BildStrahl = new Zahlenstrahlbild(this);
  layout->addWidget(BildStrahl);
  LStrahl = Erklaerung(QString(), this, "LStrahl");
  layout->addWidget(LStrahl);

  LMeldung = Erklaerung(QString(), this, "LMeldung");
  QPalette rot = LMeldung->palette();
  rot.setColor(QPalette::WindowText, QColor(180, 0, 0));
  LMeldung->setPalette(rot);
  layout->addWidget(LMeldung);
  LQuelle = Erklaerung(QString(), this, "LQuelle");
  layout->addWidget(LQuelle);

  GridBits = NeueTabelle(this, QStringLiteral("GridBits"), "bitansicht.csv",
                         QString());
  layout->addWidget(GridBits, 1);

  LBitErklaerung = Erklaerung(q(BitErklaerung(true)), this, "LBitErklaerung");
  layout->addWidget(LBitErklaerung);

  tk::Verbinde(BnZeigen, &QPushButton::clicked, this, [this] { BnZeigenClick(); });
  tk::Verbinde(EdZahl, &QLineEdit::returnPressed, this, [this] { BnZeigenClick(); });
  // Connected after the formats are in the box: adding the first one changes the current index and
  // would otherwise call zeigeFormat before the other widgets exist.
  tk::Verbinde(cbFormat, &QComboBox::currentIndexChanged, this, [this] { zeigeFormat(); });
  tk::Verbinde(BnDarunter, &QPushButton::clicked, this, [this] { ZeigeNachbar(false); });
  tk::Verbinde(BnDarueber, &QPushButton::clicked, this, [this] { ZeigeNachbar(true); });
  LeisteBits->Geklickt = [this](int bit) { KippeBit(bit); };
  EdZahl->setText(q(MitSeparator(kStartzahl)));
  BnZeigenClick();
}

// A combo box without a choice reports -1; the clamp turns that into the first format instead of
// an index before the array.
Bitformat TabBitansicht::Format() const { return kBitformate[std::clamp(cbFormat->currentIndex(), 0, 3)]; }

void TabBitansicht::BnZeigenClick() {
  stand_.WaehleFormat(Format());
  // isModified tells text typed by the user from text set by setText, which clears the flag. On
  // failure the typed text and the last display stay, and only the message below changes.
  if (stand_.Zeige(tk::s(EdZahl->text()), EdZahl->isModified())) zeige();
  LMeldung->setText(q(stand_.Meldung()));
}

void TabBitansicht::KippeBit(int bit) {
  stand_.WaehleFormat(Format());
  // When nothing was flipped, the display and the message stay as they were.
  if (!stand_.Kippe(bit)) return;
  zeige();
  LMeldung->setText(q(stand_.Meldung()));
}

void TabBitansicht::ZeigeNachbar(bool aufwaerts) {
  stand_.WaehleFormat(Format());
  if (!stand_.Nachbar(aufwaerts)) return;
  zeige();
  LMeldung->setText(q(stand_.Meldung()));
}

void TabBitansicht::ZeigeBits(const Eingabe& e, const QString& quelle) {
  stand_.WaehleFormat(Format());
  // The value is taken as it is, not parsed from its text, so the exact value survives even where
  // the text is shortened.
  stand_.Zeige(e, tk::s(quelle));
  zeige();
  LMeldung->setText(q(stand_.Meldung()));
}

void TabBitansicht::zeige() {
  // Needs a current value: the callers come here only after stand_ has taken one.
  const Eingabe& e = *stand_.Aktuell();
  EdZahl->setText(q(e.text)); // not modified: "Zeigen" shows this value again
  LQuelle->setText(q(stand_.Quelle()));
  {
    // A typed encoding has chosen its format.
    const QSignalBlocker still(cbFormat);
    // Relies on Bitformat's values following the order of kBitformate, from which the entries were
    // made. Unblocked, a changed index would run zeigeFormat here and once more at the end.
    cbFormat->setCurrentIndex(static_cast<int>(stand_.Format()));
  }
  lupe::Fuelle(GridBits, *BitAnzeige(e).TabelleNamens("tabelle"));
  // Bit fields and encodings line up in a fixed-width font, the fields in
  // the colours of the bits; only the font's family is set, so its size
  // follows the table's (the Lupe's zoom).
  QFont fest;
  fest.setFamilies(QFontDatabase::systemFont(QFontDatabase::FixedFont).families());
  fest.setStyleHint(QFont::TypeWriter);
  // item() returns null for a cell without an item, so the table must be filled first and have at
  // least six rows and five columns. A change to the rows of BitAnzeige has to be followed in the
  // row numbers here.
  for (int r : {0, 1, 3, 4, 5})
    for (int c = 1; c < 5; ++c) GridBits->item(r, c)->setFont(fest);
  for (const auto& [r, farbe] : {std::pair{0, kVorzeichen}, std::pair{1, kExponent}, std::pair{4, kBruch}})
    for (int c = 1; c < 5; ++c) GridBits->item(r, c)->setBackground(farbe);
  GridBits->item(3, 3)->setBackground(kGanzzahl);
  // Only after the fonts are set, because the fixed-width text decides how wide the columns must
  // be.
  GridBits->resizeColumnsToContents();
  zeigeFormat();
}

void TabBitansicht::zeigeFormat() {
  stand_.WaehleFormat(Format());
  const auto s = stand_.Stand();
  // Without a value there is nothing to draw; the check also covers the dereference of Aktuell
  // below.
  if (!s) return;
  LeisteBits->Setze(s->bits, s->felder);
  BildStrahl->Setze(StrahlVon(stand_.Format(), *stand_.Aktuell()));
  LStrahl->setText(q(s->strahl));
  // A step that the state does not offer in this direction is disabled, decided anew for each
  // value and format.
  BnDarunter->setEnabled(s->darunter);
  BnDarueber->setEnabled(s->darueber);
}

} // namespace lupe
