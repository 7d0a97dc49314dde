// A small plot drawn with QPainter: axes with ticks, a linear or logarithmic
// y axis, series drawn as lines, steps or dots, a shaded band, tooltips on
// the points. Every number it shows can be copied (Ctrl+C, context menu) as
// tab-separated text, and screen readers get a description of its content.
#pragma once

#include <QColor>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace tk {

// Tick positions of an axis from `von` to `bis`: multiples of 1, 2 or 5 times
// a power of ten, about `ziel` of them, ascending. None when the range is
// empty or not finite, or too narrow for ticks that differ as doubles.
//   Teilstriche(0, 1, 5) -> 0, 0.2, 0.4, 0.6, 0.8, 1
std::vector<double> Teilstriche(double von, double bis, int ziel);

class Plot : public QWidget {
public:
  enum class Art { Linie,
                   Stufen,
                   Punkte };

  struct Reihe {
    QString name;
    Art art = Art::Linie;
    QColor farbe = Qt::blue;
    std::vector<QPointF> punkte;
  };

  // A shaded region between two curves over the same abscissas.
  struct Band {
    QString name;
    QColor farbe = QColor(255, 200, 120);
    std::vector<double> x, unten, oben;
  };

  explicit Plot(QWidget* parent = nullptr);

  void SetzeTitel(const QString& titel);
  void SetzeAchsen(const QString& x, const QString& y);
  // Logarithmic y axis: only positive values are drawn.
  void SetzeLogY(bool log);
  void Leere(); // no series, no band
  void FuegeHinzu(Reihe reihe);
  void SetzeBand(Band band);

  const std::vector<Reihe>& Reihen() const { return reihen_; }

  // Pixel of a value and the reverse, in widget coordinates.
  QPointF NachPixel(QPointF wert) const;
  // The tooltip at a widget position: the nearest point within a few pixels.
  std::optional<QString> TooltipBei(QPoint pos) const;
  // The data as text: one line per point, "series <tab> x <tab> y".
  QString DatenText() const;

  QSize sizeHint() const override { return {420, 300}; }

protected:
  void paintEvent(QPaintEvent* e) override;
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

private:
  struct Bereich {
    double x0 = 0, x1 = 1, y0 = 0, y1 = 1; // y in log10 on a log axis
  };
  Bereich bereich() const;
  QRectF zeichenflaeche() const;
  // NachPixel with the range and the drawing area worked out once, so that
  // painting and tooltips stay linear in the number of points.
  QPointF pixelVon(QPointF wert, const Bereich& b, const QRectF& f) const;
  double yAchse(double y) const; // value on the axis scale (log10 or itself)
  void aktualisiereBeschreibung();
  void kopiere() const;

  QString titel_, xName_, yName_;
  bool logY_ = false;
  std::vector<Reihe> reihen_;
  std::optional<Band> band_;
};

// A number on an axis or in a tooltip, with the suite's decimal separator.
QString ZahlText(double x);

} // namespace tk
