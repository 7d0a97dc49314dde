// Where the export's workbook goes: the desktop's spreadsheet program.
#pragma once

#include "ausloeschung/logik/excel.h"

#include <string>

namespace ausl {

// The spreadsheet program registered with the desktop for .xlsx files.
class Tabellenprogramm {
public:
  virtual ~Tabellenprogramm() = default;
  // Whether a program is registered (xdg-mime's default application).
  virtual bool Registriert() = 0;
  // Opens the file in it, detached; false when it cannot be started or the
  // opener reports a failure (basis::Starter::StarteOeffner).
  virtual bool Oeffne(const std::string& pfad) = 0;
};
// The desktop's program (xdg-mime, xdg-open), whatever is installed.
Tabellenprogramm& DesktopTabellenprogramm();
Tabellenprogramm& tabellenprogramm();
// Installs p (nullptr: the desktop's again). Not owned. For tests.
void setzeTabellenprogramm(Tabellenprogramm* p);

// The factory of the export's application object. Production: a workbook
// written to a new file in the temporary folder (TMPDIR, else the system's
// folder `systemOrdner`) and opened with the spreadsheet program; raises when
// no program is registered or no file can be created, so the export ends
// before any other call and nothing is written.
excel::Fabrik XlsxFabrik(const std::string& systemOrdner = "/tmp");
const excel::Fabrik& excelFabrik();
// Installs f (empty: XlsxFabrik() again). For tests.
void setzeExcelFabrik(excel::Fabrik f);

} // namespace ausl
