// main() of the window tests: one QApplication (offscreen platform, set by
// the test registration) and the decimal comma of the examples.
#include "numerik/format.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Test discovery runs the executable without the test's environment.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  num::SetDecimalSeparator(",");
  return RUN_ALL_TESTS();
}
