// Small pieces every tab of the Lupe builds from: labels, tables in a
// splitter, the precision choice, and the tables and plots of a tab's view
// (lupe/ansicht) put into widgets.
#pragma once

#include "basis/plot.h"
#include "basis/tabelle.h"
#include "lupe/ansicht/ansicht.h"
#include "lupe/logik/genauigkeit.h"

#include <QList>
#include <QString>

#include <string>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QSplitter;
class QWidget;

namespace lupe {

// A wrapped, selectable label: explanations and definitions under a table.
// `name`, when given, is its object name.
QLabel* Erklaerung(const QString& text, QWidget* parent, const char* name = nullptr);

// A table with its object name, the file name its CSV export proposes and
// the name a screen reader gives it (empty: the name Fuelle brings).
tk::Tabelle* NeueTabelle(QWidget* parent, const QString& name, const std::string& csvName,
                         const QString& zugriffsname);

// Two panes side by side (Qt::Horizontal) or one above the other, with their
// starting sizes (none: as the splitter shares the room).
QSplitter* Teiler(Qt::Orientation richtung, QWidget* parent, QWidget* erstes, QWidget* zweites,
                  const QList<int>& groessen);

// The choice of Single, Double and Extended with its label (mnemonic in
// `beschriftung`), added to `zeile`.
QComboBox* Genauigkeitswahl(QHBoxLayout* zeile, QWidget* parent, const QString& beschriftung,
                            const char* name);
// The precision a choice of Genauigkeitswahl shows.
Genauigkeit Gewaehlt(const QComboBox* wahl);

// A table of the tab's display in `tabelle`: headers, cells, bold rows, and
// its name for screen readers.
void Fuelle(tk::Tabelle* tabelle, const Tabelle& daten);
// A plot of the tab's display in `plot`, replacing what it showed.
void Zeichne(tk::Plot* plot, const Plot& daten);

} // namespace lupe
