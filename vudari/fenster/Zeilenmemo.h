// The memo of Vudari: a multi-line box of read-only text lines, built for
// 100000 lines. A QPlainTextEdit needs about 0.6 s to take in 100000 lines
// (its document grows block by block), many times the generation itself;
// this list view holds the lines in a model and draws only the visible ones.
// Lines added between BeginUpdate and EndUpdate appear in one go. The lines
// are kept as the logic's UTF-8 texts and converted only when drawn.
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
  void BeginUpdate(); // collect added lines (nests)
  void EndUpdate();   // show the collected lines
  QStringList Zeilen() const; // every line, pending ones included

protected:
  void changeEvent(QEvent* e) override;

private:
  void schreibeAus();
  void passeBreiteAn();
  Zeilenmodell* modell_;
  std::vector<std::string> offen_;
  int sperre_ = 0;
};

} // namespace vudari
