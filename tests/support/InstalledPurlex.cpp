/*
 * Sets up a private copy of purlex.exe, its language file and its hook library in a scratch
 * program folder, and writes the program's settings beside it through the profile API. The
 * constructor turns every built-in object off, leaves browsers open, turns logging on and sets the
 * wash level. AddUserObject then adds numbered user objects and keeps the object count in step
 * with them. Run starts the program with its standard output and error sent to files numbered per
 * run, waits up to a safety limit, kills a hung run, and returns the exit code and the captured
 * lines before deleting the files. Start launches the program without waiting.
 */
#include "InstalledPurlex.h"

#include <stdexcept>

#include "ChildStart.h"
#include "Options.h"
#include "Settings.h"
#include "WashItemTypes.h"
#include "WinHandle.h"

namespace TestSupport {

namespace {

// A safety net against a hung program, not a measure of speed.
constexpr DWORD kSafetyLimitMs = 120000;

std::string BuiltProgram(const char* name) {
    // The built programs are found two folders above the test program's folder, in bin; ExeFolder
    // is taken to end in a backslash.
    return ExeFolder() + "..\\..\\bin\\" + name;
}

Erasix::UniqueHandle InheritableFile(const std::string& path) {
    // The handle must be inheritable so the child can write into it; CREATE_ALWAYS empties a file
    // left over from an earlier run.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return Erasix::UniqueHandle(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Splits only on CR LF, so a lone LF stays inside its line; a final CR LF adds no empty line:
// "a\r\nb" gives {"a", "b"}, and "a\r\n\r\n" gives {"a", ""}.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

}  // namespace

InstalledPurlex::InstalledPurlex() {
    for (const char* name : {"purlex.exe", "Purlex.lng", "Purlex.dll"})
        if (!CopyFileA(BuiltProgram(name).c_str(), (dir_ / name).c_str(), FALSE))
            throw std::runtime_error(std::string("cannot copy ") + name);
    for (const char* type : Purlex::ItemTypeNames)
        SetOption(type, "0");
    SetOption("CloseBrowsersDuringWash", "0");
    SetOption("LogActivities", "1");
    SetOption("WashBlurMode", "0");
}

bool InstalledPurlex::RemoveHookLibrary() const {
    return DeleteFileA((dir_ / "Purlex.dll").c_str()) != FALSE;
}

void InstalledPurlex::Put(const std::string& section, const std::string& key, const std::string& value) const {
    // Each value goes straight into the settings file in the program folder, creating the section
    // or key if needed.
    WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), Purlex::SettingsFilePath(folder()).c_str());
}

void InstalledPurlex::SetOption(const std::string& key, const std::string& value) const {
    // The options section is named after the current user, so SetOption writes where the program
    // reads that user's options.
    Put(Purlex::OptionsSection(Purlex::ReadCurrentUserName()), key, value);
}

void InstalledPurlex::AddUserObject(const std::string& name, const std::string& folder, const std::string& fileList,
                                    bool includeSubfolders, bool promptOnDelete, bool selected) {
    // User objects are numbered from 1, and Count is rewritten on each call, so it always matches
    // the number added so far.
    const std::string section = Purlex::UserObjectSection(++userObjects_);
    Put(Purlex::kObjectsSection, "Count", std::to_string(userObjects_));
    Put(section, "DisplayName", name);
    Put(section, "Selected", selected ? "1" : "0");
    Put(section, "Folder", folder);
    Put(section, "IncludeSubfolders", includeSubfolders ? "1" : "0");
    Put(section, "FileList", fileList);
    Put(section, "PromptOnDelete", promptOnDelete ? "1" : "0");
}

PROCESS_INFORMATION InstalledPurlex::Start(const std::string& arguments) const {
    // The program path is quoted because the program folder's name has blanks; the program starts
    // in its own folder.
    const std::string line = "\"" + (dir_ / "purlex.exe") + "\"" + (arguments.empty() ? "" : " " + arguments);
    return StartChild(line, 0, nullptr, false, folder().c_str());
}

PurlexRun InstalledPurlex::Run(const std::string& arguments) const {
    // Files of their own for each run: under Wine the standard error file of a
    // run that has just ended can still be held for a moment, and a run must
    // never read what the one before it wrote.
    const std::string number = std::to_string(++runs_);
    const std::string outPath = dir_ / ("stdout" + number + ".txt"), errPath = dir_ / ("stderr" + number + ".txt");
    PurlexRun run;
    {
        // These handles close at the end of the block, once the child has ended, so the files are
        // read below only after the child has stopped writing.
        Erasix::UniqueHandle out = InheritableFile(outPath), err = InheritableFile(errPath);
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        // No standard input is given, so a program that reads it does not wait.
        startup.hStdInput = nullptr;
        startup.hStdOutput = out.get();
        startup.hStdError = err.get();
        std::string line = "\"" + (dir_ / "purlex.exe") + "\"" + (arguments.empty() ? "" : " " + arguments);
        // Handles are inherited so that the child gets the redirected output and error files.
        const PROCESS_INFORMATION info = StartChild(line, 0, &startup, true, folder().c_str());
        Erasix::UniqueHandle process(info.hProcess), thread(info.hThread);
        // A run still going after the limit is killed with exit code 1 and reported as not
        // finished.
        run.finished = WaitForSingleObject(process.get(), kSafetyLimitMs) == WAIT_OBJECT_0;
        if (!run.finished) TerminateProcess(process.get(), 1);
        // The second wait makes sure a killed process has really ended before its exit code is
        // read.
        WaitForSingleObject(process.get(), INFINITE);
        GetExitCodeProcess(process.get(), &run.exitCode);
    }
    run.out = Lines(ReadBytes(outPath));
    run.err = Lines(ReadBytes(errPath));
    DeleteFileA(outPath.c_str());
    DeleteFileA(errPath.c_str());
    return run;
}

}  // namespace TestSupport
