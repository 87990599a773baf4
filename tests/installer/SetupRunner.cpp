/*
 * Starts the setup program and its uninstaller inside a job object whose completion port reports
 * when the job has no process left, so a run counts as ended only once the copy the uninstaller
 * starts has ended too. ChildProgram follows one process on its own, and the window helpers poll
 * the desktop for a window class or for a visible dialog showing a text. The shortcut helpers open
 * a shell link through COM for one call each, inside their own COM scope. Every wait is capped by
 * the same 120000 ms (two-minute) limit.
 */
#include "SetupRunner.h"

#include <objbase.h>
#include <shlobj.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "ChildStart.h"
#include "Scratch.h"

namespace InstallerTest {

namespace {

// A safety net against a hung program, not a measure of speed.
constexpr DWORD kSafetyLimitMs = 120000;

PROCESS_INFORMATION Start(const std::string& commandLine, DWORD flags) {
    return TestSupport::StartChild(commandLine, flags);
}

// COM for one call, released on every way out.
template <typename Interface>
class ComPtr {
public:
    ~ComPtr() {
        if (p_) p_->Release();
    }
    Interface* operator->() const { return p_; }
    // The slot that a creating call fills; whatever it holds is released only by the destructor.
    void** putVoid() { return reinterpret_cast<void**>(&p_); }

private:
    Interface* p_ = nullptr;
};

// The buffer holds one wide character per byte plus the terminator. The returned length counts the
// terminator, so length - 1 is kept: "ab" gives 3 and keeps 2. A failed conversion (0) gives an
// empty string.
std::wstring Wide(const std::string& text) {
    std::wstring wide(text.size() + 1, L'\0');
    const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), int(wide.size()));
    wide.resize(length > 0 ? length - 1 : 0);
    return wide;
}

// Initialises COM on this thread for one call and balances it on every way out, exceptions
// included.
class ComScope {
public:
    ComScope() { CoInitialize(nullptr); }
    ~ComScope() { CoUninitialize(); }
};

}  // namespace

// Both paths are relative to the test executable's folder, two levels up. PURLEX_PACKAGE is joined
// to the neighbouring literals at compile time.
std::string SetupProgram() {
    return TestSupport::ExeFolder() + "..\\..\\package\\" PURLEX_PACKAGE "-setup.exe";
}

std::string ShippedFolder() {
    return TestSupport::ExeFolder() + "..\\..\\package\\" PURLEX_PACKAGE "\\";
}

// The job and its port are made and linked before any process starts, so no message about the
// child can come before anyone listens for it.
SetupProcess::SetupProcess(const std::string& commandLine)
    : job_(CreateJobObjectA(nullptr, nullptr)), port_(CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1)) {
    JOBOBJECT_ASSOCIATE_COMPLETION_PORT link{job_.get(), port_.get()};
    if (!job_ || !port_ ||
        !SetInformationJobObject(job_.get(), JobObjectAssociateCompletionPortInformation, &link, sizeof link))
        throw std::runtime_error("no job object to wait on");

    // Wine starts the process that owns the desktop window with the first
    // program that asks for it, and that process runs on with the session: in
    // the job it would never let the job end. Here it starts outside the job.
    GetDesktopWindow();
    // The process starts suspended and enters the job before its first instruction runs, so every
    // process it starts is in the job too.
    const PROCESS_INFORMATION info = Start(commandLine, CREATE_SUSPENDED);
    process_.reset(info.hProcess);
    Erasix::UniqueHandle thread(info.hThread);
    AssignProcessToJobObject(job_.get(), process_.get());
    ResumeThread(thread.get());
}

// A run not seen to end is ended with all of its processes (exit code 1), so nothing it started
// outlives the test.
SetupProcess::~SetupProcess() {
    if (!ended_) TerminateJobObject(job_.get(), 1);
}

// The remaining time is worked out again in each round: after 30000 ms of waiting, the next read
// waits at most 90000 ms. A failed or timed-out read ends the loop with finished false. The exit
// code is read even then, and a process still running reports STILL_ACTIVE.
ProgramRun SetupProcess::Wait() {
    const DWORD start = GetTickCount();
    while (!ended_) {
        const DWORD waited = GetTickCount() - start;
        if (waited >= kSafetyLimitMs) break;
        DWORD message = 0;
        ULONG_PTR key = 0;
        LPOVERLAPPED data = nullptr;
        if (!GetQueuedCompletionStatus(port_.get(), &message, &key, &data, kSafetyLimitMs - waited)) break;
        // Other job messages, such as a new process or one process exiting, leave ended_ false and
        // the loop goes on.
        ended_ = message == JOB_OBJECT_MSG_ACTIVE_PROCESS_ZERO;
    }
    ProgramRun run;
    run.finished = ended_;
    GetExitCodeProcess(process_.get(), &run.exitCode);
    return run;
}

// The temporary is destroyed right after Wait, so a run that went over the limit is terminated
// before this returns.
ProgramRun RunToTheEnd(const std::string& commandLine) {
    return SetupProcess(commandLine).Wait();
}

ChildProgram::ChildProgram(const std::string& commandLine) {
    const PROCESS_INFORMATION info = Start(commandLine, 0);
    CloseHandle(info.hThread);
    process_.reset(info.hProcess);
}

// It waits after terminating, so the process has gone by the time the destructor returns.
ChildProgram::~ChildProgram() {
    if (!HasEnded()) {
        TerminateProcess(process_.get(), 1);
        WaitForSingleObject(process_.get(), kSafetyLimitMs);
    }
}

// With the default of 0 this only polls.
bool ChildProgram::HasEnded(DWORD waitMs) const {
    return WaitForSingleObject(process_.get(), waitMs) == WAIT_OBJECT_0;
}

// STILL_ACTIVE stays as the answer if the query fails.
DWORD ChildProgram::ExitCode() const {
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.get(), &code);
    return code;
}

// FindWindowA with a class name and no title also finds hidden windows. It polls every 50 ms.
bool WaitForWindowClass(const char* className) {
    const DWORD start = GetTickCount();
    while (!FindWindowA(className, nullptr)) {
        if (GetTickCount() - start >= kSafetyLimitMs) return false;
        Sleep(50);
    }
    return true;
}

namespace {

struct TextSearch {
    const std::string* text;
    bool found = false;
};

// Returning FALSE stops the enumeration at the first control whose text holds the search text, so
// found keeps that control's true. Texts longer than 511 characters are cut off.
BOOL CALLBACK HoldsText(HWND control, LPARAM lParam) {
    auto& search = *reinterpret_cast<TextSearch*>(lParam);
    char text[512] = "";
    GetWindowTextA(control, text, sizeof text);
    search.found = std::strstr(text, search.text->c_str()) != nullptr;
    return !search.found;
}

struct DialogSearch {
    const std::string* text;
    HWND found = nullptr;
};

// Invisible top-level windows are skipped. The first visible window with a matching child control
// is kept, and the enumeration stops there.
BOOL CALLBACK IsDialogWithText(HWND window, LPARAM lParam) {
    auto& search = *reinterpret_cast<DialogSearch*>(lParam);
    if (!IsWindowVisible(window)) return TRUE;
    TextSearch inside{search.text};
    EnumChildWindows(window, HoldsText, reinterpret_cast<LPARAM>(&inside));
    if (inside.found) search.found = window;
    return !inside.found;
}

}  // namespace

// Polls every 100 ms and returns null once the safety limit has passed.
HWND WaitForDialogWithText(const std::string& text) {
    const DWORD start = GetTickCount();
    for (;;) {
        DialogSearch search{&text};
        EnumWindows(IsDialogWithText, reinterpret_cast<LPARAM>(&search));
        if (search.found || GetTickCount() - start >= kSafetyLimitMs) return search.found;
        Sleep(100);
    }
}

// Posted, not sent, so the test thread does not block while the dialog reacts. The control's
// handle goes in lParam, as a real button click puts it there.
void ClickButton(HWND dialog, int id) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(dialog, id)));
}

namespace {

// A shell link object and its file side; false when the system has none.
bool NewShellLink(ComPtr<IShellLinkA>& shellLink, ComPtr<IPersistFile>& file) {
    // The IPersistFile is queried from the same link object, so loading or saving through it reads
    // or writes that link.
    return SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                      shellLink.putVoid())) &&
           SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, file.putVoid()));
}

}  // namespace

// Any failure, whether COM, loading or reading the path, gives an empty string. The target is
// limited to MAX_PATH characters.
std::string LinkTarget(const std::string& link) {
    ComScope com;
    ComPtr<IShellLinkA> shellLink;
    ComPtr<IPersistFile> file;
    if (!NewShellLink(shellLink, file)) return {};
    char target[MAX_PATH] = "";
    if (FAILED(file->Load(Wide(link).c_str(), STGM_READ)) || FAILED(shellLink->GetPath(target, MAX_PATH, nullptr, 0)))
        return {};
    return target;
}

// Unlike LinkTarget, a failure here throws, so a test cannot go on without the link it planted.
void MakeLink(const std::string& link, const std::string& target) {
    ComScope com;
    ComPtr<IShellLinkA> shellLink;
    ComPtr<IPersistFile> file;
    if (!NewShellLink(shellLink, file)) throw std::runtime_error("no shell links");
    shellLink->SetPath(target.c_str());
    if (FAILED(file->Save(Wide(link).c_str(), TRUE))) throw std::runtime_error("cannot save " + link);
}

}  // namespace InstallerTest
