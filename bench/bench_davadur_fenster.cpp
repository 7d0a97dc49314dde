// The Extended root scan run through the real window (offscreen: a click on
// "Bsp Extended" with entry 5 selected) against the same scan headless, and
// against the bare single-core x87 loop.
#include "davadur/fenster/MainDavadur.h"
#include "bench_davadur_hilfe.h"
#include "davadur/logik/nullstellen.h"

#include "numerik/ausgabe.h"
#include "numerik/format.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Discards the lines and progress reports, so the headless scan gives a baseline without any
// display work.
struct Stumm : num::Zeilenliste, num::Fortschritt {
  void Clear() override {}
  void Add(const std::string&) override {}
  void SetMin(int) override {}
  void SetMax(int) override {}
  void SetPosition(int) override {}
};

// Lets `Im_Fenster`, which receives only the State, reach the window. It does not own it: `main`
// holds the window and sets this pointer before the benchmarks run.
davadur::TFMainDavadur* fenster = nullptr;

// Leaves thread count and decision mode at their defaults.
void Ohne_Fenster(benchmark::State& st) {
  Stumm s;
  for (auto _ : st)
    if (davadur::polynom_extended(s, s).gefunden != 27)
      st.SkipWithError("nicht 27");
}

void Im_Fenster(benchmark::State& st) {
  for (auto _ : st) {
    // The click is delivered before the call returns, and the result is read right after it, so
    // the handler has to finish the whole scan synchronously for this to measure it.
    QTest::mouseClick(fenster->Bn_bsp1_extended, Qt::LeftButton);
    if (fenster->letzteSuche().gefunden != 27)
      st.SkipWithError("nicht 27");
  }
}

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  int qargc = 1;
  QApplication app(qargc, argv);
  num::SetDecimalSeparator(",");

  auto f = std::make_unique<davadur::TFMainDavadur>();
  fenster = f.get();
  f->show();
  if (!QTest::qWaitForWindowExposed(f.get()))
    return 1;
  // Entry 5 as the user selects it.
  QTest::keyClick(f->cbEquation, Qt::Key_End);
  if (f->cbEquation->currentIndex() != 5 || !f->Bn_bsp1_extended->isEnabled())
    return 1;

  for (int runde = 0; runde < 3; ++runde) {
    davadur_bench::einmal(benchmark::RegisterBenchmark("Extended_ohne_Fenster", Ohne_Fenster));
    davadur_bench::einmal(benchmark::RegisterBenchmark("Extended_im_Fenster", Im_Fenster));
    davadur_bench::einmal(benchmark::RegisterBenchmark("Referenz_Extended", davadur_bench::Referenz_Extended));
  }
  davadur_bench::Bestzeiten bericht;
  benchmark::RunSpecifiedBenchmarks(&bericht);
  benchmark::Shutdown();

  auto& echt = bericht.echt;
  auto& cpu = bericht.cpu;
  if (echt.size() < 3)
    return 1;
  std::printf("\nDavadur, Extended-Nullstellensuche im Fenster (offscreen), bestes von 3:\n");
  // The filtered scan takes a few milliseconds, so the window's fixed share
  // (the memo's lines, the bar's hundred repaints) dwarfs it: what the window
  // adds is judged against the reference loop instead.
  davadur_bench::zeigeVerhaeltnis("im Fenster / ohne Fenster, Uhrzeit", echt["Extended_im_Fenster"],
                                  echt["Extended_ohne_Fenster"], "-");
  davadur_bench::zeigeVerhaeltnis("im Fenster / ohne Fenster, Prozessorzeit",
                                  cpu["Extended_im_Fenster"], cpu["Extended_ohne_Fenster"], "-");
  davadur_bench::zeigeVerhaeltnis("(im Fenster - ohne Fenster) / Referenzschleife, Uhrzeit",
                                  echt["Extended_im_Fenster"] - echt["Extended_ohne_Fenster"],
                                  echt["Referenz_Extended"], "<= 0.1");
  davadur_bench::zeigeVerhaeltnis("im Fenster / Referenzschleife (x87, 1 Faden), Uhrzeit",
                                  echt["Extended_im_Fenster"], echt["Referenz_Extended"], "<= 0.2");
  std::printf("exakt ausgewertet im Fenster: %lld von %lld Schritten\n",
              static_cast<long long>(fenster->letzteSuche().exakt),
              static_cast<long long>(fenster->letzteSuche().schritte));
  return 0;
}
