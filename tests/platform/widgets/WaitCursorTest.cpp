#include "platform/widgets/WaitCursor.h"

#include "DbFixture.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace tormuna;
using namespace tormuna::testing;

namespace {

// The shape the windows show over their own, -1 while they show their own.
int OverrideShape() {
    const QCursor* c = QGuiApplication::overrideCursor();
    return c ? static_cast<int>(c->shape()) : -1;
}

// Gives back, at the end of a test, the hook that was in place before it.
struct HookRestorer {
    LockWaitHook earlier;
    ~HookRestorer() { SetLockWaitHook(std::move(earlier)); }
};

// A statement held up by another connection's lock shows the wait cursor
// from the start of its wait to its end, whether the lock is let go or held
// past the wait, and the windows' own cursor is back after it.
TEST(LockWaitCursor, ShowsTheWaitCursorForTheWholeWaitAndGivesItBack) {
    TempDir dir;
    const auto path = dir / "zvbData2.db";
    auto db = CreateDataFile(path, 2);
    db->BusyTimeout(200);
    auto holder = Database::Open(path);
    const auto read = [&] { db->OpenQuery("SELECT count(*) FROM Countries"); };

    LockWaitCursor cursor;
    // The cursor's own hook, watched from inside the wait: what the pointer
    // is just after the wait began and just before it ends.
    HookRestorer restore{SetLockWaitHook({})};
    std::vector<int> seen;
    SetLockWaitHook({[&] {
                         restore.earlier.Started();
                         seen.push_back(OverrideShape());
                     },
                     [&] {
                         seen.push_back(OverrideShape());
                         restore.earlier.Ended();
                     }});
    const std::vector<int> waiting = {Qt::WaitCursor, Qt::WaitCursor};

    read();
    EXPECT_EQ(seen, std::vector<int>()) << "a statement that does not wait";
    holder->ExecuteScript("BEGIN EXCLUSIVE");
    EXPECT_THROW(read(), DatabaseError);
    EXPECT_EQ(seen, waiting);
    EXPECT_EQ(OverrideShape(), -1) << "the wait cursor stayed after a wait that failed";
    holder->ExecuteScript("ROLLBACK");

    std::this_thread::sleep_for(std::chrono::milliseconds(LockQuietMs + 100));
    seen.clear();
    holder->ExecuteScript("BEGIN EXCLUSIVE");
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        holder->ExecuteScript("ROLLBACK");
    });
    EXPECT_NO_THROW(read());
    other.join();
    EXPECT_EQ(seen, waiting);
    EXPECT_EQ(OverrideShape(), -1) << "the wait cursor stayed after a wait that ended well";
}

// Waits inside waits set the cursor once; an end without its start, a wait on
// another thread or the cursor's end during a wait never take away a cursor
// that someone else set; and the hook it replaced is given back.
TEST(LockWaitCursor, RestoresOnlyWhatItSet) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor)); // another window's
    {
        HookRestorer restore{SetLockWaitHook({})};
        int earlierCalls = 0;
        SetLockWaitHook({[&] { ++earlierCalls; }, [&] { ++earlierCalls; }});
        {
            LockWaitCursor cursor;
            LockWaitHook hook = SetLockWaitHook({});
            SetLockWaitHook(hook);

            hook.Ended();
            EXPECT_EQ(OverrideShape(), Qt::CrossCursor) << "an end without its start";
            hook.Started();
            hook.Started();
            EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
            hook.Ended();
            EXPECT_EQ(OverrideShape(), Qt::WaitCursor) << "the outer wait goes on";
            hook.Ended();
            EXPECT_EQ(OverrideShape(), Qt::CrossCursor);
            hook.Ended();
            EXPECT_EQ(OverrideShape(), Qt::CrossCursor) << "one end too many";

            std::thread([&] { hook.Started(); }).join();
            EXPECT_EQ(OverrideShape(), Qt::CrossCursor) << "a wait on another thread";
            std::thread([&] { hook.Ended(); }).join();

            hook.Started();
            EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
        }
        EXPECT_EQ(OverrideShape(), Qt::CrossCursor) << "the cursor went during a wait and left it set";
        const LockWaitHook given = SetLockWaitHook({});
        SetLockWaitHook(given);
        given.Started();
        EXPECT_EQ(earlierCalls, 1) << "the hook in place before was not given back";
    }
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(OverrideShape(), -1);
}

} // namespace
