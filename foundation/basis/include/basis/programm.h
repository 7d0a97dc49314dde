// The start sequence shared by the four windowed programs.
#pragma once

#include <QApplication>
#include <QLocale>

#include "basis/toolkit.h"
#include "numerik/format.h"

#include <exception>
#include <functional>
#include <thread>

namespace tk {

// Loads the font configuration (fontconfig's files and caches, a few
// milliseconds) on a thread of its own while Qt connects to the window
// system, instead of when the first window measures its first text.
class Schriftvorlauf {
public:
  Schriftvorlauf();
  ~Schriftvorlauf();
  Schriftvorlauf(const Schriftvorlauf&) = delete;
  Schriftvorlauf& operator=(const Schriftvorlauf&) = delete;

private:
  std::thread faden_;
};

// Qt needs its application object before any window or message box, so it
// comes first here (the font configuration loading beside it); then the locale's decimal separator (read once), Qt's own
// texts in the desktop's language, the base-unit start-up (which may show
// error boxes before the main window), then the one main form, `einrichten`
// on it (what main() connects to the form) and the event loop. The command
// line is not read: Qt gets only the program name.
template <class Form>
int StarteProgramm(char* programmName, const char* name,
                   const std::function<void()>& basisStart = {},
                   const std::function<void(Form&)>& einrichten = {}) {
  int argc = 1;
  char* argv[] = {programmName, nullptr};
  const Schriftvorlauf schriften;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(name));
  num::SetDecimalSeparator(QLocale::system().decimalPoint().toStdString());
  LadeQtUebersetzung(QLocale::system());
  try {
    if (basisStart) Sicher(basisStart);
    Form form;
    if (einrichten) einrichten(form);
    form.show();
    return app.exec();
  } catch (const std::exception& e) {
    // Last line of defence: handlers are wrapped, so this is start-up only.
    AktiveMeldungen().Zeige(Symbol::Fehler, name, e.what());
    return 1;
  }
}

} // namespace tk
