#pragma once
// Message boxes and the error boundary that every event handler runs inside.
#include "platform/core/Prompter.h"
#include "platform/core/Services.h"

#include <exception>
#include <functional>
#include <string>

namespace tormuna {

// A message box through the prompter of s. Without one nothing is shown
// and a question gets its cautious answer (Cancel, or No).
Prompter::Answer Ask(const Services& s, const std::string& text,
                     Prompter::Buttons buttons = Prompter::Buttons::Ok,
                     Prompter::Icon icon = Prompter::Icon::None);

// A statement through the prompter of s, with an Ok button alone.
void Tell(const Services& s, const std::string& text, Prompter::Icon icon = Prompter::Icon::None);

// Tells why work failed: `shown`, or, for a file that another program
// holds, its own words, after the input the user gave meanwhile.
void TellError(const Services& s, const std::exception& e, const std::string& shown);
inline void TellError(const Services& s, const std::exception& e) {
    TellError(s, e, e.what());
}

// Runs an event handler; an error it does not handle is shown and the
// window stays usable.
void RunHandler(const Services& s, const std::function<void()>& handler);

} // namespace tormuna
