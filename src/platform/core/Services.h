#pragma once
// The services every window may call on: message boxes and today's date.
namespace tormuna {

class Prompter;
class Clock;

struct Services {
    // Message boxes; null shows nothing.
    Prompter* Prompt = nullptr;
    // Today's date; null is the system clock.
    const Clock* Time = nullptr;
};

} // namespace tormuna
