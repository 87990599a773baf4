// Results window benchmark: a test run's lines appended one by one to the
// results window (messages let through every 100 lines, as a wash does
// between items), for 10,000, 50,000 and 100,000 lines, each followed by the
// run's closing insert at the top and a flush. The references, measured in
// the same run: the same lines joined into one string (the least any window
// could cost), and the lines appended one by one to a plain edit control
// with EM_SETSEL + EM_REPLACESEL, for LINES/50 and LINES/25 lines.
//   results.exe [LINES]   (default 100000; also LINES/10 and LINES/2)
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "TestResultsWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string Line(int i) {
    return "DEL C:\\Users\\Public\\AppData\\Local\\Temp\\scratch\\file" + std::to_string(i) + ".tmp " +
           std::to_string(i * 7);
}

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double TimeWindow(int lines) {
    Purlex::TPurlexTestWindow window;
    window.Show();
    Pump();
    const auto start = Clock::now();
    for (int i = 0; i < lines; ++i) {
        window.AddLine(Line(i));
        if (i % 100 == 0) Pump();
    }
    window.ReplaceLine(1, "Purlex Test Run completed");
    window.InsertLine(0, ">>>>");
    window.Flush();
    Pump();
    const double seconds = Seconds(start);
    if (window.LineCount() != lines + 1) std::printf("  (wrong line count %d)\n", window.LineCount());
    return seconds;
}

double TimeString(int lines) {
    const auto start = Clock::now();
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += (i ? "\r\n" : "") + Line(i);
    const double seconds = Seconds(start);
    if (text.empty()) std::printf("  (no text)\n");
    return seconds;
}

double TimeNaiveEdit(int lines) {
    HWND box = CreateWindowExA(0, "EDIT", "",
                               WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY |
                                   ES_AUTOHSCROLL | ES_AUTOVSCROLL,
                               15, 15, 600, 220, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    SendMessageA(box, EM_SETLIMITTEXT, 0, 0);
    Pump();
    const auto start = Clock::now();
    for (int i = 0; i < lines; ++i) {
        const std::string text = (i ? "\r\n" : "") + Line(i);
        const auto end = static_cast<WPARAM>(GetWindowTextLengthA(box));
        SendMessageA(box, EM_SETSEL, end, end);
        SendMessageA(box, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
        if (i % 100 == 0) Pump();
    }
    Pump();
    const double seconds = Seconds(start);
    DestroyWindow(box);
    return seconds;
}

void Print(const char* what, int lines, double seconds) {
    std::printf("%-44s %7d lines %8.3f s %8.2f us/line\n", what, lines, seconds, 1e6 * seconds / lines);
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);  // figures as they come
    const int most = std::max(argc > 1 ? std::atoi(argv[1]) : 100000, 50);
    const int sizes[] = {most / 10, most / 2, most};
    double window[3];
    for (int i = 0; i < 3; ++i) {
        window[i] = TimeWindow(sizes[i]);
        Print("results window (batched)", sizes[i], window[i]);
    }
    for (int size : sizes)
        Print("reference: one string, no window", size, TimeString(size));
    const int naiveSizes[] = {most / 50, most / 25};
    double naive[2];
    for (int i = 0; i < 2; ++i) {
        naive[i] = TimeNaiveEdit(naiveSizes[i]);
        Print("reference: edit control, EM_REPLACESEL/line", naiveSizes[i], naive[i]);
    }
    std::printf("results window: t(%d)/t(%d) = %.1f (linear: 10)\n", sizes[2], sizes[0], window[2] / window[0]);
    std::printf("edit control per line: t(%d)/t(%d) = %.1f (linear: 2, quadratic: 4)\n", naiveSizes[1], naiveSizes[0],
                naive[1] / naive[0]);
    std::printf("at %d lines the per-line edit control takes %.1fx the results window's time for %d lines\n",
                naiveSizes[1], naive[1] / window[0], sizes[0]);
    return 0;
}
