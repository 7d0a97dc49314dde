/*
 * Starts a worker that computes, clears its thread's arithmetic caches and then posts the
 * completion.
 */
#include "lupe/fenster/hintergrund.h"

#include "lupe/logik/dezimal.h"

#include <QMetaObject>
#include <QObject>

#include <utility>

namespace lupe {

std::thread ImHintergrund(QObject* empfaenger, std::function<void()> rechne, std::function<void()> fertig) {
  return std::thread([empfaenger, rechne = std::move(rechne), fertig = std::move(fertig)] {
    // An exception escaping here would end the process through std::terminate.
    rechne();
    GibFadenspeicherFrei();
    QMetaObject::invokeMethod(empfaenger, fertig, Qt::QueuedConnection);
  });
}

} // namespace lupe
