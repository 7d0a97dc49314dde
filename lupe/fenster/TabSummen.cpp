/*
 * Generates a list of numbers or takes one over, and shows it beside its sums and the running
 * error in one precision. The button, the Return key in the start value, the first showing and
 * Vudari's numbers all lead to Zeige, which copies the data into daten_ and refreshes the views.
 * The number list reads daten_ through a pointer, so its model must be reset whenever daten_
 * changes. A new precision goes through GenauigkeitAendern alone, which redraws only the plot and
 * the note below.
 */
#include "lupe/fenster/TabSummen.h"

#include "lupe/fenster/seitenhilfen.h"

#include "basis/toolkit.h"
#include "lupe/ansicht/summen.h"
#include "numerik/format.h"
#include "vudari/logik/experiment.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace lupe {

using tk::q;

// The numbers as the three precisions store them, each row's texts made
// only when the view shows it: 100000 rows cost nothing until scrolled to.
class TabSummen::Zahlenmodell final : public QAbstractTableModel {
public:
  using QAbstractTableModel::QAbstractTableModel;
  // Keeps the pointer without owning the data, so `d` must stay valid until the next call. The
  // reset makes the view ask for the row count again; it is needed even when the address is the
  // same, for instance when 1000 numbers become 10.
  void Setze(const Summendaten* d) {
    beginResetModel();
    daten_ = d;
    endResetModel();
  }
  // A valid parent would ask for children of a cell; answering 0 keeps the table flat. Before the
  // first Setze there are no rows.
  int rowCount(const QModelIndex& eltern) const override {
    return eltern.isValid() || !daten_ ? 0 : daten_->Anzahl();
  }
  int columnCount(const QModelIndex& eltern) const override { return eltern.isValid() ? 0 : 4; }
  QVariant data(const QModelIndex& i, int rolle) const override {
    if (!daten_ || rolle != Qt::DisplayRole || i.row() < 0 || i.row() >= daten_->Anzahl()) return {};
    // Rows count from 0, the numbers from 1. Columns 1 to 3 become the precision index 0 to 2: row
    // 4, column 2 asks for number 5 with index 1.
    if (i.column() == 0) return i.row() + 1;
    return q(ZahlText(*daten_, i.row() + 1, std::min(i.column(), 3) - 1));
  }
  QVariant headerData(int abschnitt, Qt::Orientation o, int rolle) const override {
    if (o != Qt::Horizontal || rolle != Qt::DisplayRole) return {};
    // Sections outside 0 to 3 get an empty QVariant instead of being used as an index into
    // kZahlenKopf.
    return abschnitt >= 0 && abschnitt < 4 ? QString::fromUtf8(kZahlenKopf[abschnitt]) : QVariant();
  }

private:
  const Summendaten* daten_ = nullptr;
};

TabSummen::TabSummen(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* zeile = new QHBoxLayout();
  auto* la = new QLabel(QString::fromUtf8(kLabelAnzahl), this);
  // Vudari's count field: the same limits, the same reading of the text.
  EdAnzahl = new tk::SpinEdit(this);
  EdAnzahl->SetMinValue(vudari::kMinAnzahl);
  EdAnzahl->SetMaxValue(vudari::kMaxAnzahl);
  EdAnzahl->SetValue(kStartAnzahl);
  EdAnzahl->setObjectName(QStringLiteral("EdAnzahl"));
  EdAnzahl->setAccessibleName(QStringLiteral("Anzahl"));
  EdAnzahl->setToolTip(QString::fromUtf8(kAnzahlTipp));
  EdAnzahl->setMinimumWidth(EdAnzahl->fontMetrics().horizontalAdvance(QStringLiteral("1000000")) + 30);
  EdAnzahl->setMaximumWidth(120);
  la->setBuddy(EdAnzahl);
  auto* ls = new QLabel(QString::fromUtf8(kLabelStartwert), this);
  EdStartwert = new QLineEdit(this);
  EdStartwert->setObjectName(QStringLiteral("EdStartwert"));
  EdStartwert->setAccessibleName(QStringLiteral("Startwert"));
  EdStartwert->setPlaceholderText(QString::fromUtf8(kStartwertLeer));
  EdStartwert->setToolTip(QStringLiteral("Ganze Zahl: derselbe Startwert erzeugt dieselben Zahlen, "
                                         "so lässt sich eine vorbereitete Stunde wiederholen."));
  // Digits only, as many as StartwertAusText reads.
  EdStartwert->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(kStartwertStellen)), EdStartwert));
  EdStartwert->setMinimumWidth(EdStartwert->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
  EdStartwert->setMaximumWidth(170);
  ls->setBuddy(EdStartwert);
  BnErzeugen = new QPushButton(QString::fromUtf8(kKnopfErzeugen), this);
  BnErzeugen->setObjectName(QStringLiteral("BnErzeugen"));
  LQuelle = new QLabel(this);
  LQuelle->setObjectName(QStringLiteral("LQuelle"));
  zeile->addWidget(la);
  zeile->addWidget(EdAnzahl);
  zeile->addWidget(ls);
  zeile->addWidget(EdStartwert);
  zeile->addWidget(BnErzeugen);
  zeile->addSpacing(12);
  zeile->addWidget(LQuelle, 1);
  cbGenauigkeit = Genauigkeitswahl(zeile, this, QString::fromUtf8(kLabelDiagramm), "cbGenauigkeit");
  layout->addLayout(zeile);

  GridSummen = NeueTabelle(this, QStringLiteral("GridSummen"), "summen.csv",
                           QString());
  GridSummen->SetzeSichtbareZeilen(6);
  PlotFehler = new tk::Plot(this);
  PlotFehler->setObjectName(QStringLiteral("PlotFehler"));
  ListeZahlen = new QTableView(this);
  ListeZahlen->setObjectName(QStringLiteral("ListeZahlen"));
  ListeZahlen->setAccessibleName(QString::fromUtf8(kZahlenListe));
  // The view is the model's parent and deletes it; the data the model points to belongs to the
  // tab.
  zahlen_ = new Zahlenmodell(ListeZahlen);
  ListeZahlen->setModel(zahlen_);
  ListeZahlen->verticalHeader()->hide();
  // One fixed height for the rows spares the view from measuring their contents, which would tell
  // with 100000 of them.
  ListeZahlen->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  ListeZahlen->verticalHeader()->setDefaultSectionSize(ListeZahlen->fontMetrics().height() + 6);
  ListeZahlen->horizontalHeader()->setStretchLastSection(true);
  ListeZahlen->setEditTriggers(QAbstractItemView::NoEditTriggers);
  QSplitter* links = Teiler(Qt::Vertical, this, GridSummen, PlotFehler, {230, 330});
  QSplitter* teiler = Teiler(Qt::Horizontal, this, links, ListeZahlen, {});
  // Spare width is shared three to one between the sums with their plot and the number list.
  teiler->setStretchFactor(0, 3);
  teiler->setStretchFactor(1, 1);
  layout->addWidget(teiler, 1);

  LNullen = Erklaerung(QString(), this, "LNullen");
  layout->addWidget(LNullen);
  LErklaerung = Erklaerung(q(lupe::Erklaerung(Reiter::Summen)), this, "LErklaerung");
  layout->addWidget(LErklaerung);

  tk::Verbinde(BnErzeugen, &QPushButton::clicked, this, [this] { BnErzeugenClick(); });
  tk::Verbinde(EdStartwert, &QLineEdit::returnPressed, this, [this] { BnErzeugenClick(); });
  EdAnzahl->SetzeEingabe([this] { tk::Sicher([this] { BnErzeugenClick(); }); });
  tk::Verbinde(cbGenauigkeit, &QComboBox::currentIndexChanged, this, [this] { GenauigkeitAendern(); });
}

void TabSummen::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // daten_ is empty only until the first Zeige. Later showings therefore keep their numbers, and
  // numbers taken over from Vudari before the tab is first seen are not replaced.
  if (!daten_) tk::Sicher([this] { BnErzeugenClick(); });
}

std::optional<std::uint64_t> TabSummen::Startwert() const { return StartwertAusText(tk::s(EdStartwert->text())); }

void TabSummen::BnErzeugenClick() {
  EdAnzahl->Normalisiere();
  const int n = EdAnzahl->Value();
  // A source set through SetzeZufallsquelle takes precedence: a typed start value is then not
  // read, and the text on the numbers' origin is built without one.
  if (!quelle_) {
    const Erzeugt e = Erzeuge(n, Startwert());
    Zeige(e.daten, e.quelle);
    return;
  }
  Zeige(ErzeugeWieVudari(n, quelle_), QuelleErzeugt(std::nullopt));
}

void TabSummen::UebernimmAusVudari(const Summendaten& daten) {
  // BnErzeugenClick reads its count from this field, so the next "Erzeugen" starts from the count
  // taken over.
  EdAnzahl->SetzeText(QString::number(daten.Anzahl()));
  Zeige(daten, QuelleVudari());
}

void TabSummen::Zeige(const Summendaten& daten, const std::string& quelle) {
  // Copied because the caller's object can be gone after the call: in BnErzeugenClick it is part
  // of a local variable. For the same reason the model gets the address of the copy and not that
  // of `daten`.
  daten_ = daten;
  zahlen_->Setze(&*daten_);
  ListeZahlen->resizeColumnToContents(0);
  const Anzeige a = SummenAnzeige(daten, quelle);
  LQuelle->setText(q(a.Text("quelle")));
  Fuelle(GridSummen, *a.TabelleNamens("tabelle"));
  // Plot and note depend on the numbers as well as on the precision, so they are redrawn here too.
  GenauigkeitAendern();
}

void TabSummen::GenauigkeitAendern() {
  // The precision can be changed before there are any numbers. Nothing is drawn then; Zeige calls
  // this again once it has some.
  if (!daten_) return;
  const Anzeige a = SummenPlot(*daten_, Gewaehlt(cbGenauigkeit));
  Zeichne(PlotFehler, *a.plot);
  LNullen->setText(q(a.Text("nullen")));
}

} // namespace lupe
