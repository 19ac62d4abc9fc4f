/*
 * Counts the lock waits reported through the database's wait hook and holds Qt's wait cursor from
 * the first start to the last end, on the GUI thread only. The constructor installs the hook and
 * the destructor puts the earlier one back first.
 */
#include "platform/widgets/WaitCursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QThread>

namespace tormuna {

namespace {
bool OnWindowsThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return qobject_cast<const QGuiApplication*>(app) && QThread::currentThread() == app->thread();
}
} // namespace

LockWaitCursor::LockWaitCursor() {
    earlier_ = SetLockWaitHook({[this] { Started(); }, [this] { Ended(); }});
}

LockWaitCursor::~LockWaitCursor() {
    SetLockWaitHook(std::move(earlier_));
    if (waits_ > 0 && OnWindowsThread()) QGuiApplication::restoreOverrideCursor();
}

void LockWaitCursor::Started() {
    if (!OnWindowsThread()) return;
    // Nested waits set the cursor once, on the first; an end with no wait counted is ignored.
    if (waits_++ == 0) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void LockWaitCursor::Ended() {
    if (!OnWindowsThread() || waits_ == 0) return;
    if (--waits_ == 0) QGuiApplication::restoreOverrideCursor();
}

} // namespace tormuna
