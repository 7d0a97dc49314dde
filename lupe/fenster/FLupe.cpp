#include "lupe/fenster/FLupe.h"

#include "basis/toolkit.h"
#include "lupe/ansicht/ansicht.h"

#include <QKeySequence>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace lupe {

namespace {

// The zoom of every Lupe of the process: a Lupe closed and opened again
// keeps it.
int zoomStufe = 0;
constexpr double kZoomFaktor = 1.2;

// What a window frame adds around the client area before the window manager
// has told: a title bar and thin borders.
const QSize kRahmen(16, 48);

// A tab's title, by its place in the tab bar.
QString titel(Thema t) { return QString::fromUtf8(kReiterTitel[static_cast<int>(t)]); }

} // namespace

TFLupe::TFLupe(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(QString::fromUtf8(kLupenTitel));
  // The zoom first, so that the tabs are built in their font, not changed
  // to it (a table measures its columns again on each change).
  grundgroesse_ = font().pointSizeF();
  tk::MitTaste(this, QKeySequence::ZoomIn, [this] { SetzeZoom(zoomStufe + 1); });
  tk::MitTaste(this, QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { SetzeZoom(zoomStufe + 1); });
  tk::MitTaste(this, QKeySequence::ZoomOut, [this] { SetzeZoom(zoomStufe - 1); });
  tk::MitTaste(this, QKeySequence(Qt::CTRL | Qt::Key_0), [this] { SetzeZoom(0); });
  SetzeZoom(zoomStufe);

  auto* layout = new QVBoxLayout(this);
  Tabs = new QTabWidget(this);
  Tabs->setObjectName(QStringLiteral("Tabs"));
  // Each tab is built when it is first shown or asked for: the first paint
  // needs only the first, built while it is the only one (the tab bar lays
  // out its tabs anew on each change of the current tab).
  stelleAuf(SeiteTestpolynom, Thema::Testpolynom, titel(Thema::Testpolynom));
  SeiteTestpolynom.Hole();
  stelleAuf<TabAusloeschung>(SeiteAusloeschung, Thema::Ausloeschung, titel(Thema::Ausloeschung),
                             [this](TabAusloeschung& t) {
                               // A value of a step goes to the bit view, which comes to the front.
                               t.ZeigeInBitansicht = [this](const Eingabe& e, const QString& quelle) {
                                 SeiteBitansicht->ZeigeBits(e, quelle);
                                 ZeigeThema(Thema::Bitansicht);
                               };
                             });
  stelleAuf(SeiteBitansicht, Thema::Bitansicht, titel(Thema::Bitansicht));
  stelleAuf(SeiteNullstellen, Thema::Nullstellen, titel(Thema::Nullstellen));
  stelleAuf(SeiteSummen, Thema::Summen, titel(Thema::Summen));
  stelleAuf(SeiteGleichungen, Thema::Gleichungssysteme, titel(Thema::Gleichungssysteme));
  stelleAuf<TabAusdruck>(SeiteAusdruck, Thema::Ausdruck, titel(Thema::Ausdruck), [this](TabAusdruck& t) {
    t.ZeigeInBitansicht = [this](const Eingabe& e, const QString& quelle) {
      SeiteBitansicht->ZeigeBits(e, quelle);
      ZeigeThema(Thema::Bitansicht);
    };
  });
  layout->addWidget(Tabs);
  tk::Verbinde(Tabs, &QTabWidget::currentChanged, this, [this](int index) { baue(index); });

  // 1000 by 700, or less on a small screen (a projector, a scale factor).
  resize(QSize(1000, 700).boundedTo(screen()->availableGeometry().size() - kRahmen));
}

template <class T>
void TFLupe::stelleAuf(Seite<T>& seite, Thema thema, const QString& titel, std::function<void(T&)> danach) {
  const int index = static_cast<int>(thema);
  Tabs->insertTab(index, new QWidget(Tabs), titel);
  bauer_[index] = [&seite] { seite.Hole(); };
  seite.bauer_ = [this, index, danach = std::move(danach)] {
    auto* tab = new T(Tabs);
    if (danach) danach(*tab);
    // The tab in the stand-in's place, current when that was.
    QWidget* platzhalter = Tabs->widget(index);
    const bool aktuell = Tabs->currentIndex() == index;
    ersetzt_ = true;
    Tabs->insertTab(index, tab, Tabs->tabText(index));
    if (aktuell) Tabs->setCurrentIndex(index);
    Tabs->removeTab(index + 1);
    ersetzt_ = false;
    delete platzhalter;
    return tab;
  };
}

void TFLupe::baue(int index) {
  if (ersetzt_ || index < 0 || index >= static_cast<int>(std::size(bauer_))) return;
  bauer_[index]();
}

void TFLupe::ZeigeThema(Thema thema) {
  const int index = static_cast<int>(thema);
  baue(index);
  Tabs->setCurrentIndex(index);
}

void TFLupe::SetzeZoom(int stufe) {
  zoomStufe = std::clamp(stufe, kZoomMin, kZoomMax);
  if (!(grundgroesse_ > 0)) return; // a font in pixels: left as it is
  QFont f = font();
  f.setPointSizeF(grundgroesse_ * std::pow(kZoomFaktor, zoomStufe));
  setFont(f);
}

int TFLupe::Zoom() { return zoomStufe; }

void TFLupe::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!gezeigt_) passeInDenBildschirm();
  gezeigt_ = true;
}

// Within the available part of its screen: smaller when needed, moved in
// where it would stick out.
void TFLupe::passeInDenBildschirm() {
  if (!isWindow()) return;
  const QRect frei = screen()->availableGeometry();
  const QSize groesse = size().boundedTo(frei.size() - kRahmen);
  resize(groesse);
  const int rechts = frei.right() + 1 - groesse.width() - kRahmen.width();
  const int unten = frei.bottom() + 1 - groesse.height() - kRahmen.height();
  move(std::clamp(x(), frei.left(), std::max(frei.left(), rechts)),
       std::clamp(y(), frei.top(), std::max(frei.top(), unten)));
}

} // namespace lupe
