// "Create Zahlen" with 100000 numbers in the real window (offscreen, a real
// click) against the headless generation of the same count; then select all
// and copy of those 100000 memo lines against the same reference. Prints the
// ratios.
#include "vudari/fenster/MainVudari.h"
#include "basis/spinedit.h"
#include "bench_vudari_hilfe.h"

#include "numerik/format.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

using vudari_bench::Speicher;

// Non-owning; set in `main` before the benchmarks run, because the benchmark functions receive
// only the State.
vudari::TFMainVudari* fenster = nullptr;

// One `Speicher` serves as all three outputs of the experiment. Both objects are built before the
// timed loop. The size check also requires each `CalcVector` to replace the old lines: if they
// piled up, the second pass would see 200000.
void Ohne_Fenster(benchmark::State& st) {
  Speicher s;
  vudari::Experiment ex(s, s, s);
  for (auto _ : st) {
    ex.CalcVector(100000);
    if (s.zeilen.size() != 100000) st.SkipWithError("nicht 100000 Zeilen");
  }
}

void Im_Fenster(benchmark::State& st) {
  for (auto _ : st) {
    QTest::mouseClick(fenster->BncalcVector, Qt::LeftButton);
    // Read straight after the click, so the memo's model has to be filled by the time the click
    // handler returns.
    if (fenster->Memo1->model()->rowCount() != 100000) st.SkipWithError("nicht 100000 Zeilen");
  }
}

// Works on the lines that `Im_Fenster` left in the memo, so it has to run after it; the
// registration order in `main` ensures that.
void Alles_Kopieren(benchmark::State& st) {
  for (auto _ : st) {
    // Without this the second pass would start with everything already selected, and Ctrl+A would
    // have less to do.
    fenster->Memo1->clearSelection();
    QTest::keyClick(fenster->Memo1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(fenster->Memo1, Qt::Key_C, Qt::ControlModifier);
    // 100000 lines joined by line breaks contain 99999 of them, with none after the last line.
    // Fetching and counting the text lies inside the timed loop and is part of the result.
    if (QGuiApplication::clipboard()->text().count(QLatin1Char('\n')) != 99999)
      st.SkipWithError("nicht 100000 Zeilen kopiert");
  }
}

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // The platform is chosen when QApplication is constructed, so this has to come first; a value
  // set by the user is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qargc = 1;
  QApplication app(qargc, argv);
  num::SetDecimalSeparator(",");

  auto f = std::make_unique<vudari::TFMainVudari>();
  fenster = f.get();
  f->show();
  if (!QTest::qWaitForWindowExposed(f.get())) return 1;
  // Sets the count that each click generates, to match the headless reference.
  f->Spe_Max->SetValue(100000);

  for (int runde = 0; runde < 3; ++runde) {
    // Two passes per registration and three rounds give six passes of each variant, interleaved
    // with the others.
    benchmark::RegisterBenchmark("Ohne_Fenster", Ohne_Fenster)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Im_Fenster", Im_Fenster)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Alles_Kopieren", Alles_Kopieren)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
  }
  vudari_bench::Bestzeiten bericht;
  benchmark::RunSpecifiedBenchmarks(&bericht);
  benchmark::Shutdown();
  std::printf("\nVudari, \"Create Zahlen\" mit 100000 Zahlen im Fenster (offscreen):\n");
  // The helper prints wall-clock and processor time and shows 0.00 for a missing reference, so no
  // check for completeness is needed before it.
  vudari_bench::zeigeVerhaeltnis("im Fenster / ohne Fenster", bericht, "Im_Fenster",
                                 "Ohne_Fenster", "<= 2");
  std::printf("\nStrg+A, Strg+C der 100000 Zeilen im Memo:\n");
  vudari_bench::zeigeVerhaeltnis("kopieren / ohne Fenster", bericht, "Alles_Kopieren",
                                 "Ohne_Fenster", "<= 1");
  return 0;
}
