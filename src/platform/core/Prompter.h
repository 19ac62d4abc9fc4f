#pragma once
// Message boxes. Windows show them through a Qt prompter; tests record them.
#include <string>

namespace tormuna {

class Prompter {
public:
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };
    enum class Icon { None, Exclamation };

    virtual ~Prompter() = default;
    virtual Answer Show(const std::string& text, Buttons buttons = Buttons::Ok,
                        const std::string& title = "Zorvath") = 0;
    // The same with an icon; a prompter that draws no icons shows the message alone.
    virtual Answer ShowWithIcon(const std::string& text, Buttons buttons, Icon icon) {
        (void)icon;
        return Show(text, buttons, "Zorvath");
    }
    // A statement on work that another program's lock stopped. What the user
    // typed or clicked while the program waited reaches its window before the
    // message box takes the keyboard, and runs as ever, outside the handler
    // that met the lock: a window's prompter may show the message after the
    // handler has returned.
    virtual void TellAfterInput(const std::string& text) { Show(text); }
};

} // namespace tormuna
