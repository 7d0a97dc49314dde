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

} // namespace ausl::excel
