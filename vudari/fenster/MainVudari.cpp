#include "vudari/fenster/MainVudari.h"

#include "basis/basis.h"
#include "vudari/logik/fensterplan.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <chrono>

namespace vudari {

using tk::q;

// The twelve result labels and the heading, as the experiment's text output.
class TFMainVudari::Texte final : public vudari::Ergebnistexte {
public:
  std::array<QLabel*, vudari::kFelder> labels{};
  void Setze(vudari::Feld feld, const std::string& text) override {
    QLabel* l = labels[static_cast<std::size_t>(feld)];
    l->setText(q(text));
    l->adjustSize(); // labels size themselves to their text
  }
};

// The progress bar as the experiment's progress output. A position reaches
// the bar (which then repaints at once) when it is either end of the range,
// or when the filled part moves by a pixel and the last repaint is a screen
// frame (16 ms) old. A person sees the same bar; a repaint for each of up to
// 100000 positions would cost several times the generation itself.
class TFMainVudari::Balken final : public num::Fortschritt {
public:
  explicit Balken(tk::Fortschrittsbalken* b) : bar(b) {}
  tk::Fortschrittsbalken* bar;
  void SetMin(int v) override {
    bar->SetMin(v);
    gesehen_ = -1;
  }
  void SetMax(int v) override {
    bar->SetMax(v);
    gesehen_ = -1;
  }
  void SetPosition(int v) override {
    const bool ende = v == bar->minimum() || v == bar->maximum();
    const long long spanne = std::max(1LL, static_cast<long long>(bar->maximum()) - bar->minimum());
    const long long p = (static_cast<long long>(v) - bar->minimum()) * std::max(1, bar->width()) / spanne;
    if (!ende && p == gesehen_) return; // the clock is read once a pixel
    gesehen_ = p;
    const auto jetzt = std::chrono::steady_clock::now();
    if (!ende && jetzt - zuletzt_ < std::chrono::milliseconds(16)) return;
    zuletzt_ = jetzt;
    bar->SetPosition(v);
  }

private:
  long long gesehen_ = -1; // pixel of the last position handed in
  std::chrono::steady_clock::time_point zuletzt_{};
};

namespace {

// A label of the layout table: its place, font and colour; it sizes itself
// to its text.
QLabel* label(QWidget* eltern, const num::Steuerplan& s) {
  auto* l = new QLabel(QString::fromUtf8(s.text), eltern);
  l->setFont(tk::Schrift(s, plan::kFenster));
  if (s.farbe != num::kFensterfarbe) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgb(s.farbe));
    l->setPalette(p);
  }
  l->move(s.ort.x, s.ort.y);
  l->adjustSize();
  return l;
}

} // namespace

TFMainVudari::TFMainVudari(QWidget* parent)
    : QWidget(parent), texte_(std::make_unique<Texte>()) {
  const num::Fensterplan& f = plan::kFenster;
  setWindowTitle(QString::fromUtf8(f.titel));
  setFont(tk::Schrift(f.schrift));
  tk::SetzeAussengroesse(this, f.breite, f.hoehe);

  // Right: the memo, first in the tab order.
  Memo1 = new Zeilenmemo(this);
  Memo1->setFont(tk::Schrift(plan::Memo1, f));

  // Top bar.
  Panel1 = new QFrame(this);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  BnSumme1 = tk::Knopf(Panel1, plan::BnSumme1, f);
  BnSumme2 = tk::Knopf(Panel1, plan::BnSumme2, f);
  BnAbweichung = tk::Knopf(Panel1, plan::BnAbweichung, f);
  BncalcVector = tk::Knopf(Panel1, plan::BncalcVector, f);
  Spe_Max = new tk::SpinEdit(Panel1);
  Spe_Max->setGeometry(tk::Ort(plan::Spe_Max));
  Spe_Max->SetMinValue(vudari::kMinAnzahl);
  Spe_Max->SetMaxValue(vudari::kMaxAnzahl);
  Spe_Max->SetValue(plan::Spe_Max.wert);
  BnHilfe = tk::Knopf(Panel1, plan::BnHilfe, f);
  Label1 = label(Panel1, plan::Label1);
  Label1->setBuddy(Spe_Max);
  // The field's name for a screen reader: its label's caption.
  Spe_Max->setAccessibleName(Label1->text().trimmed());

  // Bottom: the progress bar, design range 0..100.
  ProgressBar1 = new tk::Fortschrittsbalken(this);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setFocusPolicy(Qt::NoFocus);
  balken_ = std::make_unique<Balken>(ProgressBar1);

  // Result area.
  Label7 = label(this, plan::Label7);
  Label8 = label(this, plan::Label8);
  Label9 = label(this, plan::Label9);
  LDifferenz = label(this, plan::LDifferenz);
  LSingle1 = label(this, plan::LSingle1);
  LSingle2 = label(this, plan::LSingle2);
  LDouble1 = label(this, plan::LDouble1);
  LDouble2 = label(this, plan::LDouble2);
  LExtended1 = label(this, plan::LExtended1);
  LExtended2 = label(this, plan::LExtended2);
  LSingleDiff1 = label(this, plan::LSingleDiff1);
  LSingleDiff2 = label(this, plan::LSingleDiff2);
  LDoubleDiff1 = label(this, plan::LDoubleDiff1);
  LDoubleDiff2 = label(this, plan::LDoubleDiff2);
  LExtendedDiff1 = label(this, plan::LExtendedDiff1);
  LExtendedDiff2 = label(this, plan::LExtendedDiff2);

  using vudari::Feld;
  auto& l = texte_->labels;
  l[static_cast<std::size_t>(Feld::LSingle1)] = LSingle1;
  l[static_cast<std::size_t>(Feld::LSingle2)] = LSingle2;
  l[static_cast<std::size_t>(Feld::LDouble1)] = LDouble1;
  l[static_cast<std::size_t>(Feld::LDouble2)] = LDouble2;
  l[static_cast<std::size_t>(Feld::LExtended1)] = LExtended1;
  l[static_cast<std::size_t>(Feld::LExtended2)] = LExtended2;
  l[static_cast<std::size_t>(Feld::LSingleDiff1)] = LSingleDiff1;
  l[static_cast<std::size_t>(Feld::LSingleDiff2)] = LSingleDiff2;
  l[static_cast<std::size_t>(Feld::LDoubleDiff1)] = LDoubleDiff1;
  l[static_cast<std::size_t>(Feld::LDoubleDiff2)] = LDoubleDiff2;
  l[static_cast<std::size_t>(Feld::LExtendedDiff1)] = LExtendedDiff1;
  l[static_cast<std::size_t>(Feld::LExtendedDiff2)] = LExtendedDiff2;
  l[static_cast<std::size_t>(Feld::LDifferenz)] = LDifferenz;

  experiment_ = std::make_unique<vudari::Experiment>(*Memo1, *balken_, *texte_);

  // Tab order: memo, the top bar's controls, then the progress bar (no focus).
  setTabOrder(Memo1, BnSumme1);
  setTabOrder(BnSumme1, BnSumme2);
  setTabOrder(BnSumme2, BnAbweichung);
  setTabOrder(BnAbweichung, BncalcVector);
  setTabOrder(BncalcVector, Spe_Max);
  setTabOrder(Spe_Max, BnHilfe);
  Memo1->setFocus();

  tk::Verbinde(BncalcVector, &QPushButton::clicked, this, [this](bool) { BncalcVectorClick(); });
  tk::Verbinde(BnSumme1, &QPushButton::clicked, this, [this](bool) { BnSumme1Click(); });
  tk::Verbinde(BnSumme2, &QPushButton::clicked, this, [this](bool) { BnSumme2Click(); });
  tk::Verbinde(BnAbweichung, &QPushButton::clicked, this, [this](bool) { BnAbweichungClick(); });
  tk::Verbinde(BnHilfe, &QPushButton::clicked, this, [this](bool) { BnHilfeClick(); });
  // F12: the numbers generated last, offered for a closer look.
  tk::MitTaste(this, Qt::Key_F12, [this] { emit LupeGewuenscht(*experiment_); });

  FormCreate();
}

TFMainVudari::~TFMainVudari() = default;

void TFMainVudari::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int b = width();
  const int h = height();
  const int panel = plan::Panel1.ort.hoehe, balken = plan::ProgressBar1.ort.hoehe;
  const int memo = plan::Memo1.ort.breite;
  Panel1->setGeometry(0, 0, b, panel);
  ProgressBar1->setGeometry(0, h - balken, b, balken);
  Memo1->setGeometry(b - memo, panel, memo, std::max(0, h - panel - balken));
}

void TFMainVudari::FormCreate() {
  Memo1->Clear();
  experiment_->ClearResults();
}

void TFMainVudari::BncalcVectorClick() {
  // The field's value, limited to 10..100000, is what is generated; an
  // integer beyond the limits is replaced in the field, as on losing focus.
  Spe_Max->Normalisiere();
  const int n = Spe_Max->Value();
  // Lines collect while the memo does not repaint and appear in one go.
  struct Stapel {
    Zeilenmemo* m;
    explicit Stapel(Zeilenmemo* memo) : m(memo) { m->BeginUpdate(); }
    ~Stapel() { m->EndUpdate(); }
  } stapel(Memo1);
  experiment_->CalcVector(n);
  for (QPushButton* k : {BnSumme1, BnSumme2, BnAbweichung}) k->setEnabled(true);
}

void TFMainVudari::BnSumme1Click() { experiment_->Summe1(); }
void TFMainVudari::BnSumme2Click() { experiment_->Summe2(); }
void TFMainVudari::BnAbweichungClick() { experiment_->Abweichung(); }

void TFMainVudari::BnHilfeClick() {
  const std::string ordner = hilfeOrdner_.empty() ? basis::HilfeOrdner() : hilfeOrdner_;
  const vudari::Oeffner oeffner = oeffner_ ? oeffner_ : vudari::Oeffner(basis::ShellOpen);
  // The user's data folder of an installed program is checked again on the
  // folder the file is written into.
  const bool eigenerOrdner = hilfeOrdner_.empty() && basis::ProgrammOrte().Installiert();
  vudari::ZeigeHilfe(ordner, oeffner, basis::ErrorBox, eigenerOrdner);
}

} // namespace vudari
