#pragma once
// Acts on a modal window that the code under test opens and then waits in.
// The watch belongs to the test: it stops with the test's scope, so it can
// neither answer a later test's window nor reach a finished test's locals.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tormuna::testing {

class ModalWatch {
public:
    // `act` is offered the active modal window each time the timer runs and
    // returns whether it took it; it is not offered another after that.
    using Act = std::function<bool(QWidget*)>;

    // The deadline leaves room for a sanitized build, many times slower.
    explicit ModalWatch(Act act, int deadlineMs = 15000) : act_(std::move(act)), deadlineMs_(deadlineMs) {
        clock_.start();
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
    }
    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;

    // A window that never came fails the test here, when its code returned without one.
    ~ModalWatch() {
        timer_.stop();
        if (!taken_ && !late_) ADD_FAILURE() << "no modal window was shown";
    }

    bool Taken() const { return taken_; }

private:
    void Look() {
        QWidget* w = QApplication::activeModalWidget();
        if (w && act_(w)) {
            taken_ = true;
            timer_.stop();
            return;
        }
        if (clock_.elapsed() < deadlineMs_) return;
        // Whatever is up instead is closed, so that its loop returns and the test ends.
        late_ = true;
        timer_.stop();
        ADD_FAILURE() << "no modal window was taken within " << deadlineMs_ << " ms"
                      << (w ? std::string(", closed a ") + w->metaObject()->className() : std::string());
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else if (w)
            w->close();
    }

    Act act_;
    int deadlineMs_;
    QElapsedTimer clock_;
    QTimer timer_;
    bool taken_ = false;
    bool late_ = false;
};

// Runs `look` on whatever modal window comes up first, then closes it.
inline ModalWatch::Act LookThenClose(std::function<void(QWidget*)> look) {
    return [look = std::move(look)](QWidget* w) {
        look(w);
        w->close();
        return true;
    };
}

} // namespace tormuna::testing
