// The spreadsheet export of the grid, driven through an automation interface
// with exactly the members the export calls. Implementations: a writer of
// .xlsx workbooks (xlsx.h) and, in the tests, a recorder of the calls.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ausl::excel {

// Font of the selection.
class Schrift {
public:
  virtual ~Schrift() = default;
  virtual void Bold(bool wert) = 0; // property put
  virtual void Size(int wert) = 0;  // property put
};

// The current selection.
class Auswahl {
public:
  virtual ~Auswahl() = default;
  virtual std::shared_ptr<Schrift> Font() = 0;
};

// Range of cells of one row, from Range("A2", "D2").
class Bereich {
public:
  virtual ~Bereich() = default;
  // Element k goes to the range's k-th column; every element is a text.
  virtual void Value(const std::vector<std::string>& werte) = 0;
};

// One cell, from cells(row, column).
class Zelle {
public:
  virtual ~Zelle() = default;
  virtual void value(const std::string& text) = 0;
  virtual void Select() = 0;
};

// The workbooks collection.
class Mappen {
public:
  virtual ~Mappen() = default;
  virtual void Add() = 0; // a new workbook, the active one from now on
};

// The spreadsheet application; cell calls address the active sheet.
class Anwendung {
public:
  virtual ~Anwendung() = default;
  virtual std::shared_ptr<Mappen> Workbooks() = 0;
  virtual std::shared_ptr<Bereich> Range(const std::string& erste, const std::string& letzte) = 0;
  virtual std::shared_ptr<Zelle> cells(int zeile, int spalte) = 0; // counted from 1
  virtual std::shared_ptr<Auswahl> Selection() = 0;
  virtual std::shared_ptr<Anwendung> Application() = 0;
  virtual void visible(bool wert) = 0;
};

// Creates the application object ("Excel.Application"); raises any error
// when there is none.
using Fabrik = std::function<std::shared_ptr<Anwendung>()>;

// Spreadsheet column name of column nr (from 1): A..Z, then AA, AB, .., ZZ,
// AAA, ..; "" for nr < 1.
std::string SpaltenName(int nr);

// Leading and trailing blanks and control characters removed.
std::string Trim(const std::string& text);

} // namespace ausl::excel

namespace ausl {

// What the export reads of a grid: n columns, m rows, cell texts.
class Gitterinhalt {
public:
  virtual ~Gitterinhalt() = default;
  virtual int Spalten() const = 0;
  virtual int Zeilen() const = 0;
  virtual std::string Text(int spalte, int zeile) const = 0;
};

// Whole grid: data rows 1..m-1 to sheet rows 2..m, then the header in row 1,
// bold 12 pt, A2 selected, application made visible. False when the
// application could not be created (nothing else happened then); errors of
// later calls propagate.
bool ExportNachExcel(const Gitterinhalt& gitter, const excel::Fabrik& fabrik);

// As above, but only the data rows whose cell in `spalte`, trimmed, equals
// `marke` (not trimmed), written without gaps from sheet row 2 on.
bool ExportNachExcelMarkiert(const Gitterinhalt& gitter, int spalte, const std::string& marke,
                             const excel::Fabrik& fabrik);

} // namespace ausl
