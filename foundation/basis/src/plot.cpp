#include "basis/plot.h"

#include "numerik/format.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QMouseEvent>
#include <QPainterPath>
#include <QRubberBand>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tk {

namespace {

// Space between a label and what it labels, and around the plot.
constexpr double kAbstand = 6;
// Width of a legend entry's sample.
constexpr double kMuster = 20;
// A tooltip belongs to a point within this many pixels.
constexpr double kFangradius = 8;
// One step of the mouse wheel shows this share of the range.
constexpr double kRadFaktor = 0.8;
// A rectangle smaller than this (in pixels) is a click, not a zoom.
constexpr int kKleinstesRechteck = 5;

} // namespace

std::vector<double> Teilstriche(double von, double bis, int ziel) {
  std::vector<double> t;
  const double spanne = bis - von;
  if (!(spanne > 0) || !std::isfinite(spanne) || ziel < 1) return t;
  const double roh = spanne / ziel;
  const double zehner = std::pow(10.0, std::floor(std::log10(roh)));
  double schritt = zehner;
  for (double f : {1.0, 2.0, 5.0, 10.0})
    if (f * zehner >= roh) {
      schritt = f * zehner;
      break;
    }
  if (!(schritt > 0) || !std::isfinite(schritt)) return t;
  // Tick k * schritt for the multiples k in range, counted beforehand: the
  // step may be below half an ulp of the values, where adding it would never
  // advance.
  const double erster = std::ceil(von / schritt);
  const double letzter = std::floor(bis / schritt + 1e-9);
  if (!(letzter - erster >= 0) || !(letzter - erster <= 4.0 * ziel + 4)) return t;
  const int anzahl = static_cast<int>(letzter - erster) + 1;
  for (int i = 0; i < anzahl; ++i) {
    const double v = (erster + i) * schritt;
    // Ticks that coincide as doubles: the range is too narrow for any.
    if (!t.empty() && !(v > t.back())) return {};
    t.push_back(std::fabs(v) < schritt * 1e-9 ? 0.0 : v);
  }
  return t;
}

std::vector<double> LogTeilstriche(double von, double bis, int ziel) {
  const double erste = std::ceil(von), letzte = std::floor(bis);
  if (!(letzte - erste >= 1) || !(letzte - erste <= 4000) || ziel < 1) return Teilstriche(von, bis, ziel);
  // Whole decades, every 1st, 2nd, 5th, 10th, ...: the smallest step that
  // puts at most ziel + 1 of them on the axis, so a short axis (a large font,
  // a scaled screen) gets few labels, never every decade.
  double schritt = 1;
  for (double zehner = 1; zehner <= 1e4; zehner *= 10) {
    bool passt = false;
    for (const double f : {1.0, 2.0, 5.0}) {
      schritt = f * zehner;
      if (std::floor(letzte / schritt) - std::ceil(erste / schritt) + 1 <= ziel + 1) {
        passt = true;
        break;
      }
    }
    if (passt) break;
  }
  std::vector<double> t;
  for (double k = std::ceil(erste / schritt); k * schritt <= letzte; ++k) t.push_back(k * schritt == 0 ? 0.0 : k * schritt);
  return t;
}

QString ZahlText(double x) {
  return QString::fromStdString(num::FloatToStr(static_cast<long double>(x)));
}

Plot::Plot(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setMinimumSize(200, 150);
  aktualisiereBeschreibung();
}

void Plot::SetzeTitel(const QString& titel) {
  titel_ = titel;
  aktualisiereBeschreibung();
  update();
}

void Plot::SetzeAchsen(const QString& x, const QString& y) {
  xName_ = x;
  yName_ = y;
  aktualisiereBeschreibung();
  update();
}

void Plot::SetzeLogY(bool log) {
  logY_ = log;
  update();
}

void Plot::Leere() {
  reihen_.clear();
  band_.reset();
  ansicht_.reset();
  aktualisiereBeschreibung();
  update();
}

void Plot::FuegeHinzu(Reihe reihe) {
  reihen_.push_back(std::move(reihe));
  aktualisiereBeschreibung();
  update();
}

void Plot::SetzeBand(Band band) {
  band_ = std::move(band);
  aktualisiereBeschreibung();
  update();
}

double Plot::yAchse(double y) const {
  if (!logY_) return y;
  return y > 0 ? std::log10(y) : std::numeric_limits<double>::quiet_NaN();
}

Plot::Bereich Plot::bereich() const { return ansicht_ ? *ansicht_ : alles(); }

Plot::Bereich Plot::alles() const {
  double x0 = std::numeric_limits<double>::infinity(), x1 = -x0, y0 = x0, y1 = -x0;
  const auto nimm = [&](double x, double y) {
    const double ya = yAchse(y);
    if (!std::isfinite(x) || !std::isfinite(ya)) return;
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, ya);
    y1 = std::max(y1, ya);
  };
  for (const Reihe& r : reihen_)
    for (const QPointF& p : r.punkte) nimm(p.x(), p.y());
  if (band_)
    for (std::size_t i = 0; i < band_->x.size(); ++i) {
      nimm(band_->x[i], band_->unten[i]);
      nimm(band_->x[i], band_->oben[i]);
    }
  Bereich b;
  if (x0 > x1) return b; // nothing to draw
  if (x0 == x1) {
    x0 -= 1;
    x1 += 1;
  }
  if (logY_) {
    // From decade to decade, so that both ends carry a tick.
    y0 = std::floor(y0);
    y1 = std::max(std::ceil(y1), y0 + 1);
    return {x0, x1, y0, y1};
  }
  if (y0 == y1) {
    y0 -= 1;
    y1 += 1;
  }
  const double rand = (y1 - y0) * 0.05;
  return {x0, x1, y0 - rand, y1 + rand};
}

QString Plot::yText(double y) const {
  if (!logY_) return ZahlText(y);
  if (y == std::floor(y)) return QStringLiteral("1E") + QString::number(static_cast<long long>(y));
  // Within a decade (zoomed in): the value with three digits.
  QString t = QString::number(std::pow(10.0, y), 'g', 3).replace(QStringLiteral("e"), QStringLiteral("E"));
  return t.replace('.', QString::fromStdString(num::DecimalSeparator()));
}

// The margins follow the font: the widest tick label on the left, half the
// last x label on the right, the title and the legend's lines on top.
Plot::Aufbau Plot::aufbau(const Bereich& b) const {
  Aufbau a;
  const QFontMetricsF fm(font());
  const double zeile = fm.height();

  // The y axis's name on the left of the top line, the title beside it when
  // both fit, else on a line of its own above it.
  double oben = kAbstand / 2 + zeile;
  if (!titel_.isEmpty()) {
    QFont fett = font();
    fett.setBold(true);
    const double titel = QFontMetricsF(fett).horizontalAdvance(titel_);
    a.eigeneTitelzeile = fm.horizontalAdvance(yName_) + 2 * kAbstand + titel + kAbstand > width();
    if (a.eigeneTitelzeile) oben += zeile;
  }
  // The legend flows in lines below, from the left edge.
  const double anfang = kAbstand / 2, ende = width() - kAbstand / 2;
  double x = anfang;
  int zeilen = 0;
  const auto stelle = [&](int reihe, const QString& name) {
    const double breite = kMuster + kAbstand + fm.horizontalAdvance(name) + 2 * kAbstand;
    if (zeilen == 0 || (x + breite > ende && x > anfang)) {
      ++zeilen;
      x = anfang;
    }
    a.legende.push_back({reihe, QPointF(x, oben + zeilen * zeile - fm.descent())});
    x += breite;
  };
  for (std::size_t i = 0; i < reihen_.size(); ++i)
    if (!reihen_[i].name.isEmpty()) stelle(static_cast<int>(i), reihen_[i].name);
  if (band_ && !band_->name.isEmpty()) stelle(-1, band_->name);
  oben += zeilen * zeile + kAbstand;
  const double unten = 2 * zeile + 2 * kAbstand;

  // As many y ticks as the height holds at least a text line apart (in the
  // font's real height, at every scale and zoom), the widest label on the
  // left; a height for less keeps one.
  const double hoehe = std::max(10.0, height() - oben - unten);
  for (int yZiel = std::clamp(static_cast<int>(hoehe / (2.5 * zeile)), 1, 6);; --yZiel) {
    a.yTeile = logY_ ? LogTeilstriche(b.y0, b.y1, yZiel) : Teilstriche(b.y0, b.y1, yZiel);
    if (a.yTeile.size() < 2 || (a.yTeile[1] - a.yTeile[0]) / (b.y1 - b.y0) * hoehe >= zeile) break;
    if (yZiel == 1) {
      a.yTeile.resize(1);
      break;
    }
  }
  double links = fm.horizontalAdvance(QStringLiteral("000"));
  for (double y : a.yTeile) links = std::max(links, fm.horizontalAdvance(yText(y)));
  links += 2 * kAbstand;
  // As many x ticks as the width holds apart, half the last label on the right.
  double rechts = 2 * kAbstand;
  for (int xZiel = 8;; xZiel = std::max(2, xZiel / 2)) {
    a.xTeile = Teilstriche(b.x0, b.x1, xZiel);
    double breitestes = 0;
    for (double t : a.xTeile) breitestes = std::max(breitestes, fm.horizontalAdvance(ZahlText(t)));
    rechts = 2 * kAbstand;
    if (!a.xTeile.empty()) rechts = std::max(rechts, fm.horizontalAdvance(ZahlText(a.xTeile.back())) / 2 + kAbstand);
    const double platz = (width() - links - rechts) / static_cast<double>(std::max<std::size_t>(1, a.xTeile.size()));
    if (xZiel == 2 || platz >= breitestes + 2 * kAbstand) break;
  }
  a.flaeche = QRectF(links, oben, std::max(10.0, width() - links - rechts), std::max(10.0, height() - oben - unten));
  return a;
}

QRectF Plot::Zeichenflaeche() const { return aufbau(bereich()).flaeche; }

std::vector<double> Plot::YTeilstriche() const {
  std::vector<double> t = aufbau(bereich()).yTeile;
  if (logY_)
    for (double& y : t) y = std::pow(10.0, y);
  return t;
}

QPointF Plot::NachPixel(QPointF wert) const {
  const Bereich b = bereich();
  return pixelVon(wert, b, aufbau(b).flaeche);
}

QPointF Plot::NachWert(QPointF pixel) const {
  const Bereich b = bereich();
  const QRectF f = aufbau(b).flaeche;
  const double x = b.x0 + (pixel.x() - f.left()) / f.width() * (b.x1 - b.x0);
  const double y = b.y0 + (f.bottom() - pixel.y()) / f.height() * (b.y1 - b.y0);
  return {x, logY_ ? std::pow(10.0, y) : y};
}

void Plot::ZeigeAlles() {
  ansicht_.reset();
  update();
}

QPointF Plot::pixelVon(QPointF wert, const Bereich& b, const QRectF& f) const {
  const double x = f.left() + (wert.x() - b.x0) / (b.x1 - b.x0) * f.width();
  const double y = f.bottom() - (yAchse(wert.y()) - b.y0) / (b.y1 - b.y0) * f.height();
  return {x, y};
}

std::optional<QString> Plot::TooltipBei(QPoint pos) const {
  double bester = kFangradius * kFangradius;
  std::optional<QString> text;
  const Bereich b = bereich();
  const QRectF f = aufbau(b).flaeche;
  if (!f.adjusted(-kFangradius, -kFangradius, kFangradius, kFangradius).contains(pos)) return text;
  for (const Reihe& r : reihen_)
    for (const QPointF& p : r.punkte) {
      const QPointF px = pixelVon(p, b, f);
      if (!std::isfinite(px.y())) continue;
      const double dx = px.x() - pos.x(), dy = px.y() - pos.y();
      if (dx * dx + dy * dy <= bester) {
        bester = dx * dx + dy * dy;
        text = r.name + QStringLiteral(": ") + xName_ + QStringLiteral(" = ") + ZahlText(p.x()) +
               QStringLiteral(", ") + yName_ + QStringLiteral(" = ") + ZahlText(p.y());
      }
    }
  return text;
}

QString Plot::DatenText() const {
  QString t;
  for (const Reihe& r : reihen_)
    for (const QPointF& p : r.punkte)
      t += r.name + '\t' + ZahlText(p.x()) + '\t' + ZahlText(p.y()) + '\n';
  if (band_)
    for (std::size_t i = 0; i < band_->x.size(); ++i)
      t += band_->name + '\t' + ZahlText(band_->x[i]) + '\t' + ZahlText(band_->unten[i]) + '\t' +
           ZahlText(band_->oben[i]) + '\n';
  return t;
}

void Plot::aktualisiereBeschreibung() {
  setAccessibleName(titel_.isEmpty() ? QStringLiteral("Diagramm") : titel_);
  QString d = QStringLiteral("Diagramm: %1 über %2.").arg(yName_, xName_);
  for (const Reihe& r : reihen_) {
    d += QStringLiteral(" Reihe %1 mit %2 Punkten").arg(r.name).arg(r.punkte.size());
    if (!r.punkte.empty())
      d += QStringLiteral(", von %1 = %2 bis %1 = %3")
               .arg(xName_, ZahlText(r.punkte.front().x()), ZahlText(r.punkte.back().x()));
    d += '.';
  }
  if (band_) d += QStringLiteral(" Schattiertes Band: %1.").arg(band_->name);
  d += QStringLiteral(" Strg+C kopiert alle Werte. Mausrad oder ein Rechteck mit der linken Maustaste "
                      "vergrößert, Doppelklick zeigt alles.");
  setAccessibleDescription(d);
}

void Plot::kopiere() const { QApplication::clipboard()->setText(DatenText()); }

void Plot::keyPressEvent(QKeyEvent* e) {
  if (e->matches(QKeySequence::Copy)) {
    kopiere();
    return;
  }
  QWidget::keyPressEvent(e);
}

void Plot::contextMenuEvent(QContextMenuEvent* e) {
  QMenu menue(this);
  menue.addAction(QStringLiteral("Werte kopieren"), this, [this] { kopiere(); });
  menue.addAction(QStringLiteral("Alles zeigen"), this, [this] { ZeigeAlles(); })->setEnabled(Gezoomt());
  menue.exec(e->globalPos());
}

// The wheel zooms around the value under the pointer, which stays there.
void Plot::wheelEvent(QWheelEvent* e) {
  const double stufen = e->angleDelta().y() / 120.0;
  const Bereich b = bereich();
  const QRectF f = aufbau(b).flaeche;
  if (stufen == 0 || !f.contains(e->position())) {
    e->ignore();
    return;
  }
  // Values per pixel shrink by the factor; the drawing area of the new view
  // may differ by a label's width, so it is worked out again until it stays.
  const double faktor = std::pow(kRadFaktor, stufen);
  const QPointF zeiger = e->position();
  const double wx = b.x0 + (zeiger.x() - f.left()) / f.width() * (b.x1 - b.x0);
  const double wy = b.y0 + (f.bottom() - zeiger.y()) / f.height() * (b.y1 - b.y0);
  const double sx = (b.x1 - b.x0) / f.width() * faktor, sy = (b.y1 - b.y0) / f.height() * faktor;
  if (!(sx * f.width() > 1e-12 * (std::fabs(wx) + 1e-300)) || !(sy * f.height() > 1e-12 * (std::fabs(wy) + 1e-300)) ||
      !std::isfinite(sx) || !std::isfinite(sy))
    return; // not beyond what doubles tell apart
  QRectF neueFlaeche = f;
  Bereich neu;
  for (int i = 0; i < 3; ++i) {
    neu.x0 = wx - (zeiger.x() - neueFlaeche.left()) * sx;
    neu.x1 = neu.x0 + neueFlaeche.width() * sx;
    neu.y0 = wy - (neueFlaeche.bottom() - zeiger.y()) * sy;
    neu.y1 = neu.y0 + neueFlaeche.height() * sy;
    neueFlaeche = aufbau(neu).flaeche;
  }
  ansicht_ = neu;
  update();
}

void Plot::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(e);
    return;
  }
  rechteckStart_ = e->position().toPoint();
  if (!rechteck_) rechteck_ = new QRubberBand(QRubberBand::Rectangle, this);
  rechteck_->setGeometry(QRect(*rechteckStart_, QSize()));
  rechteck_->show();
}

void Plot::mouseMoveEvent(QMouseEvent* e) {
  if (rechteckStart_ && rechteck_) rechteck_->setGeometry(QRect(*rechteckStart_, e->position().toPoint()).normalized());
  QWidget::mouseMoveEvent(e);
}

// The rectangle drawn becomes the view.
void Plot::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !rechteckStart_) {
    QWidget::mouseReleaseEvent(e);
    return;
  }
  const QRectF r = QRectF(QPointF(*rechteckStart_), e->position()).normalized();
  rechteckStart_.reset();
  if (rechteck_) rechteck_->hide();
  if (r.width() < kKleinstesRechteck || r.height() < kKleinstesRechteck) return;
  const Bereich b = bereich();
  const QRectF f = aufbau(b).flaeche;
  const QRectF innen = r.intersected(f);
  if (innen.isEmpty()) return;
  const auto wx = [&](double px) { return b.x0 + (px - f.left()) / f.width() * (b.x1 - b.x0); };
  const auto wy = [&](double py) { return b.y0 + (f.bottom() - py) / f.height() * (b.y1 - b.y0); };
  const Bereich neu{wx(innen.left()), wx(innen.right()), wy(innen.bottom()), wy(innen.top())};
  if (!(neu.x1 > neu.x0) || !(neu.y1 > neu.y0)) return;
  ansicht_ = neu;
  update();
}

void Plot::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) ZeigeAlles();
  else QWidget::mouseDoubleClickEvent(e);
}

bool Plot::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* hilfe = static_cast<QHelpEvent*>(e);
    if (const auto text = TooltipBei(hilfe->pos())) QToolTip::showText(hilfe->globalPos(), *text, this);
    else QToolTip::hideText();
    return true;
  }
  return QWidget::event(e);
}

void Plot::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(rect(), palette().base());
  const Bereich b = bereich();
  const Aufbau a = aufbau(b);
  const QRectF f = a.flaeche;
  const QFontMetricsF fm(font());
  const auto pxX = [&](double x) { return f.left() + (x - b.x0) / (b.x1 - b.x0) * f.width(); };
  const auto pxY = [&](double y) { return f.bottom() - (y - b.y0) / (b.y1 - b.y0) * f.height(); };

  // Grid and tick labels.
  p.setPen(QColor(225, 225, 225));
  for (double x : a.xTeile) p.drawLine(QPointF(pxX(x), f.top()), QPointF(pxX(x), f.bottom()));
  for (double y : a.yTeile) p.drawLine(QPointF(f.left(), pxY(y)), QPointF(f.right(), pxY(y)));
  p.setPen(palette().text().color());
  for (double x : a.xTeile) {
    const QString t = ZahlText(x);
    p.drawText(QPointF(pxX(x) - fm.horizontalAdvance(t) / 2.0, f.bottom() + fm.ascent() + kAbstand / 2), t);
  }
  for (double y : a.yTeile) {
    const QString t = yText(y);
    p.drawText(QPointF(f.left() - fm.horizontalAdvance(t) - kAbstand, pxY(y) + fm.ascent() / 2.0 - 1), t);
  }
  p.drawRect(f);
  p.drawText(QPointF(f.center().x() - fm.horizontalAdvance(xName_) / 2.0, height() - fm.descent() - kAbstand / 2),
             xName_);
  const double obenLinie = kAbstand / 2 + fm.ascent();
  p.drawText(QPointF(kAbstand / 2, obenLinie + (a.eigeneTitelzeile ? fm.height() : 0)), yName_);
  if (!titel_.isEmpty()) {
    QFont fett = p.font();
    fett.setBold(true);
    p.setFont(fett);
    const QFontMetricsF fmFett(fett);
    // Centred over the drawing area where there is room, cut with "…" where
    // not even a line of its own holds it.
    const QString titel = fmFett.elidedText(titel_, Qt::ElideRight, width() - kAbstand);
    const double breite = fmFett.horizontalAdvance(titel);
    const double frei = a.eigeneTitelzeile ? kAbstand / 2 : kAbstand / 2 + fm.horizontalAdvance(yName_) + 2 * kAbstand;
    const double links = std::min(std::max(frei, f.center().x() - breite / 2.0), width() - kAbstand / 2 - breite);
    p.drawText(QPointF(std::max(kAbstand / 2, links), obenLinie), titel);
    p.setFont(font());
  }
  // The legend: a sample of each series as it is drawn, then its name.
  for (const Eintrag& e : a.legende) {
    const double mitte = e.ort.y() - fm.ascent() / 2.0 + fm.descent() / 2.0;
    const QRectF muster(e.ort.x(), mitte - fm.ascent() / 3.0, kMuster, 2 * fm.ascent() / 3.0);
    QString name;
    if (e.reihe < 0) {
      p.fillRect(muster, band_->farbe);
      name = band_->name;
    } else {
      const Reihe& r = reihen_[static_cast<std::size_t>(e.reihe)];
      p.setPen(QPen(r.farbe, 2));
      p.setBrush(r.farbe);
      if (r.art == Art::Punkte) p.drawEllipse(muster.center(), 2.5, 2.5);
      else p.drawLine(QPointF(muster.left(), mitte), QPointF(muster.right(), mitte));
      name = r.name;
    }
    p.setPen(palette().text().color());
    p.drawText(QPointF(e.ort.x() + kMuster + kAbstand, e.ort.y()), name);
  }

  p.setClipRect(f.adjusted(-1, -1, 1, 1));
  if (band_ && !band_->x.empty()) {
    QPainterPath pfad;
    const auto& x = band_->x;
    pfad.moveTo(pixelVon({x.front(), band_->oben.front()}, b, f));
    for (std::size_t i = 1; i < x.size(); ++i) pfad.lineTo(pixelVon({x[i], band_->oben[i]}, b, f));
    for (std::size_t i = x.size(); i-- > 0;) pfad.lineTo(pixelVon({x[i], band_->unten[i]}, b, f));
    pfad.closeSubpath();
    p.fillPath(pfad, band_->farbe);
  }
  for (const Reihe& r : reihen_) {
    p.setPen(QPen(r.farbe, 2));
    p.setBrush(r.farbe);
    std::optional<QPointF> vorher;
    for (const QPointF& w : r.punkte) {
      const QPointF px = pixelVon(w, b, f);
      if (!std::isfinite(px.y())) {
        vorher.reset();
        continue;
      }
      switch (r.art) {
      case Art::Punkte: p.drawEllipse(px, 2.5, 2.5); break;
      case Art::Linie:
        if (vorher) p.drawLine(*vorher, px);
        break;
      case Art::Stufen:
        // Horizontal to the new abscissa, then vertical to the new value.
        if (vorher) {
          p.drawLine(*vorher, QPointF(px.x(), vorher->y()));
          p.drawLine(QPointF(px.x(), vorher->y()), px);
        }
        break;
      }
      vorher = px;
    }
  }
}

} // namespace tk
