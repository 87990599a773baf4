/*
 * Runs a wash or a test run without the main window, as the command-line arguments ask.
 * ParsePurlexCommand turns the arguments into a command. RunPurlexCommand then prints the usage,
 * reports a bad command, or loads the saved settings, registers the washers and hands the run to
 * the wash driver through an unattended host. Before washing it refuses to run while the main
 * window is open or while the named wash mutex already exists. Its result is a process exit code,
 * and its messages go to standard output or standard error.
 */
#include "CommandLineWash.h"

#include <windows.h>

#include <optional>

#include "ActivityLog.h"
#include "AllWashers.h"
#include "Availability.h"
#include "Localisation.h"
#include "ProgramFolder.h"
#include "Settings.h"
#include "TestResultsFile.h"
#include "TestRun.h"
#include "TextCase.h"
#include "UnattendedWashHost.h"
#include "WashDriver.h"

namespace Purlex {

namespace {

constexpr const char* kUsage[] = {
    "Usage: purlex.exe /wash | /preview [file]",
    "  (no arguments)   open the Purlex window; /s opens it hidden in the tray",
    "  /wash            wash the selected objects at the saved wash level",
    "  /preview [file]  test run: list what a wash would remove, into the file or to standard output",
};

// Whole-argument match in any case: "/WASH" passes, "/washing" does not.
bool IsSwitch(const std::string& argument, const char* name) {
    return AsciiLower(argument) == name;
}

// The settings of the program folder.
void LoadCurrentUserSettings(TSettingsState& settings) {
    settings.Options.LngID = DefaultLngID();
    // Captures settings by reference, so each text is looked up with the language id current when
    // the text is asked for.
    const auto text = [&settings](int number, const std::string& defaultText) {
        return GetText(number, kMainFormName, LanguageFile(), settings.Options.LngID, defaultText);
    };
    LoadSettings(Erasix::ProgramFolder(), settings, text);
}

bool AnySelected(const TWashItems& items) {
    for (const TWashListItem& item : items)
        if (item.Selected) return true;
    return false;
}

// Selected entries whose washer refused to run.
std::string NotWashed(const TWashItems& items) {
    std::string names;
    for (const TWashListItem& item : items)
        if (item.Selected && item.Status == wlsNone) names += (names.empty() ? "" : ", ") + item.DisplayName;
    return names;
}

}  // namespace

bool IsCommandLineRun(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return false;
    const std::string first = AsciiLower(arguments[0]);
    // Any other first argument, known or not, takes the command-line path, so a mistyped switch is
    // reported instead of opening the window.
    return first != "/s" && first != "uninstall";
}

TPurlexCommand ParsePurlexCommand(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return {};
    const std::string& first = arguments[0];
    // Empty arguments and a help request give a default command; "/?" must match exactly, "/help"
    // may be in any case.
    if (arguments.size() == 1 && (first == "/?" || IsSwitch(first, "/help"))) return {};
    if (IsSwitch(first, "/wash") && arguments.size() == 1) return {TCommandKind::ckWash, {}, {}};
    if (IsSwitch(first, "/preview") && arguments.size() <= 2)
        return {TCommandKind::ckPreview, arguments.size() == 2 ? arguments[1] : std::string(), {}};
    if (IsSwitch(first, "/wash") || IsSwitch(first, "/preview"))
        return {TCommandKind::ckInvalid, {}, "Too many arguments for " + first + "."};
    // The message quotes the argument as typed, e.g. "Unknown argument: /x".
    return {TCommandKind::ckInvalid, {}, "Unknown argument: " + first};
}

int RunPurlexCommand(const TPurlexCommand& command, const ConsoleOutput& console) {
    switch (command.Kind) {
        case TCommandKind::ckUsage:
            for (const char* line : kUsage)
                console.Out(line);
            return ecSuccess;
        case TCommandKind::ckInvalid:
            console.Err(command.Problem);
            for (const char* line : kUsage)
                console.Err(line);
            return ecUsage;
        case TCommandKind::ckWash:
        case TCommandKind::ckPreview:
            break;
    }

    // Any window of the main class counts as the program being open.
    if (FindWindowA(kMainWindowClass, nullptr)) {
        console.Err("Purlex is open in a window: close it before washing from the command line.");
        return ecAlreadyRunning;
    }
    const Erasix::UniqueHandle washMutex(CreateMutexA(nullptr, FALSE, kWashMutexName));
    // washMutex keeps the handle until return, so the named mutex exists for the whole run;
    // ERROR_ALREADY_EXISTS means another run created it first.
    if (!washMutex || GetLastError() == ERROR_ALREADY_EXISTS) {
        console.Err("Another Purlex wash or test run is running.");
        return ecAlreadyRunning;
    }

    TSettingsState settings;
    LoadCurrentUserSettings(settings);
    TWashItems& items = settings.WashItems;
    WasherTable washers;
    RegisterAllWashers(washers, settings.KeepLists);
    // Every missing object unticked, as the window's availability check does at start-up.
    UntickMissingObjects(items, washers);
    const bool preview = command.Kind == TCommandKind::ckPreview;
    const char* const nothingSelected = "Nothing to wash: no objects are selected.";
    const bool anySelected = AnySelected(items);
    // A wash with nothing selected ends here, before a log or results file is opened; a preview
    // goes on.
    if (!anySelected && !preview) {
        console.Out(nothingSelected);
        return ecSuccess;
    }

    // Opened first, so a results file that cannot be written costs no run.
    // Results for standard output go through a temporary file: the run
    // completes its first lines only at its end.
    const bool toFile = preview && !command.ResultsFile.empty();
    const std::string resultsPlace = toFile ? command.ResultsFile : "a temporary file";
    std::optional<TestResultsFile> results;
    if (preview) {
        // CREATE_ALWAYS empties an existing file of that name.
        Erasix::UniqueHandle file =
            toFile ? Erasix::UniqueHandle(CreateFileA(command.ResultsFile.c_str(), GENERIC_READ | GENERIC_WRITE,
                                                      FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                                      nullptr))
                   : TestResultsFile::MakeTemporary();
        if (!file) {
            console.Err("Unable to write the results to " + resultsPlace + ".");
            return ecResultsNotWritten;
        }
        results.emplace(std::move(file));
    }
    // Results on standard output keep it to themselves: object lines go to standard error then.
    const bool resultsToOut = preview && !toFile;
    const auto objectLine = [&console, resultsToOut](const std::string& line) {
        resultsToOut ? console.Err(line) : console.Out(line);
    };

    // A preview of nothing still writes its results, as the window shows them,
    // so a script finds the (empty) test run it asked for.
    if (!anySelected) objectLine(nothingSelected);

    WashState state;
    UnattendedWashHost host(state, results ? &*results : nullptr, objectLine);
    ActivityLog log(Erasix::ProgramFolder() + kLogFileName);
    const WashRun run{host, state, log, settings.Options, settings.StatusTexts};

    // The log is opened before the run and closed after it, for a wash and a preview alike.
    log.Start();
    if (preview)
        RunTest(run, items, washers);
    else
        RunWash(run, items, washers);
    log.Close();

    int exitCode = ecSuccess;
    if (results) {
        // A results file is complete after Finish; results for standard output are then copied out
        // of the temporary file. A failure at either step gives ecResultsNotWritten.
        const bool written =
            results->Finish() &&
            (toFile || results->CopyTo([&console](const std::string& text) { console.OutText(text); }));
        if (!written) {
            console.Err("Unable to write the results to " + resultsPlace + ".");
            exitCode = ecResultsNotWritten;
        }
        // The status line comes after the results, on standard error when they went to standard
        // output.
        objectLine(results->Status());
    }
    // An interruption outranks unwashed objects, which outrank a results failure: a stopped
    // preview whose file failed exits with ecStopped.
    if (host.Interrupted()) {
        console.Err("Stopped: the objects not yet washed were left as they were.");
        return ecStopped;
    }
    if (const std::string names = NotWashed(items); !names.empty()) {
        console.Err("Not washed: " + names + ".");
        return ecNotAllWashed;
    }
    return exitCode;
}

}  // namespace Purlex
