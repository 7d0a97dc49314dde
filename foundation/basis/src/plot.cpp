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
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tk {

namespace {

// Room for the tick labels and the axis names.
constexpr double kRandLinks = 64, kRandRechts = 16, kRandOben = 28, kRandUnten = 44;
// A tooltip belongs to a point within this many pixels.
constexpr double kFangradius = 8;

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

Plot::Bereich Plot::bereich() const {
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
  if (y0 == y1) {
    y0 -= 1;
    y1 += 1;
  }
  const double rand = (y1 - y0) * 0.05;
  return {x0, x1, y0 - rand, y1 + rand};
}

QRectF Plot::zeichenflaeche() const {
  return QRectF(kRandLinks, kRandOben, std::max(10.0, width() - kRandLinks - kRandRechts),
                std::max(10.0, height() - kRandOben - kRandUnten));
}

QPointF Plot::NachPixel(QPointF wert) const { return pixelVon(wert, bereich(), zeichenflaeche()); }

QPointF Plot::pixelVon(QPointF wert, const Bereich& b, const QRectF& f) const {
  const double x = f.left() + (wert.x() - b.x0) / (b.x1 - b.x0) * f.width();
  const double y = f.bottom() - (yAchse(wert.y()) - b.y0) / (b.y1 - b.y0) * f.height();
  return {x, y};
}

std::optional<QString> Plot::TooltipBei(QPoint pos) const {
  double bester = kFangradius * kFangradius;
  std::optional<QString> text;
  const Bereich b = bereich();
  const QRectF f = zeichenflaeche();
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
  d += QStringLiteral(" Strg+C kopiert alle Werte.");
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
  menue.exec(e->globalPos());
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
  const QRectF f = zeichenflaeche();
  const Bereich b = bereich();
  const QFontMetrics fm = p.fontMetrics();

  // Grid and tick labels.
  p.setPen(QColor(225, 225, 225));
  const auto xTeile = Teilstriche(b.x0, b.x1, 8);
  const auto yTeile = Teilstriche(b.y0, b.y1, 6);
  for (double x : xTeile) {
    const double px = f.left() + (x - b.x0) / (b.x1 - b.x0) * f.width();
    p.drawLine(QPointF(px, f.top()), QPointF(px, f.bottom()));
  }
  for (double y : yTeile) {
    const double py = f.bottom() - (y - b.y0) / (b.y1 - b.y0) * f.height();
    p.drawLine(QPointF(f.left(), py), QPointF(f.right(), py));
  }
  p.setPen(palette().text().color());
  for (double x : xTeile) {
    const double px = f.left() + (x - b.x0) / (b.x1 - b.x0) * f.width();
    const QString t = ZahlText(x);
    p.drawText(QPointF(px - fm.horizontalAdvance(t) / 2.0, f.bottom() + fm.ascent() + 4), t);
  }
  for (double y : yTeile) {
    const double py = f.bottom() - (y - b.y0) / (b.y1 - b.y0) * f.height();
    const QString t = logY_ ? QStringLiteral("1E") + ZahlText(y) : ZahlText(y);
    p.drawText(QPointF(f.left() - fm.horizontalAdvance(t) - 6, py + fm.ascent() / 2.0 - 1), t);
  }
  p.drawRect(f);
  p.drawText(QPointF(f.center().x() - fm.horizontalAdvance(xName_) / 2.0, height() - 6.0), xName_);
  p.drawText(QPointF(4, fm.ascent() + 2.0), yName_);
  if (!titel_.isEmpty()) {
    QFont fett = p.font();
    fett.setBold(true);
    p.setFont(fett);
    p.drawText(QPointF(f.center().x() - QFontMetrics(fett).horizontalAdvance(titel_) / 2.0,
                       fm.ascent() + 2.0),
               titel_);
    p.setFont(font());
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
