/*
 * Runs the shredder as a child process and answers its confirmation dialogs from the test.
 * InstalledShredder copies the built executable into a scratch folder, and Run quotes that copy's
 * path ahead of the arguments. RunCommandLine then polls the child every 50 ms and searches the
 * top-level windows for the child's visible dialog. It records the dialog's question and clicks
 * the next scripted button. The result says whether the child ended by itself and gives its exit
 * code.
 */
#include "ProgramRunner.h"

#include <stdexcept>

#include "ChildStart.h"
#include "ConfirmDialogIds.h"
#include "WinHandle.h"

namespace ShredderTests {

namespace {

// A safety net against a hung program, not a measure of speed.
constexpr DWORD kSafetyLimitMs = 120000;

// Carried through EnumWindows' LPARAM; found stays null unless MatchDialog sees a matching window.
struct DialogSearch {
    DWORD processId;
    HWND found;
};

// A match needs the child's process id, a visible window, the standard dialog class "#32770" and
// the expected caption; returning FALSE stops the enumeration at the first match.
BOOL CALLBACK MatchDialog(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<DialogSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    char caption[64] = {}, className[16] = {};
    GetWindowTextA(window, caption, sizeof caption);
    GetClassNameA(window, className, sizeof className);
    if (pid == search->processId && IsWindowVisible(window) && std::string(className) == "#32770" &&
        std::string(caption) == CONFIRM_CAPTION) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// The program's visible confirmation dialog, if it shows one now.
HWND FindConfirmDialog(DWORD processId) {
    DialogSearch search{processId, nullptr};
    EnumWindows(MatchDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string BuiltShredder() {
    return TestSupport::ExeFolder() + "..\\..\\bin\\BrisqAction.exe";
}

// The FALSE flag lets the copy overwrite an existing file; a failed copy throws, so no test runs
// against a missing program.
InstalledShredder::InstalledShredder() : dir_("Program Folder") {
    if (!CopyFileA(BuiltShredder().c_str(), exe().c_str(), FALSE))
        throw std::runtime_error("cannot copy " + BuiltShredder());
}

RunResult InstalledShredder::Run(const std::string& arguments, const std::vector<int>& buttons) const {
    // Empty arguments add no trailing blank, so Run("") starts just
    // "\"<folder>\\BrisqAction.exe\"".
    return RunCommandLine(Quoted(exe()) + (arguments.empty() ? "" : " " + arguments), buttons);
}

RunResult RunCommandLine(const std::string& commandLine, const std::vector<int>& buttons) {
    RunResult result;
    const PROCESS_INFORMATION info = TestSupport::StartChild(commandLine);
    Erasix::UniqueHandle process(info.hProcess), thread(info.hThread);

    // Index into buttons, advanced once per dialog answered.
    std::size_t next = 0;
    const DWORD started = GetTickCount();
    // Unsigned subtraction of tick counts still gives the elapsed time when GetTickCount wraps
    // around.
    auto overdue = [&] { return GetTickCount() - started > kSafetyLimitMs; };
    while (WaitForSingleObject(process.get(), 50) == WAIT_TIMEOUT) {
        // A killed child leaves finished false, which is how ExpectCleanEnd reports a hang.
        if (overdue()) {
            TerminateProcess(process.get(), 1);
            WaitForSingleObject(process.get(), INFINITE);
            return result;
        }
        HWND dialog = FindConfirmDialog(info.dwProcessId);
        if (!dialog) continue;
        char question[1024] = {};
        GetDlgItemTextA(dialog, IDC_QUESTION, question, sizeof question);
        result.questions.emplace_back(question);
        // Once the scripted buttons run out, each further dialog is cancelled.
        const int button = next < buttons.size() ? buttons[next++] : IDCANCEL;
        // PostMessageA returns without waiting for the child to handle the click, so the loop
        // below goes on timing it.
        PostMessageA(GetDlgItem(dialog, button), BM_CLICK, 0, 0);
        // Wait for this dialog to go before looking for the next one.
        while (IsWindow(dialog) && WaitForSingleObject(process.get(), 20) == WAIT_TIMEOUT && !overdue()) {
        }
    }
    // Reached only when the wait returns something other than a timeout, that is, when the child
    // has ended.
    result.finished = true;
    GetExitCodeProcess(process.get(), &result.exitCode);
    return result;
}

}  // namespace ShredderTests
