#include "basis/plot.h"
#include "basis/tabelle.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "numerik/fehler.h"
#include "testhilfe/tempordner.h"

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <limits>
#include <vector>

namespace {

using tk::Plot;

// Ticks at 1, 2 or 5 times a power of ten; a range whose ticks would
// coincide as doubles (a step below half an ulp of the values) gets none
// instead of a loop that never advances.
TEST(Teilstriche, SchrittUndZuEngerBereich) {
  struct Fall {
    double von, bis;
    int ziel;
    std::vector<double> soll;
  };
  const double eins = 1.0, einsPlus = std::nextafter(1.0, 2.0);
  const double gross = 1e300, grossPlus = std::nextafter(1e300, 2e300);
  const double inf = std::numeric_limits<double>::infinity();
  // from | to | about how many | ticks (k * step, step from 1/2/5 x 10^n)
  const Fall faelle[] = {
      {0, 1, 5, {0, 0.2, 0.4, 0.6, 0.8, 1}},
      {-3, 7, 8, {-2, 0, 2, 4, 6}},
      {0.05, 0.3, 6, {0.05, 0.1, 0.15, 0.2, 0.25, 0.3}},
      {eins, einsPlus, 6, {}},
      {gross, grossPlus, 8, {}},
      {-einsPlus, -eins, 6, {}},
      {1, 1, 6, {}},
      {2, 1, 6, {}},
      {0, inf, 6, {}},
      {std::nan(""), 1, 6, {}},
  };
  for (const Fall& f : faelle) {
    const std::vector<double> t = tk::Teilstriche(f.von, f.bis, f.ziel);
    ASSERT_EQ(t.size(), f.soll.size()) << f.von << " .. " << f.bis;
    for (std::size_t i = 0; i < t.size(); ++i)
      EXPECT_NEAR(t[i], f.soll[i], 1e-12 * (std::fabs(f.soll[i]) + 1)) << f.von << " .. " << f.bis;
  }
}

// Renders the widget headless into an image of its size.
QImage Bild(QWidget& w) {
  QImage bild(w.size(), QImage::Format_RGB32);
  bild.fill(Qt::white);
  w.render(&bild);
  return bild;
}

bool HatFarbeNahe(const QImage& bild, QPointF p, QColor farbe, int radius = 2) {
  for (int dx = -radius; dx <= radius; ++dx)
    for (int dy = -radius; dy <= radius; ++dy) {
      const QPoint q = p.toPoint() + QPoint(dx, dy);
      if (bild.valid(q) && bild.pixelColor(q) == farbe) return true;
    }
  return false;
}

TEST(Plot, ZeichnetPunkteLinienUndBand) {
  Plot plot;
  plot.resize(400, 300);
  plot.SetzeAchsen(QStringLiteral("x"), QStringLiteral("y"));
  const QColor blau(0, 0, 255), rot(255, 0, 0), band(255, 200, 120);
  plot.FuegeHinzu({QStringLiteral("Punkte"), Plot::Art::Punkte, blau, {{0, 0}, {10, 10}}});
  plot.FuegeHinzu({QStringLiteral("Linie"), Plot::Art::Linie, rot, {{0, 10}, {10, 0}}});
  plot.SetzeBand({QStringLiteral("Band"), band, {0, 10}, {2, 2}, {4, 4}});
  const QImage bild = Bild(plot);

  // The dots, the middle of the line and the inside of the band.
  EXPECT_TRUE(HatFarbeNahe(bild, plot.NachPixel({0, 0}), blau));
  EXPECT_TRUE(HatFarbeNahe(bild, plot.NachPixel({10, 10}), blau));
  EXPECT_TRUE(HatFarbeNahe(bild, plot.NachPixel({5, 5}), rot));
  EXPECT_EQ(bild.pixelColor(plot.NachPixel({2, 3}).toPoint()), band);
  EXPECT_NE(bild.pixelColor(plot.NachPixel({2, 6}).toPoint()), band);
  // Larger y is higher up.
  EXPECT_LT(plot.NachPixel({0, 10}).y(), plot.NachPixel({0, 0}).y());
}

TEST(Plot, StufenGehenErstWaagerecht) {
  Plot plot;
  plot.resize(400, 300);
  const QColor gruen(0, 160, 0);
  plot.FuegeHinzu({QStringLiteral("Stufen"), Plot::Art::Stufen, gruen, {{0, 0}, {10, 10}}});
  const QImage bild = Bild(plot);
  // The corner of the step is at (10, 0); nothing at (0, 10).
  EXPECT_TRUE(HatFarbeNahe(bild, plot.NachPixel({5, 0}), gruen));
  EXPECT_TRUE(HatFarbeNahe(bild, plot.NachPixel({10, 5}), gruen));
  EXPECT_FALSE(HatFarbeNahe(bild, plot.NachPixel({5, 5}), gruen));
}

TEST(Plot, LogarithmischeAchse) {
  Plot plot;
  plot.resize(400, 300);
  plot.SetzeLogY(true);
  plot.FuegeHinzu({QStringLiteral("r"), Plot::Art::Punkte, Qt::black, {{1, 1e-3}, {2, 1e3}}});
  // Equal ratios are equal distances; non-positive values are not drawn.
  const double a = plot.NachPixel({1, 1e-3}).y(), b = plot.NachPixel({1, 1}).y(),
               c = plot.NachPixel({1, 1e3}).y();
  EXPECT_NEAR(a - b, b - c, 1e-9);
  EXPECT_FALSE(std::isfinite(plot.NachPixel({1, 0}).y()));
}

// Zeros have no place on a log axis: they are left out and break the line,
// also among many points, and a plot of zeros only draws an empty frame.
TEST(Plot, LogarithmischMitNullenUndVielenPunkten) {
  Plot plot;
  plot.resize(400, 300);
  plot.SetzeLogY(true);
  const QColor blau(0, 0, 255);
  Plot::Reihe r{QStringLiteral("Fehler"), Plot::Art::Linie, blau, {}};
  for (int k = 1; k <= 200000; ++k) r.punkte.emplace_back(k, k <= 100000 ? 0.0 : 1e-20 * k);
  plot.FuegeHinzu(std::move(r));
  plot.FuegeHinzu({QStringLiteral("Nullen"), Plot::Art::Punkte, Qt::red, {{1, 0}, {2, -0.0}}});
  const QImage bild = Bild(plot);
  EXPECT_TRUE(HatFarbeNahe(bild, plot.NachPixel({150000, 1.5e-15}), blau));
  // The range comes from the positive values alone.
  EXPECT_NEAR(plot.NachPixel({100001, 1.00001e-15}).x(), plot.Zeichenflaeche().left(), 1);
  EXPECT_TRUE(plot.TooltipBei(plot.NachPixel({200000, 2e-15}).toPoint()).has_value());

  Plot leer;
  leer.resize(400, 300);
  leer.SetzeLogY(true);
  leer.FuegeHinzu({QStringLiteral("Nullen"), Plot::Art::Linie, blau, {{1, 0}, {2, 0}}});
  EXPECT_FALSE(HatFarbeNahe(Bild(leer), QPointF(200, 150), blau, 100));
}

TEST(Plot, TooltipKopierenUndBeschreibung) {
  Plot plot;
  plot.resize(400, 300);
  plot.SetzeTitel(QStringLiteral("Test"));
  plot.SetzeAchsen(QStringLiteral("p"), QStringLiteral("f"));
  plot.FuegeHinzu({QStringLiteral("R"), Plot::Art::Punkte, Qt::black, {{24, 1.5}, {25, -2}}});
  const QPoint bei = plot.NachPixel({24, 1.5}).toPoint() + QPoint(2, 1);
  EXPECT_EQ(plot.TooltipBei(bei), QStringLiteral("R: p = 24, f = 1,5"));
  EXPECT_FALSE(plot.TooltipBei(QPoint(0, 0)));

  plot.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
  plot.setFocus();
  QTest::keyClick(&plot, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("R\t24\t1,5\nR\t25\t-2\n"));
  EXPECT_EQ(plot.accessibleName(), QStringLiteral("Test"));
  EXPECT_TRUE(plot.accessibleDescription().contains(QStringLiteral("Reihe R mit 2 Punkten")));
}

// A log axis ticks at whole decades (every one, or every 2nd, 5th, … over a
// wide range); within less than two decades, at the steps of Teilstriche.
TEST(Teilstriche, LogarithmischeDekaden) {
  struct Fall {
    double von, bis;
    std::vector<double> soll;
    int ziel = 6;
  };
  const Fall faelle[] = {
      {-3.2, 0.4, {-3, -2, -1, 0}},
      {-3, 3, {-3, -2, -1, 0, 1, 2, 3}},
      {-1, 1, {-1, 0, 1}},
      {-20, 0, {-20, -15, -10, -5, 0}},
      {-300, 300, {-300, -200, -100, 0, 100, 200, 300}},
      {0.1, 0.6, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6}},
      // A short axis over many decades: few labels, never every decade.
      {-9, 6, {-5, 0, 5}, 2},
      {-9, 6, {-8, -6, -4, -2, 0, 2, 4, 6}, 7},
      {-9.5, 6.2, {-5, 0, 5}, 3},
  };
  for (const Fall& f : faelle) {
    const std::vector<double> t = tk::LogTeilstriche(f.von, f.bis, f.ziel);
    ASSERT_EQ(t.size(), f.soll.size()) << f.von << " .. " << f.bis;
    for (std::size_t i = 0; i < t.size(); ++i) EXPECT_NEAR(t[i], f.soll[i], 1e-12) << f.von << " .. " << f.bis;
  }
}

// Vudari's sums on a log axis over 16 decades (1E-9 .. 1E6): at every height
// down to the plot's least, and with the font of a doubled scale or a zoom,
// the y labels stand at least one text line apart.
TEST(Plot, LogBeschriftungUeberlapptNie) {
  for (const double punkte : {9.0, 18.0}) {
    for (int hoehe = 150; hoehe <= 600; hoehe += 25) {
      Plot plot;
      QFont f = plot.font();
      f.setPointSizeF(punkte);
      plot.setFont(f);
      plot.resize(400, hoehe);
      plot.SetzeLogY(true);
      plot.FuegeHinzu({QStringLiteral("Summe"), Plot::Art::Linie, Qt::blue, {{1, 1e-9}, {100000, 1e6}}});
      const std::vector<double> teile = plot.YTeilstriche();
      ASSERT_FALSE(teile.empty()) << punkte << " pt, " << hoehe << " px";
      const double zeile = QFontMetricsF(plot.font()).height();
      for (std::size_t i = 1; i < teile.size(); ++i)
        EXPECT_GE(plot.NachPixel({1, teile[i - 1]}).y() - plot.NachPixel({1, teile[i]}).y(), zeile)
            << punkte << " pt, " << hoehe << " px, bei " << teile[i];
    }
  }
}

// The colour of a series or the band somewhere in the rows above the drawing
// area: there only the legend draws it.
bool ImKopf(const QImage& bild, const Plot& plot, QColor farbe) {
  for (int y = 0; y < static_cast<int>(plot.Zeichenflaeche().top()) - 1; ++y)
    for (int x = 0; x < bild.width(); ++x)
      if (bild.pixelColor(x, y) == farbe) return true;
  return false;
}

// Every series and the band appear in the legend; on a log axis the view
// ends at whole decades; the margins grow with the font, so the last x label
// and the widest y label stay inside.
TEST(Plot, LegendeDekadenUndRaender) {
  for (const double punkte : {9.0, 27.0}) {
    Plot plot;
    QFont f = plot.font();
    f.setPointSizeF(punkte);
    plot.setFont(f);
    plot.resize(500, 400);
    plot.SetzeLogY(true);
    plot.SetzeTitel(QStringLiteral("Fehler"));
    const QColor blau(0, 0, 255), rot(255, 0, 0), band(255, 200, 120);
    plot.FuegeHinzu({QStringLiteral("vorwärts"), Plot::Art::Linie, blau, {{0, 2e-15}, {100000, 5e-3}}});
    plot.FuegeHinzu({QStringLiteral("rückwärts"), Plot::Art::Punkte, rot, {{0, 1e-10}, {100000, 1e-9}}});
    plot.SetzeBand({QStringLiteral("Rauschen"), band, {0, 100000}, {1e-12, 1e-12}, {1e-11, 1e-11}});
    const QImage bild = Bild(plot);
    EXPECT_TRUE(ImKopf(bild, plot, blau)) << punkte;
    EXPECT_TRUE(ImKopf(bild, plot, rot)) << punkte;
    EXPECT_TRUE(ImKopf(bild, plot, band)) << punkte;

    const QRectF flaeche = plot.Zeichenflaeche();
    EXPECT_NEAR(plot.NachPixel({0, 1e-15}).y(), flaeche.bottom(), 0.5);
    EXPECT_NEAR(plot.NachPixel({0, 1e-2}).y(), flaeche.top(), 0.5);
    const QFontMetricsF fm(plot.font());
    EXPECT_GE(plot.width() - flaeche.right(), fm.horizontalAdvance(QStringLiteral("100000")) / 2) << punkte;
    EXPECT_GE(flaeche.left(), fm.horizontalAdvance(QStringLiteral("1E-15"))) << punkte;
    EXPECT_GE(plot.height() - flaeche.bottom(), 2 * fm.height()) << punkte;
  }
}

// The wheel zooms around the value under the pointer, a rectangle drawn
// with the left button becomes the view, a double click shows all again;
// new data show all.
TEST(Plot, ZoomMitRadUndRechteck) {
  Plot plot;
  plot.resize(400, 300);
  Plot::Reihe r{QStringLiteral("r"), Plot::Art::Linie, Qt::black, {}};
  for (int x = 0; x <= 100; x += 10) r.punkte.emplace_back(x, x / 2);
  plot.FuegeHinzu(std::move(r));
  plot.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
  const QPointF mitte = plot.NachPixel({40, 20});
  const double breite = plot.NachPixel({100, 0}).x() - plot.NachPixel({0, 0}).x();

  QWheelEvent rad(mitte, plot.mapToGlobal(mitte), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
  QApplication::sendEvent(&plot, &rad);
  EXPECT_TRUE(plot.Gezoomt());
  EXPECT_NEAR(plot.NachPixel({40, 20}).x(), mitte.x(), 0.5);
  EXPECT_NEAR(plot.NachPixel({40, 20}).y(), mitte.y(), 0.5);
  EXPECT_NEAR(plot.NachPixel({100, 0}).x() - plot.NachPixel({0, 0}).x(), breite / 0.8, 0.5);

  plot.ZeigeAlles();
  const QPoint von = plot.NachPixel({10, 40}).toPoint(), bis = plot.NachPixel({30, 10}).toPoint();
  const QPointF wertVon = plot.NachWert(von), wertBis = plot.NachWert(bis);
  QTest::mousePress(&plot, Qt::LeftButton, {}, von);
  QTest::mouseMove(&plot, bis);
  QTest::mouseRelease(&plot, Qt::LeftButton, {}, bis);
  ASSERT_TRUE(plot.Gezoomt());
  const QRectF f = plot.Zeichenflaeche();
  EXPECT_NEAR(plot.NachPixel(wertVon).x(), f.left(), 0.5);
  EXPECT_NEAR(plot.NachPixel(wertVon).y(), f.top(), 0.5);
  EXPECT_NEAR(plot.NachPixel(wertBis).x(), f.right(), 0.5);
  EXPECT_NEAR(plot.NachPixel(wertBis).y(), f.bottom(), 0.5);
  // The tooltip of a point follows the view.
  EXPECT_EQ(plot.TooltipBei(plot.NachPixel({20, 10}).toPoint()), QStringLiteral("r:  = 20,  = 10"));

  QTest::mouseDClick(&plot, Qt::LeftButton, {}, von);
  EXPECT_FALSE(plot.Gezoomt());
  EXPECT_NEAR(plot.NachPixel({100, 0}).x() - plot.NachPixel({0, 0}).x(), breite, 0.5);
  // A click is no rectangle.
  QTest::mouseClick(&plot, Qt::LeftButton, {}, von);
  EXPECT_FALSE(plot.Gezoomt());
  QApplication::sendEvent(&plot, &rad);
  plot.Leere();
  EXPECT_FALSE(plot.Gezoomt());
}

// "Als CSV speichern …" writes a new file beside the chosen name and renames
// it over that name: a link there is replaced (its target untouched), a pipe
// is refused with the I/O error at once instead of waiting for a reader.
TEST(Tabelle, CsvSpeichernOhneVerknuepfungUndRohr) {
  struct Antwort final : tk::SpeicherDialog {
    std::string pfad;
    std::optional<std::string> Speichern(QWidget*, const std::string&, const std::string&) override {
      return pfad;
    }
  } antwort;
  tk::SetzeSpeicherDialog(&antwort);
  testhilfe::TempOrdner t("csv ");
  testhilfe::TempOrdner anderswo("csv fremd ");
  const std::string ziel = anderswo.schreibe("ziel", "alt");
  ASSERT_EQ(::mkfifo((t / "rohr.csv").c_str(), 0600), 0);
  std::filesystem::create_symlink(ziel, t / "verweis.csv");
  tk::Tabelle tabelle;
  tabelle.Fuelle({QStringLiteral("a"), QStringLiteral("b")}, {{QStringLiteral("1,5"), QStringLiteral("x;y")}});
  const std::string csv = "a;b\r\n1,5;\"x;y\"\r\n";
  struct Fall {
    std::string pfad;
    int code; // 0: written
  };
  const Fall faelle[] = {{t / "neu.csv", 0}, {t / "verweis.csv", 0}, {t / "rohr.csv", 5}};
  for (const Fall& f : faelle) {
    antwort.pfad = f.pfad;
    int code = 0;
    try {
      tabelle.SpeichereCsv("tabelle.csv");
    } catch (const num::EAFehler& e) {
      code = e.code();
    }
    EXPECT_EQ(code, f.code) << f.pfad;
    if (f.code == 0) {
      std::ifstream ein(f.pfad, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(ein), {}), csv) << f.pfad;
      EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(f.pfad))) << f.pfad;
    }
  }
  std::ifstream alt(ziel, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(alt), {}), "alt");
  EXPECT_TRUE(std::filesystem::is_fifo(t / "rohr.csv"));
  tk::SetzeSpeicherDialog(nullptr);
}

// Every column is as wide as the widest of its cells needs, also a long
// one far down, a wide one among same-length texts, a wide one shorter than
// the longest and after a new font.
TEST(Tabelle, SpaltenFassenJedeZelle) {
  tk::Tabelle t;
  t.resize(300, 200);
  std::vector<QStringList> zeilen;
  for (int r = 0; r < 400; ++r)
    zeilen.push_back({QString::number(r), QStringLiteral("1,00000E+0"), QStringLiteral("x")});
  zeilen[350][1] = QStringLiteral("-9,99999E+9");
  zeilen[399][2] = QStringLiteral("ein langer Text ganz unten");
  zeilen[200][0] = QStringLiteral("WWW");
  zeilen[100][1] = QStringLiteral("WWWWWWWW");
  t.Fuelle({QStringLiteral("Nr"), QStringLiteral("Wert"), QStringLiteral("Anmerkung")}, zeilen);
  const QAbstractItemView& sicht = t;
  for (const double punkte : {0.0, 30.0}) {
    if (punkte > 0) {
      QFont f = t.font();
      f.setPointSizeF(punkte);
      t.setFont(f);
    }
    for (int c = 0; c < t.columnCount(); ++c)
      EXPECT_GE(t.columnWidth(c), sicht.sizeHintForColumn(c)) << punkte << " Spalte " << c;
  }
}

TEST(Tabelle, CsvText) {
  EXPECT_EQ(tk::CsvText({{"a", "1,5"}, {"x;y", "\"z\""}, {"zwei\nZeilen", ""}}),
            "a;1,5\r\n\"x;y\";\"\"\"z\"\"\"\r\n\"zwei\nZeilen\";\r\n");
}

} // namespace
