// Stand-ins for the toolkit's modal dialogs: a recorder of message boxes and
// an answerer of the open dialog. Each installs itself for its lifetime.
#pragma once

#include "basis/toolkit.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace testhilfe {

class MeldungsRekorder final : public tk::Meldungen {
public:
  struct Box {
    tk::Symbol symbol;
    std::string titel, text;
    bool operator==(const Box&) const = default;
  };
  MeldungsRekorder() { tk::SetzeMeldungen(this); }
  ~MeldungsRekorder() override { tk::SetzeMeldungen(nullptr); }
  MeldungsRekorder(const MeldungsRekorder&) = delete;
  MeldungsRekorder& operator=(const MeldungsRekorder&) = delete;

  void Zeige(tk::Symbol symbol, const std::string& titel, const std::string& text) override {
    boxen.push_back({symbol, titel, text});
  }
  // Every box as one line: "E " (error) or "W " (warning), "caption: text".
  std::vector<std::string> zeilen() const {
    std::vector<std::string> z;
    for (const Box& b : boxen)
      z.push_back(std::string(b.symbol == tk::Symbol::Fehler ? "E " : "W ") + b.titel + ": " + b.text);
    return z;
  }

  std::vector<Box> boxen;
};

class DialogAntworten final : public tk::DateiDialog {
public:
  DialogAntworten() { tk::SetzeDateiDialog(this); }
  ~DialogAntworten() override { tk::SetzeDateiDialog(nullptr); }
  DialogAntworten(const DialogAntworten&) = delete;
  DialogAntworten& operator=(const DialogAntworten&) = delete;

  // Hands out the next answer (nothing: cancelled) and keeps the settings.
  std::optional<std::string> Oeffnen(QWidget*, const tk::DialogEinstellungen& e) override {
    gesehen.push_back(e);
    if (naechste.empty()) return std::nullopt;
    auto a = naechste.front();
    naechste.pop_front();
    return a;
  }

  std::deque<std::optional<std::string>> naechste;
  std::vector<tk::DialogEinstellungen> gesehen;
};

} // namespace testhilfe
