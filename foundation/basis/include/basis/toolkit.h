// The window toolkit layer of the windowed programs, on Qt 6 Widgets.
//
// Thin on purpose: what the programs need of a memo, a progress bar, fonts,
// message boxes and the open-file dialog, and the one wrapper through which
// every event handler is connected, so that an exception never crosses the
// event loop. Texts of the logic are UTF-8 std::string.
#pragma once

#include "numerik/ausgabe.h"
#include "numerik/fensterplan.h"

#include <QFont>
#include <QObject>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

class QKeySequence;
class QLocale;
class QPushButton;
class QRect;
class QWidget;

namespace tk {

inline QString q(const std::string& s) { return QString::fromStdString(s); }
inline std::string s(const QString& q) { return q.toStdString(); }

// Qt's own texts (file dialogs, context menus, scroll-bar menu) in the given
// language, from Qt's translations (Debian: qt6-translations-l10n). Returns
// false and changes nothing where Qt has no file for that language: English
// stays English.
bool LadeQtUebersetzung(const QLocale& sprache);

// "MS Sans Serif" of the given pixel height; fontconfig substitutes a sans font.
QFont Schrift(int pixel, bool fett = false);

// ---- Message boxes -----------------------------------------------------------

enum class Symbol { Fehler,
                    Warnung };

// Shows a modal message box with one OK button. Tests install a recorder.
class Meldungen {
public:
  virtual ~Meldungen() = default;
  virtual void Zeige(Symbol symbol, const std::string& titel, const std::string& text) = 0;
};
Meldungen& AktiveMeldungen();
// Installs m (nullptr: the production QMessageBox again). Not owned.
void SetzeMeldungen(Meldungen* m);

// ---- Open-file dialog --------------------------------------------------------

struct DialogEinstellungen {
  std::string titel;
  std::string filter;         // toolkit form: "Name *.dat|*.dat|Alle Dateien *.*|*.*|"
  std::string standardEndung; // ".dat"
  std::string startOrdner;
  std::string dateiName; // preset of the file name box
  bool hilfeKnopf = false;
  bool pfadMussExistieren = true;
  bool groesseAenderbar = true;
};

// Runs the open dialog modally; the chosen file's full path, or nothing when
// the user cancelled. Tests install an answering implementation.
class DateiDialog {
public:
  virtual ~DateiDialog() = default;
  virtual std::optional<std::string> Oeffnen(QWidget* besitzer, const DialogEinstellungen& e) = 0;
};
DateiDialog& AktiverDateiDialog();
void SetzeDateiDialog(DateiDialog* d);

// Turns the toolkit filter "A|a|B|b|" into Qt's "A (a);;B (b)".
QString QtFilter(const std::string& filter);

// ---- Handlers ----------------------------------------------------------------

// Runs a handler. An exception that escapes it is shown with its message in
// a modal error box (caption: the program's name) and the program goes on.
void Sicher(const std::function<void()>& handler) noexcept;

namespace detail {
// Calls the handler with the signal's arguments when it takes them, else
// with none.
template <class Fn, class... Args> void rufe(const Fn& handler, Args&&... args) {
  if constexpr (std::is_invocable_v<const Fn&, Args...>) {
    handler(std::forward<Args>(args)...);
  } else {
    handler();
  }
}
} // namespace detail

// connect() whose slot runs through Sicher(). The handler takes the signal's
// arguments, or none (a click handler need not take `checked`).
template <class Sender, class Signal, class Fn>
QMetaObject::Connection Verbinde(Sender* sender, Signal signal, QObject* kontext, Fn handler) {
  return QObject::connect(sender, signal, kontext, [handler](auto&&... args) -> void {
    Sicher([&] { detail::rufe(handler, args...); });
  });
}

// ---- Windows and controls ----------------------------------------------------

// Gives a top-level window the outer size breite × hoehe of its layout table,
// frame included, centred on the primary screen. Until a window manager has
// framed the window, the client area takes the whole size (without a window
// manager it keeps it); once the frame's extent is known after the first
// showing, the client area shrinks by it, so the outer size is the table's
// under any window manager.
void SetzeAussengroesse(QWidget* fenster, int breite, int hoehe);

// The key `taste` anywhere in the window `fenster` runs the handler (through
// Sicher), as a menu's shortcut would.
void MitTaste(QWidget* fenster, const QKeySequence& taste, std::function<void()> handler);

// A push button with the control's name (object name), its caption and its
// place in the parent's client area.
QPushButton* Knopf(QWidget* eltern, const char* name, const char* text, const QRect& ort);

// A control's place and size from the window's layout table
// (numerik/fensterplan.h), and its font: the table's, else the window's.
QRect Ort(const num::Steuerplan& s);
QFont Schrift(const num::Steuerplan& s, const num::Fensterplan& f);
// A push button of the layout table: name, caption, place, font and
// whether it is enabled and shown.
QPushButton* Knopf(QWidget* eltern, const num::Steuerplan& s, const num::Fensterplan& f);

// Memo: a line list. Appends are collected while repainting is suspended and
// written in one go when it resumes. Every line is a block of the text
// document: right for the few hundred lines of a result, too slow to take
// in a list of 100000 lines.
class Memo : public QPlainTextEdit, public num::Zeilenliste {
public:
  explicit Memo(QWidget* parent = nullptr);
  void Clear() override;
  void Add(const std::string& zeile) override;
  void BeginUpdate();         // suspend repainting (nests)
  void EndUpdate();           // resume; pending lines appear
  QStringList Zeilen() const; // every line, pending ones included

private:
  void schreibeAus();
  int sperre_ = 0;
  int anzahl_ = 0; // lines written to the document since the last Clear
  QStringList offen_;
};

// Progress bar whose new position shows at once (the handler does not return
// to the event loop while it runs).
class Fortschrittsbalken : public QProgressBar, public num::Fortschritt {
public:
  explicit Fortschrittsbalken(QWidget* parent = nullptr);
  void SetMin(int v) override;
  void SetMax(int v) override;
  void SetPosition(int v) override;
};

} // namespace tk
