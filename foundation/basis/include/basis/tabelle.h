// A read-only table whose numbers can be copied and saved: Ctrl+C and the
// context menu copy the selected cells as tab-separated text, "Als CSV
// speichern …" writes the whole table through the save dialog seam.
#pragma once

#include <QMenu>
#include <QTableWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tk {

// The save dialog: the chosen file's full path, or nothing when the user
// cancelled. Tests install an answering implementation.
class SpeicherDialog {
public:
  virtual ~SpeicherDialog() = default;
  virtual std::optional<std::string> Speichern(QWidget* besitzer, const std::string& titel,
                                               const std::string& vorschlag) = 0;
};
SpeicherDialog& AktiverSpeicherDialog();
void SetzeSpeicherDialog(SpeicherDialog* d); // nullptr: the QFileDialog again

// Rows as CSV for a German spreadsheet: fields separated by ";" (the decimal
// comma is taken), a field with ";", '"' or a line break in quotes with
// inner quotes doubled, lines ended by "\r\n".
//   CsvText({{"a", "1,5"}, {"x;y", "\"z\""}}) -> "a;1,5\r\n\"x;y\";\"\"\"z\"\"\"\r\n"
std::string CsvText(const std::vector<std::vector<std::string>>& zeilen);

class Tabelle : public QTableWidget {
public:
  explicit Tabelle(QWidget* parent = nullptr);

  // Replaces the content: headers and rows of texts.
  void Fuelle(const QStringList& kopf, const std::vector<QStringList>& zeilen);
  // The selected cells, rows by line breaks, cells by tabs.
  QString AuswahlText() const;
  // Every row with the header row first.
  std::vector<std::vector<std::string>> AlleZeilen() const;
  // Asks for a file name (suggesting `vorschlag`) and writes the CSV there.
  // The file is replaced through a new one in its folder (basis::ErsetzeDatei):
  // a link of that name is replaced, a pipe or device refused ("Zugriff
  // verweigert"). Raises the run-time's input/output error when the file
  // cannot be written.
  void SpeichereCsv(const std::string& vorschlag);

  // The file name the save dialog suggests.
  void SetzeCsvName(const std::string& name) { csvName_ = name; }
  // The table asks for the height of its first `zeilen` rows with header and
  // scroll bar, at every font, so a splitter or a small screen never hides
  // one of them; 0 (the default) asks for nothing.
  void SetzeSichtbareZeilen(int zeilen);

  // Adds entries of the window's own to the context menu, after the table's.
  std::function<void(QMenu&)> zusatzMenue;

protected:
  void keyPressEvent(QKeyEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  // A new font (a zoom): rows and columns fit it again.
  void changeEvent(QEvent* e) override;

private:
  void passeSpaltenAn();
  void passeHoeheAn();

  int sichtbareZeilen_ = 0;
  std::string csvName_ = "tabelle.csv";
};

} // namespace tk
