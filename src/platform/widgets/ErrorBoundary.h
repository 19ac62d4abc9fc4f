#pragma once
// Message boxes and the error boundary that every event handler runs inside.
#include "common/Session.h"
#include "platform/core/Prompter.h"

#include <functional>
#include <string>

namespace tormuna {

// A message box through the session's prompter. Without one nothing is shown
// and a question gets its cautious answer (Cancel, or No).
Prompter::Answer Ask(Session& s, const std::string& text, Prompter::Buttons buttons = Prompter::Buttons::Ok,
                     Prompter::Icon icon = Prompter::Icon::None);

// Runs an event handler; an error it does not handle is shown and the
// window stays usable.
void RunHandler(Session& s, const std::function<void()>& handler);

} // namespace tormuna
