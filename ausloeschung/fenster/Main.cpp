#include "Main.h"

#include "basis/toolkit.h"
#include "fenster/lupe_oeffnen.h"
#include "numerik/ganzzahl.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace ausl {

namespace {
QFont Schrift(int pixel) { return tk::Schrift(pixel); }

constexpr int kBreite = 783; // outer size, frame included
constexpr int kHoehe = 540;
} // namespace

TFMain::TFMain(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("FMain"));
  lupe::MitF12(this, lupe::Thema::Ausloeschung);
  setFont(Schrift(11));
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setFixedHeight(41);
  layout->addWidget(Panel1);

  BnBsp1 = new QPushButton(QStringLiteral("Beispiel Ausloeschung"), Panel1);
  BnBsp1->setObjectName(QStringLiteral("BnBsp1"));
  BnBsp1->setGeometry(308, 8, 117, 25);
  tk::Verbinde(BnBsp1, &QPushButton::clicked, this, [this] { BnBsp1Click(); });

  Grid = new TDidGrid(this);
  Grid->setObjectName(QStringLiteral("Grid"));
  Grid->SetColCount(4);
  Grid->SetRowCount(5);
  Grid->SetDefaultRowHeight(24);
  Grid->setFont(Schrift(21));
  Grid->SetChange(false);
  layout->addWidget(Grid);

  // Outer size and place: centred on the desktop. Without a known frame the
  // client area takes the outer size; showEvent corrects it once the window
  // manager's frame is known.
  resize(kBreite, kHoehe);
  if (const QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect desktop = s->virtualGeometry();
    move(desktop.center() - QPoint(kBreite / 2, kHoehe / 2));
  }

  FormCreate();
}

void TFMain::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (gezeigt_) return;
  gezeigt_ = true;
  // The frame's extent arrives from the window manager after mapping.
  QTimer::singleShot(200, this, [this] {
    const int rahmenB = frameGeometry().width() - width();
    const int rahmenH = frameGeometry().height() - height();
    if (rahmenB <= 0 && rahmenH <= 0) return;
    resize(kBreite - rahmenB, kHoehe - rahmenH);
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
      const QRect desktop = s->virtualGeometry();
      move(desktop.center() - QPoint(kBreite / 2, kHoehe / 2));
    }
  });
}

void TFMain::FormCreate() {
  // The grid fills the client area below the panel (the layout).
  Grid->SetCells(1, 0, "A");
  Grid->SetCells(2, 0, "B");
  Grid->SetCells(3, 0, "Ergebnis");
  Grid->SetColWidths(0, 140);
  Grid->SetColWidths(1, 230);
  Grid->SetColWidths(2, 270);
  Grid->SetColWidths(3, 230);
  Zeilenzahl = 0;
}

void TFMain::BnBsp1Click() {
  TabelleSingle(*this);
  TabelleDouble(*this);
  TabelleExtended(*this);
  // Every row 30 high; rows of earlier clicks already are.
  for (int r = 0; r < Grid->RowCount(); ++r)
    if (Grid->RowHeights(r) != 30) Grid->SetRowHeights(r, 30);
}

void TFMain::Beschriftung(const std::string& text) {
  Grid->SetCells(0, num::iadd(Zeilenzahl, 1), text);
}

void TFMain::Zeile(const Tabellenzeile& zeile) { NeueZeile(zeile.a, zeile.b, zeile.ergebnis); }

void TFMain::NeueZeile(const std::string& a, const std::string& b, const std::string& ergebnis) {
  Zeilenzahl = num::iadd(Zeilenzahl, 1);
  Grid->SetRowCount(num::iadd(Zeilenzahl, 1));
  Grid->SetCells(1, Zeilenzahl, a);
  Grid->SetCells(2, Zeilenzahl, b);
  Grid->SetCells(3, Zeilenzahl, ergebnis);
}

} // namespace ausl
