// The spreadsheet application as a writer of .xlsx workbooks: the calls of
// the export build one sheet in memory; "visible" writes the workbook to its
// file and hands the file to the desktop's spreadsheet program.
#pragma once

#include "ausloeschung/logik/excel.h"

#include <functional>
#include <string>

namespace ausl::excel {

// Opens the finished workbook file; raises an error when it cannot.
using Oeffner = std::function<void(const std::string& pfad)>;

// An application writing to `pfad` (overwritten). Cells are texts; row and
// column limits of the format (1048576 rows, 16384 columns) and the text
// limit (32767 characters) raise errors at the call that exceeds them.
// eigeneDatei: the file was made for this workbook alone and is removed
// again when the export ends before it is written.
std::shared_ptr<Anwendung> XlsxAnwendung(std::string pfad, Oeffner oeffner,
                                         bool eigeneDatei = false);

// A workbook file made for one export: its path (raw bytes) and the identity
// of the file created (device and inode).
struct NeueMappe {
  std::string pfad;
  unsigned long long geraet = 0;
  unsigned long long knoten = 0;
};

// Creates an empty file "Ausloeschung-XXXXXX.xlsx" in `ordner` (a path as
// bytes, also when not UTF-8), the six characters random: made unnamed
// (O_TMPFILE) with mode 0600 and then given a name that did not exist, so no
// link is followed; where the file system has no unnamed files, created
// exclusively by name. Raises num::Fehler when no file can be made.
NeueMappe LegeMappeAn(const std::string& ordner);

// An application writing the workbook into the file `mappe` (eigeneDatei).
// Before the file is written and again before it is handed to the opener,
// the name must still lead to the file created (same device and inode, a
// regular file, not a link); otherwise the export fails with an error and
// nothing is opened or removed.
std::shared_ptr<Anwendung> XlsxAnwendung(const NeueMappe& mappe, Oeffner oeffner);

} // namespace ausl::excel
