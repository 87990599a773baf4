#include "WindowMakerProcess.h"

#include <cstdlib>
#include <sstream>

namespace AppTest {

namespace {

constexpr UINT kSyncMessage = WM_APP + 1;  // as in WindowMaker.cpp
constexpr DWORD kStartLimitMs = 30000;
constexpr DWORD kSyncLimitMs = 10000;

std::string LogPath(const TestSupport::ScratchDir& dir) {
    return dir / "windows.log";
}

// Wine waits up to two seconds for a window manager to withdraw each window
// that is destroyed, and Xvfb has none; the helper's windows are left
// unmanaged, so a close takes effect at once as it does on Windows.
void LeaveHelperWindowsUnmanaged(const std::string& program) {
    HKEY key;
    const std::string path = "Software\\Wine\\AppDefaults\\" + program + "\\X11 Driver";
    if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    RegSetValueExA(key, "Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>("N"), 2);
    RegCloseKey(key);
}

}  // namespace

WindowMakerProcess::WindowMakerProcess(const std::vector<std::string>& kinds, const std::string& program) {
    // Built beside the app tests; the window tests use it from there too.
    std::string exe = TestSupport::ExeFolder() + "..\\app\\window_maker.exe";
    if (!program.empty()) {
        const std::string copy = dir_ / program;
        if (!CopyFileA(exe.c_str(), copy.c_str(), FALSE)) return;
        exe = copy;
    }
    LeaveHelperWindowsUnmanaged(program.empty() ? "window_maker.exe" : program);
    // One event per helper: several may start side by side.
    static int made = 0;
    const std::string event =
        "PurlexWindowMakerReady" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++made);
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, event.c_str());
    std::string command = "\"" + exe + "\" " + event + " \"" + LogPath(dir_) + "\"";
    for (const auto& kind : kinds)
        command += " \"" + kind + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (ready &&
        CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_)) {
        const HANDLE waits[] = {ready, process_.hProcess};
        started_ = WaitForMultipleObjects(2, waits, FALSE, kStartLimitMs) == WAIT_OBJECT_0;
    }
    if (ready) CloseHandle(ready);
}

WindowMakerProcess::~WindowMakerProcess() {
    if (!process_.hProcess) return;
    Kill();
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

void WindowMakerProcess::Kill() {
    if (!process_.hProcess || Ended(0)) return;
    TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, kSyncLimitMs);
}

bool WindowMakerProcess::Ended(DWORD milliseconds) const {
    return process_.hProcess && WaitForSingleObject(process_.hProcess, milliseconds) == WAIT_OBJECT_0;
}

std::vector<std::string> WindowMakerProcess::LogLines() const {
    std::vector<std::string> lines;
    if (!TestSupport::Exists(LogPath(dir_))) return lines;
    std::istringstream text(TestSupport::ReadBytes(LogPath(dir_)));
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

HWND WindowMakerProcess::Window(const std::string& kind, const std::string& role) const {
    const std::string prefix = "made " + kind + " " + role + " ";
    for (const auto& line : LogLines())
        if (line.rfind(prefix, 0) == 0)
            return reinterpret_cast<HWND>(
                static_cast<UINT_PTR>(std::strtoull(line.c_str() + prefix.size(), nullptr, 16)));
    return nullptr;
}

std::vector<std::string> WindowMakerProcess::Events() {
    // The helper's queue is first in, first out: once "sync" is logged, every
    // request posted before it has been handled. A helper that has ended has
    // handled everything it will.
    const auto syncs = [this] {
        int n = 0;
        for (const auto& line : LogLines())
            n += line == "sync";
        return n;
    };
    const int before = syncs();
    if (!Ended(0) && PostThreadMessageA(process_.dwThreadId, kSyncMessage, 0, 0)) {
        for (DWORD waited = 0; waited < kSyncLimitMs && syncs() == before && !Ended(0); waited += 20)
            Sleep(20);
    }
    std::vector<std::string> events;
    for (const auto& line : LogLines())
        if (line.rfind("made ", 0) != 0 && line != "sync") events.push_back(line);
    return events;
}

}  // namespace AppTest
