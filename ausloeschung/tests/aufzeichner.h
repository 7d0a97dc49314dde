// A spreadsheet application that records every automation call, one line
// per call: "Range(A2,D2)", "Value[SINGLE|1|1|1]", "cells(1,2)", "value(A)",
// "Bold(true)", ...
#pragma once

#include "ausloeschung/logik/excel.h"

#include <memory>
#include <string>
#include <vector>

namespace ausl::test {

using Protokoll = std::vector<std::string>;

// Takes the place of a spreadsheet application in tests: each call on it, or on an object it hands
// out, appends one line of text to a vector. The recorder and the objects it makes share that
// vector, so their lines stand in one sequence in the order of the calls. Cell contents are not
// kept and arguments are not checked, so an export is judged only by comparing its lines with an
// expected list, whose closing part KopfUndSchluss builds.
class Aufzeichner final : public excel::Anwendung,
                          public std::enable_shared_from_this<Aufzeichner> {
public:
  explicit Aufzeichner(std::shared_ptr<Protokoll> p) : p_(std::move(p)) {}

  struct Schrift final : excel::Schrift {
    std::shared_ptr<Protokoll> p;
    void Bold(bool w) override { p->push_back(std::string("Bold(") + (w ? "true" : "false") + ")"); }
    void Size(int w) override { p->push_back("Size(" + std::to_string(w) + ")"); }
  };
  struct Auswahl final : excel::Auswahl {
    std::shared_ptr<Protokoll> p;
    std::shared_ptr<excel::Schrift> Font() override {
      p->push_back("Font()");
      auto s = std::make_shared<Schrift>();
      s->p = p;
      return s;
    }
  };
  struct Bereich final : excel::Bereich {
    std::shared_ptr<Protokoll> p;
    void Value(const std::vector<std::string>& werte) override {
      std::string t = "Value[";
      // The bar goes before each text but the first, so an empty text still shows: {"c", ""}
      // becomes "Value[c|]".
      for (std::size_t i = 0; i < werte.size(); ++i) t += (i ? "|" : "") + werte[i];
      p->push_back(t + "]");
    }
  };
  struct Zelle final : excel::Zelle {
    std::shared_ptr<Protokoll> p;
    void value(const std::string& t) override { p->push_back("value(" + t + ")"); }
    void Select() override { p->push_back("Select()"); }
  };
  struct Mappen final : excel::Mappen {
    std::shared_ptr<Protokoll> p;
    void Add() override { p->push_back("Add()"); }
  };

  std::shared_ptr<excel::Mappen> Workbooks() override {
    p_->push_back("Workbooks()");
    auto m = std::make_shared<Mappen>();
    m->p = p_;
    return m;
  }
  std::shared_ptr<excel::Bereich> Range(const std::string& a, const std::string& b) override {
    p_->push_back("Range(" + a + "," + b + ")");
    auto r = std::make_shared<Bereich>();
    r->p = p_;
    return r;
  }
  std::shared_ptr<excel::Zelle> cells(int z, int s) override {
    p_->push_back("cells(" + std::to_string(z) + "," + std::to_string(s) + ")");
    auto c = std::make_shared<Zelle>();
    c->p = p_;
    return c;
  }
  std::shared_ptr<excel::Auswahl> Selection() override {
    p_->push_back("Selection()");
    auto a = std::make_shared<Auswahl>();
    a->p = p_;
    return a;
  }
  std::shared_ptr<excel::Anwendung> Application() override {
    p_->push_back("Application()");
    // Returns this same recorder, so "visible" lands in the same log. It needs an owning
    // shared_ptr, as the factory below makes; without one shared_from_this throws.
    return shared_from_this();
  }
  void visible(bool w) override { p_->push_back(std::string("visible(") + (w ? "true" : "false") + ")"); }

private:
  std::shared_ptr<Protokoll> p_;
};

// A factory handing out recorders that all write to `p`.
inline excel::Fabrik AufzeichnendeFabrik(std::shared_ptr<Protokoll> p) {
  // Each call makes a new recorder over the same vector, so a second export appends to the lines
  // of the first unless the test clears them.
  return [p] { return std::make_shared<Aufzeichner>(p); };
}

// The calls that end every export, for n columns with the given header
// texts: the header cells' values, each header cell made bold and 12 point,
// cell A2 selected, the application made visible.
inline Protokoll KopfUndSchluss(const std::vector<std::string>& kopf) {
  Protokoll e;
  const int n = static_cast<int>(kopf.size());
  for (int k = 0; k < n; ++k) {
    e.push_back("cells(1," + std::to_string(k + 1) + ")");
    e.push_back("value(" + kopf[static_cast<std::size_t>(k)] + ")");
  }
  for (int j = 1; j <= n; ++j) {
    const std::string c = "cells(1," + std::to_string(j) + ")";
    // Selection and font are fetched anew for each of the two properties, which makes eight lines
    // per column.
    e.insert(e.end(), {c, "Select()", "Selection()", "Font()", "Bold(true)", "Selection()",
                       "Font()", "Size(12)"});
  }
  e.insert(e.end(), {"cells(2,1)", "Select()", "Application()", "visible(true)"});
  return e;
}

} // namespace ausl::test
