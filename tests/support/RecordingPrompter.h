#pragma once
// A prompter for tests: keeps every message and answers from a queue.
#include "platform/core/Prompter.h"

#include <functional>
#include <string>
#include <vector>

namespace tormuna {

// Keeps every message and answers from a queue (Ok / Yes when it is empty).
class RecordingPrompter : public Prompter {
public:
    Answer ShowWithIcon(const std::string& text, Buttons buttons, Icon icon) override {
        const Answer a = Show(text, buttons, "Zorvath");
        Icons.back() = icon;
        return a;
    }
    Answer Show(const std::string& text, Buttons buttons, const std::string& title) override {
        Messages.push_back(text);
        Titles.push_back(title);
        Icons.push_back(Icon::None);
        if (WhileShown) WhileShown();
        if (!Answers.empty()) {
            Answer a = Answers.front();
            Answers.erase(Answers.begin());
            return a;
        }
        return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
    }
    void TellAfterInput(const std::string& text) override {
        AfterInput.push_back(text);
        Show(text, Buttons::Ok, "Zorvath");
    }
    std::vector<std::string> Messages;
    // The messages told after the input given meanwhile (also in Messages).
    std::vector<std::string> AfterInput;
    std::vector<std::string> Titles;
    std::vector<Icon> Icons;
    std::vector<Answer> Answers;
    // Runs while a message is up, as the events a real message box's loop would deliver.
    std::function<void()> WhileShown;
};

} // namespace tormuna
