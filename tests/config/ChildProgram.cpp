// A small program the tests start, find and end:
//   record OUTFILE [ARGS...]   writes its working folder and each of ARGS, one a
//                              line, to OUTFILE (complete once the file appears)
//   wait EVENT [DONEFILE]      waits until the named event is set, then writes DONEFILE
//   kill-same                  ends the other programs of its own path: exit
//                              code 3 when it found one, 0 when not
//   (no arguments)             writes "<its own path>.started"
#include <windows.h>

#include <string>

#include "Processes.h"

namespace {

void WriteFileAtomically(const std::string& path, const std::string& text) {
    const std::string temp = path + ".part";
    HANDLE f = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return;
    DWORD done = 0;
    WriteFile(f, text.data(), DWORD(text.size()), &done, nullptr);
    CloseHandle(f);
    MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "record" && argc > 2) {
        char folder[MAX_PATH] = "";
        GetCurrentDirectoryA(MAX_PATH, folder);
        std::string text = std::string(folder) + "\n";
        for (int i = 3; i < argc; ++i)
            text += std::string(argv[i]) + "\n";
        WriteFileAtomically(argv[2], text);
        return 0;
    }
    if (mode == "wait" && argc > 2) {
        HANDLE event = OpenEventA(SYNCHRONIZE, FALSE, argv[2]);
        // Bounded so that a failed test leaves no program behind for long.
        if (event) WaitForSingleObject(event, 120000);
        if (argc > 3) WriteFileAtomically(argv[3], "done");
        return 0;
    }
    if (mode == "kill-same") {
        char self[MAX_PATH] = "";
        GetModuleFileNameA(nullptr, self, MAX_PATH);
        return Purlex::KillProcessByPath(self) ? 3 : 0;
    }
    if (argc == 1) {
        char self[MAX_PATH] = "";
        GetModuleFileNameA(nullptr, self, MAX_PATH);
        WriteFileAtomically(std::string(self) + ".started", "started");
    }
    return 0;
}
