// Starting, waiting for and ending real child processes.
#include <gtest/gtest.h>

#include "ConfigTestSupport.h"
#include "Processes.h"
#include "Scratch.h"

using namespace Purlex;

namespace {

// A named event the child programs wait on.
class Event {
public:
    Event()
        : name_(ConfigTest::UniqueName("PurlexConfigTestEvent")),
          event_(CreateEventA(nullptr, TRUE, FALSE, name_.c_str())) {}
    ~Event() { Set(); }
    void Set() const { SetEvent(event_.get()); }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    Erasix::UniqueHandle event_;
};

// A copy of the child program started directly with `arguments`; no handle
// when it did not start.
Erasix::UniqueHandle StartChild(const std::string& program, const std::string& arguments) {
    std::string command = "\"" + program + "\" " + arguments;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return {};
    CloseHandle(pi.hThread);
    return Erasix::UniqueHandle(pi.hProcess);
}

// A copy of the child program waiting on an event.
class WaitingChild {
public:
    WaitingChild(const std::string& program, const Event& event)
        : process_(StartChild(program, "wait " + event.name())) {}
    bool started() const { return process_.valid(); }
    // True when it has ended (bounded wait), with its exit code.
    bool Ended(DWORD& code) const {
        if (WaitForSingleObject(process_.get(), 60000) != WAIT_OBJECT_0) return false;
        return GetExitCodeProcess(process_.get(), &code);
    }
    bool Running() const { return WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT; }

private:
    Erasix::UniqueHandle process_;
};

// Runs `program` with `arguments` to its end; false when it did not end in time.
bool ChildExit(const std::string& program, const std::string& arguments, DWORD& code) {
    const Erasix::UniqueHandle process = StartChild(program, arguments);
    return process && WaitForSingleObject(process.get(), 60000) == WAIT_OBJECT_0 &&
           GetExitCodeProcess(process.get(), &code);
}

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    return s;
}

TEST(KillProcessByPath, FindsTheProgramInOtherLetterCaseAndOnlyIt) {
    TestSupport::ScratchDir scratch("kill me");
    const std::string target = scratch / "Target Child.exe", other = scratch / "Other Child.exe";
    ASSERT_TRUE(CopyFileA(ConfigTest::ChildProgram().c_str(), target.c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(ConfigTest::ChildProgram().c_str(), other.c_str(), FALSE));
    Event event;
    WaitingChild victim(target, event), bystander(other, event);
    ASSERT_TRUE(victim.started() && bystander.started());

    EXPECT_TRUE(KillProcessByPath(Upper(target)));
    DWORD code = 0;
    ASSERT_TRUE(victim.Ended(code));
    EXPECT_EQ(code, kKilledExitCode);
    EXPECT_TRUE(bystander.Running());

    EXPECT_FALSE(KillProcessByPath(target));  // no longer running
    EXPECT_FALSE(KillProcessByPath(scratch / "Target Child"));
    EXPECT_FALSE(KillProcessByPath(""));
    EXPECT_TRUE(bystander.Running());
}

// A program of its own path, so that no other test program running side by
// side can be hit: it ends its sibling and never itself.
TEST(KillProcessByPath, NeverEndsItsOwnProcess) {
    TestSupport::ScratchDir scratch("kill same");
    const std::string program = scratch / "Same Child.exe";
    ASSERT_TRUE(CopyFileA(ConfigTest::ChildProgram().c_str(), program.c_str(), FALSE));
    Event event;
    WaitingChild sibling(program, event);
    ASSERT_TRUE(sibling.started());

    DWORD code = 0;
    ASSERT_TRUE(ChildExit(program, "kill-same", code));
    EXPECT_EQ(code, 3u);  // found its sibling and went on to end by itself
    ASSERT_TRUE(sibling.Ended(code));
    EXPECT_EQ(code, kKilledExitCode);

    ASSERT_TRUE(ChildExit(program, "kill-same", code));
    EXPECT_EQ(code, 0u);  // alone: nothing to end, itself included
}

TEST(RunAndWait, ReturnsOnceTheProgramHasEnded) {
    TestSupport::ScratchDir scratch;
    Event event;
    const std::string done = scratch / "done.txt";
    int pumps = 0;
    WaitHooks hooks;
    // Letting messages run is where the child is told to finish.
    hooks.pumpMessages = [&] {
        if (++pumps == 1) event.Set();
    };
    hooks.closing = [] { return false; };
    EXPECT_TRUE(RunAndWait(ConfigTest::ChildProgram(), "wait " + event.name() + " " + done, hooks));
    EXPECT_GE(pumps, 1);
    EXPECT_TRUE(TestSupport::Exists(done));
}

TEST(RunAndWait, StopsWaitingWhenTheApplicationCloses) {
    TestSupport::ScratchDir scratch;
    Event event;
    const std::string done = scratch / "done.txt";
    int pumps = 0;
    WaitHooks hooks;
    hooks.pumpMessages = [&] { ++pumps; };
    hooks.closing = [&] { return pumps >= 3; };
    EXPECT_TRUE(RunAndWait(ConfigTest::ChildProgram(), "wait " + event.name() + " " + done, hooks));
    EXPECT_EQ(pumps, 3);
    EXPECT_FALSE(TestSupport::Exists(done));  // still waiting for its event
    event.Set();
    EXPECT_EQ(ConfigTest::WaitForFile(done), "done");
}

TEST(RunAndWait, DefaultMessageLoopAndAQuitMessage) {
    EXPECT_TRUE(RunAndWait(ConfigTest::ChildProgram(), "exit"));

    // A quit message means the application is closing: the wait ends and the
    // message stays for the application's own loop.
    TestSupport::ScratchDir scratch;
    Event event;
    PostQuitMessage(7);
    EXPECT_TRUE(RunAndWait(ConfigTest::ChildProgram(), "wait " + event.name()));
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

TEST(RunAndWait, ProgramThatCannotStart) {
    TestSupport::ScratchDir scratch;
    EXPECT_FALSE(RunAndWait(scratch / "missing.exe", ""));
    EXPECT_FALSE(RunProgram(scratch / "missing.exe", ""));
}

TEST(RunProgram, StartsWithoutWaiting) {
    TestSupport::ScratchDir scratch;
    Event event;
    const std::string done = scratch / "done.txt";
    ASSERT_TRUE(RunProgram(ConfigTest::ChildProgram(), "wait " + event.name() + " " + done));
    EXPECT_FALSE(TestSupport::Exists(done));  // it cannot finish before its event
    event.Set();
    EXPECT_EQ(ConfigTest::WaitForFile(done), "done");
}

}  // namespace
