// Test helper: opens top-level windows with the class names of browsers and
// logs the close requests they get, so the tests act on another process's
// windows as the program does.
//
//   window_maker.exe READY_EVENT LOG_FILE KIND[:CAPTION]...
//
// KIND: ie (a frame with its "Shell DocObject View" and "Internet
// Explorer_Server" children), ie-dialog (the same with an owned dialog that
// ignores close requests and goes only on the yes button), explorer, mozilla,
// mozilla-bare (no caption), opera, slim, other (not a browser), chromium (the
// class of today's browsers and of programs built on their toolkit; which one
// it is depends on the helper's program name), chromium-hidden (the same,
// never shown). A "stubborn-"
// prefix makes a window ignore close requests. Each window is logged as
// "made KIND ROLE HANDLE", each request as "KIND ROLE EVENT"; kSyncMessage
// posted to the main thread logs "sync", after everything posted before it.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr UINT kSyncMessage = WM_APP + 1;

std::string g_log;
int g_topLevelOpen = 0;

struct WindowInfo {
    std::string kind;
    std::string role;
    bool stubborn = false;
    bool topLevel = false;
};

void Log(const std::string& line) {
    HANDLE file = CreateFileA(g_log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

WindowInfo* InfoOf(HWND window) {
    return reinterpret_cast<WindowInfo*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    WindowInfo* info = InfoOf(window);
    if (!info) return DefWindowProcA(window, message, wParam, lParam);
    const std::string who = info->kind + " " + info->role + " ";
    const bool dialog = info->role == "dialog";
    switch (message) {
        case WM_CANCELMODE:
            Log(who + "cancelmode");
            break;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_CLOSE) {
                Log(who + "sc_close");
                if (info->stubborn || dialog) return 0;
            }
            break;
        case WM_CLOSE:
            Log(who + "close");
            if (info->stubborn || dialog) return 0;
            break;
        case WM_COMMAND:
            Log(who + "command " + std::to_string(LOWORD(wParam)));
            if (dialog && LOWORD(wParam) == IDYES) DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            Log(who + "destroy");
            if (info->topLevel && --g_topLevelOpen == 0) PostQuitMessage(0);
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void Register(const char* className) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = className;
    RegisterClassA(&wc);
}

std::vector<WindowInfo*> g_infos;

HWND Make(const std::string& kind, const std::string& role, bool stubborn, const char* className,
          const std::string& caption, DWORD style, HWND parent) {
    auto* info = new WindowInfo{kind, role, stubborn, (style & WS_CHILD) == 0 && role != "dialog"};
    g_infos.push_back(info);
    const int x = 40 + 30 * static_cast<int>(g_infos.size() % 10);
    const HWND window = CreateWindowExA(0, className, caption.c_str(), style, x, x, 400, 300, parent, nullptr,
                                        GetModuleHandleA(nullptr), info);
    if (!window) return nullptr;
    if (info->topLevel) ++g_topLevelOpen;
    char line[200];
    std::snprintf(line, sizeof line, "made %s %s %llx", kind.c_str(), role.c_str(),
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
    Log(line);
    return window;
}

void MakeKind(std::string kind, const std::string& caption, bool hasCaption) {
    const std::string label = kind;
    const bool stubborn = kind.rfind("stubborn-", 0) == 0;
    if (stubborn) kind = kind.substr(9);
    const DWORD frameStyle = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    const DWORD childStyle = WS_CHILD | WS_VISIBLE;
    auto text = [&](const char* fallback) { return hasCaption ? caption : std::string(fallback); };
    if (kind == "ie" || kind == "ie-dialog") {
        const HWND frame = Make(label, "frame", stubborn, "IEFrame", text("Page - Test Browser"), frameStyle, nullptr);
        const HWND view = Make(label, "view", false, "Shell DocObject View", "", childStyle, frame);
        Make(label, "document", false, "Internet Explorer_Server", "", childStyle, view);
        if (kind == "ie-dialog") {
            const HWND dialog =
                Make(label, "dialog", false, "PurlexTestDialog", "Question", WS_POPUP | WS_CAPTION | WS_SYSMENU, frame);
            ShowWindow(dialog, SW_SHOWNORMAL);
            SetActiveWindow(dialog);
        }
    } else if (kind == "explorer") {
        Make(label, "frame", stubborn, "CabinetWClass", text("C:\\"), frameStyle, nullptr);
    } else if (kind == "mozilla") {
        Make(label, "frame", stubborn, "MozillaWindowClass", text("Start Page - Test Fox"), frameStyle, nullptr);
    } else if (kind == "mozilla-bare") {
        Make(label, "frame", stubborn, "MozillaWindowClass", "", frameStyle, nullptr);
    } else if (kind == "opera") {
        Make(label, "frame", stubborn, "OpWindow", text("Opera"), frameStyle, nullptr);
    } else if (kind == "slim") {
        Make(label, "frame", stubborn, "SlimBrowser MainFrame", text("Slim"), frameStyle, nullptr);
    } else if (kind == "chromium") {
        Make(label, "frame", stubborn, "Chrome_WidgetWin_1", text("New Tab"), frameStyle, nullptr);
    } else if (kind == "chromium-hidden") {
        Make(label, "frame", stubborn, "Chrome_WidgetWin_1", text("Hidden"), WS_OVERLAPPEDWINDOW, nullptr);
    } else if (kind == "other") {
        Make(label, "frame", stubborn, "PurlexTestPlain", text("Editor"), frameStyle, nullptr);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    g_log = argv[2];
    for (const char* name :
         {"IEFrame", "Shell DocObject View", "Internet Explorer_Server", "PurlexTestDialog", "CabinetWClass",
          "MozillaWindowClass", "OpWindow", "SlimBrowser MainFrame", "PurlexTestPlain", "Chrome_WidgetWin_1"})
        Register(name);
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        const size_t colon = arg.find(':');
        MakeKind(arg.substr(0, colon), colon == std::string::npos ? "" : arg.substr(colon + 1),
                 colon != std::string::npos);
    }
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[1]);
    if (ready) {
        SetEvent(ready);
        CloseHandle(ready);
    }
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (!msg.hwnd && msg.message == kSyncMessage) {
            Log("sync");
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    for (WindowInfo* info : g_infos)
        delete info;
    return 0;
}
