// The memo of Vudari: a multi-line box of read-only text lines, built for
// 100000 lines. A QPlainTextEdit needs about 0.6 s to take in 100000 lines
// (its document grows block by block), many times the generation itself;
// this list view holds the lines in a model and draws only the visible ones.
// Lines added between BeginUpdate and EndUpdate appear in one go. The lines
// are kept as the logic's UTF-8 texts and converted only when drawn.
//
// As a read-only text memo: new lines come into view with the caret on the
// newest; Copy (Ctrl+C, context menu) puts the selected lines on the
// clipboard, in order, one per line; Select All (Ctrl+A, context menu).
#pragma once

#include "numerik/ausgabe.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStringList>

#include <string>
#include <vector>

namespace vudari {

class Zeilenmodell final : public QAbstractListModel {
public:
  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex& eltern = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int rolle) const override;

  void Leeren();
  void Anhaengen(std::vector<std::string>& zeilen); // takes the lines over
  const std::vector<std::string>& Zeilen() const { return zeilen_; }
  void SetzeZeilengroesse(QSize s) { groesse_ = s; }
  int LaengsteZeile() const { return laengste_; } // in characters

private:
  std::vector<std::string> zeilen_;
  int laengste_ = 0;
  QSize groesse_;
};

class Zeilenmemo : public QListView, public num::Zeilenliste {
public:
  explicit Zeilenmemo(QWidget* parent = nullptr);
  void Clear() override;
  void Add(const std::string& zeile) override;
  void BeginUpdate();         // collect added lines (nests)
  void EndUpdate();           // show the collected lines
  QStringList Zeilen() const; // every line, pending ones included
  QString Auswahl() const;    // the selected lines in order, joined by line breaks
  void Kopieren();            // the selection onto the clipboard (none: nothing)

protected:
  void changeEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

private:
  void schreibeAus();
  void passeBreiteAn();
  Zeilenmodell* modell_;
  std::vector<std::string> offen_;
  int sperre_ = 0;
};

} // namespace vudari
