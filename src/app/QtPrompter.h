#pragma once
// Message boxes of the program: the texts as given, the title "Zorvath",
// over the window that is active.
#include "platform/core/Prompter.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <deque>
#include <string>

namespace tormuna {

class QtPrompter : public Prompter {
public:
    Answer Show(const std::string& text, Buttons buttons = Buttons::Ok,
                const std::string& title = "Zorvath") override;
    Answer ShowWithIcon(const std::string& text, Buttons buttons, Icon icon) override;
    // Returns at once: the message is shown from the event loop, once the
    // handler has returned and the input given meanwhile has been delivered.
    void TellAfterInput(const std::string& text) override;

private:
    Answer Present(const std::string& text, Buttons buttons, const std::string& title, Icon icon);
    struct Told {
        std::string Text;
        // The box that had the keyboard when it was told.
        QPointer<QWidget> Typing;
    };
    void ShowLater(int rounds);
    void ShowNext();
    void ShowWaiting();
    void ShowFirstWaiting();

    std::deque<Told> waiting_;
    bool scheduled_ = false;
    bool showing_ = false;
    // Owns the queued calls: none runs after the prompter has gone.
    QObject calls_;
};

} // namespace tormuna
