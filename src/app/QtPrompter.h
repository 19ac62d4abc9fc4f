#pragma once
// Message boxes of the program: the texts as given, the title "Zorvath",
// over the window that is active.
#include "platform/core/Prompter.h"

namespace tormuna {

class QtPrompter : public Prompter {
public:
    Answer Show(const std::string& text, Buttons buttons = Buttons::Ok,
                const std::string& title = "Zorvath") override;
    Answer ShowWithIcon(const std::string& text, Buttons buttons, Icon icon) override;
    void TellAfterInput(const std::string& text) override;

private:
    Answer Present(const std::string& text, Buttons buttons, const std::string& title, Icon icon);
    // The message whose waiting input is being delivered.
    std::string delivering_;
};

} // namespace tormuna
