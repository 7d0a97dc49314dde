#include "lupe/fenster/FLupe.h"

#include <QVBoxLayout>

namespace lupe {

TFLupe::TFLupe(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(QStringLiteral("Genauigkeitslupe"));
  auto* layout = new QVBoxLayout(this);
  Tabs = new QTabWidget(this);
  Tabs->setObjectName(QStringLiteral("Tabs"));
  SeiteTestpolynom = new TabTestpolynom(Tabs);
  Tabs->addTab(SeiteTestpolynom, QStringLiteral("Testpolynom"));
  SeiteAusloeschung = new TabAusloeschung(Tabs);
  Tabs->addTab(SeiteAusloeschung, QStringLiteral("Auslöschung"));
  SeiteBitansicht = new TabBitansicht(Tabs);
  Tabs->addTab(SeiteBitansicht, QStringLiteral("Bitansicht"));
  SeiteNullstellen = new TabNullstellen(Tabs);
  Tabs->addTab(SeiteNullstellen, QStringLiteral("Nullstellen"));
  SeiteSummen = new TabSummen(Tabs);
  Tabs->addTab(SeiteSummen, QStringLiteral("Summen"));
  SeiteGleichungen = new TabGleichungen(Tabs);
  Tabs->addTab(SeiteGleichungen, QStringLiteral("Gleichungssysteme"));
  layout->addWidget(Tabs);

  // A value of a step goes to the bit view, which comes to the front.
  SeiteAusloeschung->ZeigeInBitansicht = [this](const Eingabe& e, const QString& quelle) {
    SeiteBitansicht->ZeigeBits(e, quelle);
    ZeigeThema(Thema::Bitansicht);
  };
  resize(1000, 700);
}

void TFLupe::ZeigeThema(Thema thema) {
  QWidget* seite = SeiteTestpolynom;
  switch (thema) {
  case Thema::Testpolynom: break;
  case Thema::Ausloeschung: seite = SeiteAusloeschung; break;
  case Thema::Bitansicht: seite = SeiteBitansicht; break;
  case Thema::Nullstellen: seite = SeiteNullstellen; break;
  case Thema::Summen: seite = SeiteSummen; break;
  case Thema::Gleichungssysteme: seite = SeiteGleichungen; break;
  }
  Tabs->setCurrentWidget(seite);
}

} // namespace lupe
