#include "ausloeschung/fenster/Tabellenkalkulation.h"

#include "ausloeschung/logik/xlsx.h"
#include "basis/shell.h"
#include "einstellungen/pfade.h"
#include "numerik/fehler.h"

#include <QProcess>

#include <cstdlib>
#include <stdexcept>

namespace ausl {

namespace {

const QString kXlsxTyp = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");

// Programs are started with argument lists, never through a shell.
class XdgTabellenprogramm final : public Tabellenprogramm {
public:
  bool Registriert() override {
    QProcess p;
    p.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), kXlsxTyp});
    if (!p.waitForStarted(5000)) return false;
    if (!p.waitForFinished(10000)) {
      p.kill();
      p.waitForFinished(1000);
      return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
           !p.readAllStandardOutput().trimmed().isEmpty();
  }
  // The path goes to the opener as its bytes (basis::AktiverStarter), also
  // when it is not UTF-8. The opener's result counts: one that fails (no
  // spreadsheet program for the type, say) is a failed export.
  bool Oeffne(const std::string& pfad) override {
    basis::Starter& starter = basis::AktiverStarter();
    const std::string oeffner = starter.SucheProgramm("xdg-open");
    return !oeffner.empty() && starter.StarteOeffner(oeffner, {pfad}, "") == basis::kShellErfolg;
  }
};

XdgTabellenprogramm gDesktop;
Tabellenprogramm* gProgramm = nullptr;
excel::Fabrik gFabrik;

} // namespace

Tabellenprogramm& DesktopTabellenprogramm() { return gDesktop; }
Tabellenprogramm& tabellenprogramm() { return gProgramm ? *gProgramm : gDesktop; }
void setzeTabellenprogramm(Tabellenprogramm* p) { gProgramm = p; }

excel::Fabrik XlsxFabrik(const std::string& systemOrdner) {
  return [systemOrdner]() -> std::shared_ptr<excel::Anwendung> {
    if (!tabellenprogramm().Registriert()) throw std::runtime_error("no spreadsheet program");
    // Never the current directory: without a writable folder there is no workbook.
    const std::string ordner = basis::TemporaererOrdner(std::getenv("TMPDIR"), systemOrdner);
    if (ordner.empty()) throw std::runtime_error("no folder for the workbook");
    // Made from the folder's bytes; kept after the export, since the
    // spreadsheet program reads it after we are done.
    const excel::NeueMappe mappe = excel::LegeMappeAn(ordner);
    return excel::XlsxAnwendung(mappe, [](const std::string& p) {
      if (!tabellenprogramm().Oeffne(p)) throw num::Fehler("Can't start Excel");
    });
  };
}

const excel::Fabrik& excelFabrik() {
  static const excel::Fabrik xlsx = XlsxFabrik();
  return gFabrik ? gFabrik : xlsx;
}
void setzeExcelFabrik(excel::Fabrik f) { gFabrik = std::move(f); }

} // namespace ausl
