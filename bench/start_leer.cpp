// The reference of bench_start: an empty Qt window of Vudari's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget w;
  w.setWindowTitle(QStringLiteral("Leer"));
  w.resize(795, 480);
  w.show();
  return app.exec();
}
