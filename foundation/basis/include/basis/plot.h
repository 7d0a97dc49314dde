// A small plot drawn with QPainter: axes with ticks, a linear or logarithmic
// y axis (ticks at whole decades), series drawn as lines, steps or dots, a
// shaded band, a legend, tooltips on the points. The mouse wheel zooms around
// the pointer and a rectangle drawn with the left button zooms into it; a
// double click shows everything again. Every number it shows can be copied
// (Ctrl+C, context menu) as tab-separated text, and screen readers get a
// description of its content. Margins follow the font, so a larger font
// (a zoom of the window) keeps every label inside.
#pragma once

#include <QColor>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QRubberBand;

namespace tk {

// Tick positions of an axis from `von` to `bis`: multiples of 1, 2 or 5 times
// a power of ten, about `ziel` of them, ascending. None when the range is
// empty or not finite, or too narrow for ticks that differ as doubles.
//   Teilstriche(0, 1, 5) -> 0, 0.2, 0.4, 0.6, 0.8, 1
std::vector<double> Teilstriche(double von, double bis, int ziel);

// Ticks of a logarithmic axis from 10^von to 10^bis, as exponents: whole
// decades when the range holds two of them (every decade, or every 2nd, 5th,
// … so that at most ziel + 1 stand), else Teilstriche of the exponents.
//   LogTeilstriche(-3.2, 0.4, 6) -> -3, -2, -1, 0
//   LogTeilstriche(-9, 6, 2)     -> -5, 0, 5
std::vector<double> LogTeilstriche(double von, double bis, int ziel);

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
  QPointF NachWert(QPointF pixel) const;
  // The framed area the values are drawn in.
  QRectF Zeichenflaeche() const;
  // The values at the y axis's labelled ticks, as the widget's size and font
  // allow, ascending.
  std::vector<double> YTeilstriche() const;

  // Whether the view is zoomed; ZeigeAlles ends the zoom (as a double click
  // does), and so does Leere.
  bool Gezoomt() const { return ansicht_.has_value(); }
  void ZeigeAlles();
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
  void wheelEvent(QWheelEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
  struct Bereich {
    double x0 = 0, x1 = 1, y0 = 0, y1 = 1; // y in log10 on a log axis
  };
  // An entry of the legend: a series (index into reihen_) or the band (-1),
  // and where it is drawn.
  struct Eintrag {
    int reihe;
    QPointF ort; // left end of its sample, on the text's baseline
  };
  struct Aufbau {
    QRectF flaeche;                // the drawing area
    bool eigeneTitelzeile = false; // the title above the y axis's name: not both fit one line
    std::vector<Eintrag> legende;  // below the title
    std::vector<double> xTeile, yTeile;
  };
  Bereich bereich() const; // the view: zoomed, or everything
  Bereich alles() const;   // every point and the band
  Aufbau aufbau(const Bereich& b) const;
  QString yText(double y) const; // label of a tick of the y axis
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
  std::optional<Bereich> ansicht_; // the zoomed view
  std::optional<QPoint> rechteckStart_;
  QRubberBand* rechteck_ = nullptr;
};

// A number on an axis or in a tooltip, with the suite's decimal separator.
QString ZahlText(double x);

} // namespace tk
