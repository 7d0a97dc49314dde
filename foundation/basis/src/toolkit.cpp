#include "basis/toolkit.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QStyleFactory>
#include <QTextCursor>
#include <QTimer>
#include <QTranslator>

#include <exception>

namespace tk {

bool LadeQtUebersetzung(const QLocale& sprache) {
  auto* uebersetzung = new QTranslator(QCoreApplication::instance());
  if (!uebersetzung->load(sprache, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete uebersetzung;
    return false;
  }
  QCoreApplication::installTranslator(uebersetzung);
  return true;
}

QFont Schrift(int pixel, bool fett) {
  // Where "MS Sans Serif" is missing, a sans font of similar widths (Arial's
  // metrics) comes before the desktop's default sans, so that captions sized
  // for it fit their controls.
  QFont f;
  f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                 QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"),
                 QStringLiteral("Helvetica")});
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(pixel);
  f.setBold(fett);
  return f;
}

// ---- Message boxes -----------------------------------------------------------

namespace {

class QtMeldungen final : public Meldungen {
public:
  void Zeige(Symbol symbol, const std::string& titel, const std::string& text) override {
    // Messages break lines with CR LF; the label shows a lone LF as the break.
    QString inhalt = q(text);
    inhalt.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(symbol == Symbol::Fehler ? QMessageBox::Critical : QMessageBox::Warning,
                    q(titel), inhalt, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
  }
};

class QtDateiDialog final : public DateiDialog {
public:
  std::optional<std::string> Oeffnen(QWidget* besitzer, const DialogEinstellungen& e) override {
    QFileDialog dlg(besitzer, q(e.titel), q(e.startOrdner), QtFilter(e.filter));
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    // The file itself need not exist; its folder must.
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setOption(QFileDialog::DontUseNativeDialog, false);
    // The file types show as named ("Gausdateien *.dat"), without Qt's
    // appended pattern.
    dlg.setOption(QFileDialog::HideNameFilterDetails, true);
    if (!e.standardEndung.empty()) {
      std::string endung = e.standardEndung;
      if (endung.front() == '.') endung.erase(0, 1);
      dlg.setDefaultSuffix(q(endung));
    }
    // The name box shows its preset, also a pattern such as "*.dat".
    if (!e.dateiName.empty()) dlg.selectFile(q(e.dateiName));
    dlg.setSizeGripEnabled(e.groesseAenderbar);
    // Qt's own dialog has no help button: one in its button box (a native
    // dialog of the desktop has none to offer).
    if (auto* knoepfe = dlg.findChild<QDialogButtonBox*>(); knoepfe && e.hilfeKnopf) {
      knoepfe->addButton(QDialogButtonBox::Help);
      QObject::connect(knoepfe, &QDialogButtonBox::helpRequested, &dlg, [&dlg] {
        QMessageBox::information(
            &dlg, dlg.windowTitle(),
            QStringLiteral("Wählen Sie eine Datei und dann „Öffnen“. Ein Muster mit * oder ? im Feld "
                           "für den Dateinamen, etwa *.dat, zeigt nur die Dateien, die dazu passen."));
      });
    }
    while (dlg.exec() == QDialog::Accepted) {
      const QStringList gewaehlt = dlg.selectedFiles();
      if (gewaehlt.isEmpty()) return std::nullopt;
      const QFileInfo info(gewaehlt.front());
      if (e.pfadMussExistieren && !info.absoluteDir().exists()) continue;
      // A pattern ("*.dat", "*.txt") chosen as the name is no file: it
      // filters the list, and the dialog stays open in that folder.
      if (info.fileName().contains(QLatin1Char('*')) || info.fileName().contains(QLatin1Char('?'))) {
        dlg.setDirectory(info.absolutePath());
        dlg.setNameFilter(info.fileName());
        dlg.selectFile(info.fileName());
        continue;
      }
      return s(info.absoluteFilePath());
    }
    return std::nullopt;
  }
};

QtMeldungen& standardMeldungen() {
  static QtMeldungen m;
  return m;
}
Meldungen* aktuelleMeldungen = nullptr;

QtDateiDialog& standardDialog() {
  static QtDateiDialog d;
  return d;
}
DateiDialog* aktuellerDialog = nullptr;

} // namespace

Meldungen& AktiveMeldungen() { return aktuelleMeldungen ? *aktuelleMeldungen : standardMeldungen(); }
void SetzeMeldungen(Meldungen* m) { aktuelleMeldungen = m; }
DateiDialog& AktiverDateiDialog() { return aktuellerDialog ? *aktuellerDialog : standardDialog(); }
void SetzeDateiDialog(DateiDialog* d) { aktuellerDialog = d; }

QString QtFilter(const std::string& filter) {
  const QStringList teile = q(filter).split(QLatin1Char('|'));
  QStringList aus;
  for (int i = 0; i + 1 < teile.size(); i += 2) {
    if (teile[i].isEmpty() && teile[i + 1].isEmpty()) continue;
    QString muster = teile[i + 1];
    muster.replace(QLatin1Char(';'), QLatin1Char(' '));
    aus << QStringLiteral("%1 (%2)").arg(teile[i], muster);
  }
  return aus.join(QStringLiteral(";;"));
}

// ---- Handlers ----------------------------------------------------------------

void Sicher(const std::function<void()>& handler) noexcept {
  try {
    try {
      handler();
    } catch (const std::exception& e) {
      AktiveMeldungen().Zeige(Symbol::Fehler, s(QApplication::applicationName()), e.what());
    } catch (...) {
      AktiveMeldungen().Zeige(Symbol::Fehler, s(QApplication::applicationName()), "Unbekannter Fehler");
    }
  } catch (...) {
    // Showing the box itself failed: nothing more can be done here.
  }
}

// ---- Windows and controls ----------------------------------------------------

namespace {

void zentriere(QWidget* fenster, int breite, int hoehe) {
  if (const QScreen* bildschirm = QGuiApplication::primaryScreen()) {
    const QRect r = bildschirm->geometry();
    fenster->move(r.x() + (r.width() - breite) / 2, r.y() + (r.height() - hoehe) / 2);
  }
}

// Watches the window's first showing, then waits for the window manager's
// frame: the frame extents arrive some time after mapping, so it looks a few
// times before it gives up (no window manager: no frame, nothing to do).
class Aussengroesse final : public QObject {
public:
  Aussengroesse(QWidget* fenster, int breite, int hoehe)
      : QObject(fenster), fenster_(fenster), breite_(breite), hoehe_(hoehe) {
    fenster->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* objekt, QEvent* e) override {
    if (objekt == fenster_ && e->type() == QEvent::Show) {
      fenster_->removeEventFilter(this);
      pruefe(0);
    }
    return false;
  }

private:
  static constexpr int kVersuche = 10;
  static constexpr int kAbstandMs = 50;

  void pruefe(int versuch) {
    const int rahmenB = fenster_->frameGeometry().width() - fenster_->width();
    const int rahmenH = fenster_->frameGeometry().height() - fenster_->height();
    if (rahmenB > 0 || rahmenH > 0) {
      fenster_->resize(breite_ - rahmenB, hoehe_ - rahmenH);
      zentriere(fenster_, breite_, hoehe_);
      deleteLater();
      return;
    }
    if (versuch + 1 >= kVersuche) {
      deleteLater();
      return;
    }
    QTimer::singleShot(versuch == 0 ? 0 : kAbstandMs, this, [this, versuch] { pruefe(versuch + 1); });
  }

  QWidget* fenster_;
  int breite_, hoehe_;
};

} // namespace

void SetzeAussengroesse(QWidget* fenster, int breite, int hoehe) {
  fenster->resize(breite, hoehe);
  zentriere(fenster, breite, hoehe);
  new Aussengroesse(fenster, breite, hoehe); // a child of the window
}

void MitTaste(QWidget* fenster, const QKeySequence& taste, std::function<void()> handler) {
  auto* kuerzel = new QShortcut(taste, fenster);
  Verbinde(kuerzel, &QShortcut::activated, fenster, std::move(handler));
}

QPushButton* Knopf(QWidget* eltern, const char* name, const char* text, const QRect& ort) {
  auto* k = new QPushButton(QString::fromUtf8(text), eltern);
  k->setObjectName(QString::fromUtf8(name));
  k->setGeometry(ort);
  return k;
}

QRect Ort(const num::Steuerplan& s) { return {s.ort.x, s.ort.y, s.ort.breite, s.ort.hoehe}; }

QFont Schrift(const num::Steuerplan& s, const num::Fensterplan& f) {
  return Schrift(s.schrift ? s.schrift : f.schrift, s.fett);
}

QPushButton* Knopf(QWidget* eltern, const num::Steuerplan& s, const num::Fensterplan& f) {
  QPushButton* k = Knopf(eltern, s.name, s.text, Ort(s));
  if (s.schrift) k->setFont(Schrift(s, f));
  k->setEnabled(s.aktiv);
  if (!s.sichtbar) k->setVisible(false);
  return k;
}

// ---- Memo --------------------------------------------------------------------

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // A memo passes Tab on to the next control instead of typing it.
  setTabChangesFocus(true);
}

void Memo::Clear() {
  offen_.clear();
  anzahl_ = 0;
  clear();
}

void Memo::Add(const std::string& zeile) {
  offen_ << q(zeile);
  if (sperre_ == 0) schreibeAus();
}

void Memo::BeginUpdate() {
  if (sperre_++ == 0) setUpdatesEnabled(false);
}

void Memo::EndUpdate() {
  if (sperre_ == 0 || --sperre_ > 0) return;
  schreibeAus();
  setUpdatesEnabled(true);
}

QStringList Memo::Zeilen() const {
  QStringList z;
  if (anzahl_ > 0 || !document()->isEmpty()) z = toPlainText().split(QLatin1Char('\n'));
  z << offen_;
  return z;
}

void Memo::schreibeAus() {
  if (offen_.isEmpty()) return;
  // One insertion for the whole batch; the first line of an empty memo takes
  // its single empty block.
  QTextCursor c(document());
  c.movePosition(QTextCursor::End);
  c.beginEditBlock();
  const bool leer = anzahl_ == 0 && document()->isEmpty();
  c.insertText((leer ? QString() : QStringLiteral("\n")) + offen_.join(QLatin1Char('\n')));
  c.endEditBlock();
  anzahl_ += static_cast<int>(offen_.size());
  offen_.clear();
  // Like a memo that receives lines: the caret follows, the new lines show.
  setTextCursor(c);
  ensureCursorVisible();
}

// ---- Progress bar ------------------------------------------------------------

Fortschrittsbalken::Fortschrittsbalken(QWidget* parent) : QProgressBar(parent) {
  setTextVisible(false);
  // The classic bar of blocks, as the programs always looked; it also paints
  // about ten times faster than the gradient bar of the default style. The
  // filled background makes the bar opaque, so a repaint during a long
  // handler paints the bar alone, not the window behind it.
  if (QStyle* stil = QStyleFactory::create(QStringLiteral("Windows"))) {
    stil->setParent(this);
    setStyle(stil);
  }
  setAutoFillBackground(true);
}
void Fortschrittsbalken::SetMin(int v) { setMinimum(v); }
void Fortschrittsbalken::SetMax(int v) { setMaximum(v); }
void Fortschrittsbalken::SetPosition(int v) {
  // QProgressBar::setValue repaints at once (repaint(), not update()) whenever
  // the new value changes what the bar shows; a second repaint here would
  // paint every position twice.
  setValue(v);
}

} // namespace tk
