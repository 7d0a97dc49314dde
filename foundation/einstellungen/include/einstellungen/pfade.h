// Path operations of the base unit, with "/" as the directory separator. The
// root "/" plays the part of a drive root: it keeps its separator. No Qt.
#pragma once

#include <string>

namespace basis {

// The path with one "/" appended unless it already ends with "/".
//   AddBackslash("/opt/krt") -> "/opt/krt/"
//   AddBackslash("/opt/krt/") -> "/opt/krt/"
//   AddBackslash("") -> "/"
std::string AddBackslash(const std::string& pfad);

// The path without a trailing "/"; the root "/" is returned unchanged.
//   RemoveBackslash("/opt/krt/") -> "/opt/krt"
//   RemoveBackslash("/") -> "/"
std::string RemoveBackslash(const std::string& pfad);

// Whether the path names a directory that can be made current: a directory
// (a link to one included) that the process may search. "/" is one without
// asking the file system, "" is none. The current directory is not changed.
bool IsDirectory(const std::string& pfad);

// The current directory, without trailing "/" except at the root.
std::string AktuellesVerzeichnis();

// Directory part of a file name: up to and including its last "/" ("" when
// there is none).  DateiVerzeichnis("/opt/krt/vudari") -> "/opt/krt/"
std::string DateiVerzeichnis(const std::string& datei);

// Program directory of a program file, with trailing "/".
//   ExeDirVon("/opt/krt/vudari") -> "/opt/krt/",  ExeDirVon("/vudari") -> "/"
std::string ExeDirVon(const std::string& programmDatei);

// Extension of a file name: from its last dot to the end, dot included,
// when that dot follows the last "/"; else "".
//   DateiEndung("/a.b/help.txt") -> ".txt",  DateiEndung("/a.b/liesmich") -> ""
std::string DateiEndung(const std::string& datei);

// The folder for temporary files: `tmpdir` (the environment's TMPDIR) when
// it is an absolute path of a folder that may be written and searched, else
// `system` when that one is, else "" (no folder to write to).
//   TemporaererOrdner("/gibt/es/nicht", "/tmp") -> "/tmp"
//   TemporaererOrdner(nullptr, "/tmp") -> "/tmp"
std::string TemporaererOrdner(const char* tmpdir, const std::string& system);
// The same for this process: TMPDIR, else "/tmp".
std::string TemporaererOrdner();

// Upper case of the letters a to z only; every other byte stays.
std::string GrossAZ(std::string text);

} // namespace basis
