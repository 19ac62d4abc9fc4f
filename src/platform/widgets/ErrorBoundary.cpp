/*
 * Shows messages through the session's prompter and runs event handlers so that a thrown
 * std::exception becomes a message instead of leaving the handler. RunHandler hands the error to
 * TellError, which picks the locked-file path or a plain Tell, and Tell goes through Ask.
 */
#include "platform/widgets/ErrorBoundary.h"

#include "platform/db/Database.h"

#include <exception>

namespace tormuna {

Prompter::Answer Ask(const Services& s, const std::string& text, Prompter::Buttons buttons,
                     Prompter::Icon icon) {
    if (s.Prompt)
        return icon == Prompter::Icon::None ? s.Prompt->Show(text, buttons)
                                            : s.Prompt->ShowWithIcon(text, buttons, icon);
    // With no prompter the answer is the one that does nothing: Ok for a lone Ok button, No for
    // Yes/No, and Cancel for any other set.
    switch (buttons) {
    case Prompter::Buttons::Ok:
        return Prompter::Answer::Ok;
    case Prompter::Buttons::YesNo:
        return Prompter::Answer::No;
    default:
        return Prompter::Answer::Cancel;
    }
}

void Tell(const Services& s, const std::string& text, Prompter::Icon icon) {
    Ask(s, text, Prompter::Buttons::Ok, icon);
}

void TellError(const Services& s, const std::exception& e, const std::string& shown) {
    const auto* db = dynamic_cast<const DatabaseError*>(&e);
    if (db && InUseByAnother(db->Code()) && s.Prompt)
        s.Prompt->TellAfterInput(e.what());
    else
        Tell(s, shown);
}

void RunHandler(const Services& s, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        TellError(s, e);
    }
}

} // namespace tormuna
