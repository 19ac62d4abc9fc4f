#pragma once
// The pointer while a statement waits for another program's lock on a data file.
#include "platform/db/Database.h"

namespace tormuna {

// Shows Qt's wait cursor for as long as a statement waits for another
// program's lock: the windows neither repaint nor take input meanwhile, and
// the pointer tells that the program is busy, not hung. Waits on other
// threads (the files opened side by side at start) leave the cursor alone.
class LockWaitCursor {
public:
    LockWaitCursor();
    // Gives back the hook it replaced, and the cursor if a wait still holds it.
    ~LockWaitCursor();
    LockWaitCursor(const LockWaitCursor&) = delete;
    LockWaitCursor& operator=(const LockWaitCursor&) = delete;

private:
    void Started();
    void Ended();

    LockWaitHook earlier_;
    // Waits under way on the windows' thread; the cursor is set once for all.
    int waits_ = 0;
};

} // namespace tormuna
