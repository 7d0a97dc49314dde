/*
 * Shows the test polynomial's finished display as text, table and plot; BereiteTestpolynomVor can
 * compute it ahead on another thread, and the next tab built collects it.
 */
#include "lupe/fenster/TabTestpolynom.h"

#include "lupe/fenster/seitenhilfen.h"

#include "basis/toolkit.h"
#include "lupe/ansicht/testpolynom.h"
#include "lupe/logik/dezimal.h"

#include <QSplitter>
#include <QVBoxLayout>

#include <future>

namespace lupe {

using tk::q;

namespace {

std::future<Anzeige> vorbereitet;

} // namespace

void BereiteTestpolynomVor() {
  vorbereitet = std::async(std::launch::async, [] {
    Anzeige a = TestpolynomAnzeige();
    // Called on the computing thread itself and after its last computation, since the storage
    // freed is that of the calling thread.
    GibFadenspeicherFrei();
    return a;
  });
}

TabTestpolynom::TabTestpolynom(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  // get waits for a computation still running and leaves the future invalid. A second tab, or one
  // built without preparation, therefore computes the display itself.
  const Anzeige a = vorbereitet.valid() ? vorbereitet.get() : TestpolynomAnzeige();
  LExakt = Erklaerung(q(a.Text("exakt")), this, "LExakt");
  layout->addWidget(LExakt);

  GridReihe = NeueTabelle(this, QStringLiteral("GridReihe"), "testpolynom.csv",
                          QString());
  PlotReihe = new tk::Plot(this);
  PlotReihe->setObjectName(QStringLiteral("PlotReihe"));
  QSplitter* teiler = Teiler(Qt::Horizontal, this, GridReihe, PlotReihe, {560, 400});
  teiler->setStretchFactor(0, 3);
  teiler->setStretchFactor(1, 2);
  layout->addWidget(teiler, 1);

  LReiheErklaerung =
      Erklaerung(q(lupe::Erklaerung(Reiter::Testpolynom) + "\n" + a.Text("warum")), this, "LReiheErklaerung");
  layout->addWidget(LReiheErklaerung);
  Fuelle(GridReihe, *a.TabelleNamens("tabelle"));
  Zeichne(PlotReihe, *a.plot);
}

} // namespace lupe
