// The x64 setup program run in the sandbox as an administrator or a script
// runs it: silently (/S) into a folder with blanks in its path (/D=), then
// upgraded and uninstalled, with the installed Purlex running in the tray.
// Where Purlex must refuse to close (as while a wash runs), a stand-in with a
// window of the same class plays it (PurlexWindowStandIn.cpp); where the
// uninstall must find what the program's options make, the test plants it.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MachineLock.h"
#include "SavedKey.h"
#include "Scratch.h"
#include "SetupRunner.h"
#include "ShellFolders.h"
#include "TaskFile.h"
#include "WinHandle.h"
#include "WindowDriver.h"

namespace {

using InstallerTest::ChildProgram;
using InstallerTest::LinkTarget;
using InstallerTest::ProgramRun;
using InstallerTest::RunToTheEnd;
using Strings = std::vector<std::string>;
using Values = std::map<std::string, TestSupport::SavedKey::Value>;

constexpr char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Purlex";
constexpr char kIEButtonKey[] =
    "Software\\Microsoft\\Internet Explorer\\Extensions\\{B391C922-F179-404B-8EBF-916511AA77E2}";
constexpr char kShellExtensionKey[] = "*\\shellex\\ContextMenuHandlers\\Erasix";
constexpr char kFolderExtensionKey[] = "Directory\\shellex\\ContextMenuHandlers\\Erasix";
constexpr char kLink[] = "Purlex.lnk";

// Where a Purlex.lnk may be made: by the setup (start menu, desktop) and by the
// program's options (desktop, start-up), for all users and for the user.
constexpr int kLinkFolders[] = {Purlex::ftCommonPrograms, Purlex::ftCommonDesktop, Purlex::ftCommonStartup,
                                Purlex::ftPrograms,       Purlex::ftDesktop,       Purlex::ftStartup};

std::string LinkIn(int kind) {
    return Purlex::GetShellFolder(kind) + kLink;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string StandIn() {
    return TestSupport::ExeFolder() + "purlex_window_stand_in.exe";
}

TestSupport::SavedKey::Value Text(const std::string& text) {
    return {REG_SZ, text + '\0'};
}

TestSupport::SavedKey::Value Number(DWORD number) {
    return {REG_DWORD, std::string(reinterpret_cast<const char*>(&number), sizeof number)};
}

Values ReadValues(HKEY root, const char* path) {
    Erasix::RegKey key;
    if (RegOpenKeyExA(root, path, 0, KEY_READ, key.put()) != ERROR_SUCCESS) return {};
    return TestSupport::SavedKey::Take(key.get()).Values;
}

void SetText(HKEY root, const char* path, const char* name, const std::string& text) {
    Erasix::RegKey key;
    ASSERT_EQ(RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(), nullptr), ERROR_SUCCESS);
    RegSetValueExA(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), DWORD(text.size() + 1));
}

void ExpectValues(const Values& actual, const Values& expected) {
    for (const auto& [name, value] : expected) {
        const auto found = actual.find(name);
        ASSERT_NE(found, actual.end()) << name;
        EXPECT_EQ(found->second.Type, value.Type) << name;
        EXPECT_EQ(found->second.Data, value.Data) << name;
    }
}

void ExpectCleanEnd(const ProgramRun& run) {
    EXPECT_TRUE(run.finished) << "the program did not end";
    EXPECT_EQ(run.exitCode, 0u);
}

class Installer : public testing::Test {
protected:
    Installer() { RemoveLinks(); }
    ~Installer() override { RemoveLinks(); }

    // No trailing backslash: the form /D= takes and the setup writes back.
    std::string Folder() const { return programFiles_ / "Purlex"; }
    std::string InFolder(const std::string& name) const { return Folder() + "\\" + name; }
    Strings FolderNames() const { return TestSupport::ListNames(Folder() + "\\"); }

    ProgramRun Install() const { return RunToTheEnd(Quoted(InstallerTest::SetupProgram()) + " /S /D=" + Folder()); }

    // As Windows' "Apps" runs it for a script: the Uninstall key's quiet command.
    ProgramRun Uninstall(const std::string& more = "") const {
        const Values values = ReadValues(HKEY_LOCAL_MACHINE, kUninstallKey);
        const auto quiet = values.find("QuietUninstallString");
        if (quiet == values.end()) return {};
        return RunToTheEnd(quiet->second.Data.c_str() + more);
    }

    // The shipped files and the uninstaller, sorted.
    static Strings InstalledNames() {
        Strings names = TestSupport::ListNames(InstallerTest::ShippedFolder());
        names.push_back("uninstall.exe");
        std::sort(names.begin(), names.end());
        return names;
    }

    static void RemoveLinks() {
        for (int kind : kLinkFolders)
            DeleteFileA(LinkIn(kind).c_str());
    }

    // A Purlex window makes the command-line tests' runs refuse.
    TestSupport::TestLock desktop_{TestSupport::kDesktopLock};
    TestSupport::MachineLock lock_;
    TestSupport::SavedKey uninstallKey_{HKEY_LOCAL_MACHINE, kUninstallKey};
    TestSupport::SavedKey ieButton_{HKEY_LOCAL_MACHINE, kIEButtonKey};
    TestSupport::SavedKey shellExtension_{HKEY_CLASSES_ROOT, kShellExtensionKey};
    TestSupport::SavedKey folderExtension_{HKEY_CLASSES_ROOT, kFolderExtensionKey};
    TestSupport::SavedKey runOnce_{HKEY_LOCAL_MACHINE, Shredder::kRunOnceKey};
    TestSupport::ScratchDir programFiles_{"Program Files"};
};

TEST_F(Installer, SilentInstallPutsFilesKeysAndShortcutsInPlaceAndTheProgramRuns) {
    ExpectCleanEnd(Install());

    EXPECT_EQ(FolderNames(), InstalledNames());
    for (const auto& name : TestSupport::ListNames(InstallerTest::ShippedFolder()))
        EXPECT_EQ(TestSupport::ReadBytes(InFolder(name)), TestSupport::ReadBytes(InstallerTest::ShippedFolder() + name))
            << name;

    const Values values = ReadValues(HKEY_LOCAL_MACHINE, kUninstallKey);
    ExpectValues(values, {{"DisplayName", Text("Purlex")},
                          {"DisplayVersion", Text(PURLEX_VERSION)},
                          {"Publisher", Text("Corvane Software")},
                          {"DisplayIcon", Text(InFolder("purlex.exe"))},
                          {"InstallLocation", Text(Folder())},
                          {"UninstallString", Text(Quoted(InFolder("uninstall.exe")))},
                          {"QuietUninstallString", Text(Quoted(InFolder("uninstall.exe")) + " /S")},
                          {"NoModify", Number(1)},
                          {"NoRepair", Number(1)}});
    // In KB, at least what the shipped files take.
    ASSERT_TRUE(values.count("EstimatedSize"));
    unsigned long long bytes = 0;
    for (const auto& name : TestSupport::ListNames(InstallerTest::ShippedFolder()))
        bytes += TestSupport::ReadBytes(InFolder(name)).size();
    const auto& size = values.at("EstimatedSize");
    ASSERT_EQ(size.Type, DWORD(REG_DWORD));
    EXPECT_GE(*reinterpret_cast<const DWORD*>(size.Data.data()), bytes / 1024);

    EXPECT_EQ(LinkTarget(LinkIn(Purlex::ftCommonPrograms)), InFolder("purlex.exe"));
    EXPECT_EQ(LinkTarget(LinkIn(Purlex::ftCommonDesktop)), InFolder("purlex.exe"));

    TestSupport::ScratchDir out;
    ExpectCleanEnd(RunToTheEnd(Quoted(InFolder("purlex.exe")) + " /preview " + Quoted(out / "results.txt")));
    EXPECT_FALSE(TestSupport::ReadBytes(out / "results.txt").empty());
}

TEST_F(Installer, UninstallRemovesWhatTheSetupAndTheProgramAddedAndNothingElse) {
    ExpectCleanEnd(Install());
    // What the program adds while it runs.
    SetText(HKEY_LOCAL_MACHINE, kIEButtonKey, "ButtonText", "Purlex");
    for (const char* key : {kShellExtensionKey, kFolderExtensionKey})
        SetText(HKEY_CLASSES_ROOT, key, "", "{00000000-0000-0000-0000-000000000000}");
    SetText(HKEY_LOCAL_MACHINE, Shredder::kRunOnceKey, Shredder::kRunOnceValueName,
            Quoted(InFolder("BrisqAction.exe")) + " \"/t\" " + Quoted(InFolder("brisqaction.tsk")));
    TestSupport::WriteBytes(InFolder("brisqaction.tsk"), "C:\\index.dat\r\n");
    for (int kind : {Purlex::ftCommonStartup, Purlex::ftStartup, Purlex::ftDesktop})
        InstallerTest::MakeLink(LinkIn(kind), InFolder("purlex.exe"));
    // What is not Purlex's: another program's start-up value, a link of the
    // same name to another program, the user's files and skin pictures.
    SetText(HKEY_LOCAL_MACHINE, Shredder::kRunOnceKey, "Other Program", "other.exe");
    const std::string notepad = Purlex::GetShellFolder(Purlex::ftWindows32) + "notepad.exe";
    InstallerTest::MakeLink(LinkIn(Purlex::ftPrograms), notepad);
    for (const char* name : {"notes.txt", "purlex.ini", "purlex.log", "brisqaction.log"})
        TestSupport::WriteBytes(InFolder(name), name);
    TestSupport::MakeFolders(InFolder("I\\"));
    TestSupport::WriteBytes(InFolder("I\\intro.bmp"), "BM");

    ExpectCleanEnd(Uninstall());

    // Settings and logs stay in a silent uninstall.
    EXPECT_EQ(FolderNames(), (Strings{"I", "brisqaction.log", "notes.txt", "purlex.ini", "purlex.log"}));
    EXPECT_EQ(TestSupport::ReadBytes(InFolder("purlex.ini")), "purlex.ini");
    EXPECT_EQ(TestSupport::ReadBytes(InFolder("I\\intro.bmp")), "BM");
    EXPECT_FALSE(TestSupport::KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
    EXPECT_FALSE(TestSupport::KeyExists(HKEY_LOCAL_MACHINE, kIEButtonKey));
    EXPECT_FALSE(TestSupport::KeyExists(HKEY_CLASSES_ROOT, kShellExtensionKey));
    EXPECT_FALSE(TestSupport::KeyExists(HKEY_CLASSES_ROOT, kFolderExtensionKey));
    const Values runOnce = ReadValues(HKEY_LOCAL_MACHINE, Shredder::kRunOnceKey);
    EXPECT_FALSE(runOnce.count(Shredder::kRunOnceValueName));
    EXPECT_TRUE(runOnce.count("Other Program"));
    for (int kind : kLinkFolders) {
        if (kind != Purlex::ftPrograms) {
            EXPECT_FALSE(TestSupport::Exists(LinkIn(kind))) << LinkIn(kind);
        }
    }
    EXPECT_EQ(LinkTarget(LinkIn(Purlex::ftPrograms)), notepad);
}

TEST_F(Installer, TheUninstallCommandAsksWhetherToKeepTheSettings) {
    ExpectCleanEnd(Install());
    for (const char* name : {"notes.txt", "purlex.ini", "purlex.log"})
        TestSupport::WriteBytes(InFolder(name), name);

    // The program starts the Uninstall key's command (a quoted path, as
    // "Apps" starts it), which asks its questions.
    InstallerTest::SetupProcess uninstall(Quoted(InFolder("purlex.exe")) + " uninstall");
    const HWND confirm = InstallerTest::WaitForDialogWithText("will be uninstalled from the following folder");
    ASSERT_TRUE(confirm);
    InstallerTest::ClickButton(confirm, IDOK);
    const HWND question = InstallerTest::WaitForDialogWithText("Keep your Purlex settings and activity logs?");
    ASSERT_TRUE(question);
    InstallerTest::ClickButton(question, IDNO);
    const HWND done = InstallerTest::WaitForDialogWithText("Uninstallation Complete");
    ASSERT_TRUE(done);
    InstallerTest::ClickButton(done, IDOK);

    ExpectCleanEnd(uninstall.Wait());
    EXPECT_EQ(FolderNames(), Strings{"notes.txt"});
    EXPECT_FALSE(TestSupport::KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
}

TEST_F(Installer, UninstallWithPurgeAlsoRemovesSettingsAndLogsAndTheEmptyFolder) {
    ExpectCleanEnd(Install());
    for (const char* name : {"purlex.ini", "purlex.log", "brisqaction.log"})
        TestSupport::WriteBytes(InFolder(name), name);

    ExpectCleanEnd(Uninstall(" /PURGE"));

    EXPECT_FALSE(TestSupport::Exists(Folder()));
}

// What the running Purlex writes when it ends: its settings, and a log.
bool WrittenByPurlex(const std::string& name) {
    return name == "purlex.ini" || name == "purlex.log";
}

std::string UserOptions() {
    char user[257];
    DWORD size = sizeof user;
    return GetUserNameA(user, &size) ? std::string(user) + ".Options" : std::string("Default.Options");
}

TEST_F(Installer, ASecondInstallClosesTheRunningPurlexAndKeepsItsSettings) {
    ExpectCleanEnd(Install());
    TestSupport::WriteBytes(InFolder("purlex.ini"), "[" + UserOptions() + "]\r\nWashBlurMode=3\r\n");
    ChildProgram purlex(Quoted(InFolder("purlex.exe")) + " /s");
    ASSERT_TRUE(InstallerTest::WaitForWindowClass("Purlex"));

    ExpectCleanEnd(Install());

    EXPECT_TRUE(purlex.HasEnded());
    EXPECT_EQ(purlex.ExitCode(), 0u);  // closed, not killed: it saved its settings
    char level[16];
    GetPrivateProfileStringA(UserOptions().c_str(), "WashBlurMode", "", level, sizeof level,
                             InFolder("purlex.ini").c_str());
    EXPECT_STREQ(level, "3");
    Strings names = InstalledNames();
    for (const std::string& name : FolderNames())
        if (WrittenByPurlex(name)) names.push_back(name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(FolderNames(), names);
}

// Whether the file is to be deleted when Windows restarts (as an uninstaller
// leaves a file that is still in use).
bool DeletedAtRestart(const std::string& path) {
    const Values values = ReadValues(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\Session Manager");
    const auto pending = values.find("PendingFileRenameOperations");
    if (pending == values.end()) return false;
    std::string entries = pending->second.Data;
    CharLowerBuffA(entries.data(), static_cast<DWORD>(entries.size()));
    std::string wanted = path;
    CharLowerBuffA(wanted.data(), static_cast<DWORD>(wanted.size()));
    return entries.find(wanted) != std::string::npos;
}

TEST_F(Installer, ASilentUninstallEndsARunningPurlexFirst) {
    ExpectCleanEnd(Install());
    // Purlex runs in the tray from the folder whose files go.
    ChildProgram purlex(Quoted(InFolder("purlex.exe")) + " /s");
    ASSERT_TRUE(InstallerTest::WaitForWindowClass("Purlex"));

    ExpectCleanEnd(Uninstall());

    EXPECT_TRUE(purlex.HasEnded());
    EXPECT_EQ(purlex.ExitCode(), 0u);
    // Only what it saved as it ended stays (a silent uninstall keeps settings
    // and logs), and its hook library if another program still has it loaded
    // (a global hook's library stays in hooked programs a while): then it goes
    // when Windows restarts.
    for (const std::string& name : FolderNames())
        EXPECT_TRUE(WrittenByPurlex(name) || (name == "Purlex.dll" && DeletedAtRestart(InFolder(name)))) << name;
    EXPECT_FALSE(TestSupport::Exists(InFolder("purlex.exe")));
    EXPECT_FALSE(TestSupport::KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
}

TEST_F(Installer, AnUninstallStopsAndRemovesNothingWhilePurlexRefusesToClose) {
    ExpectCleanEnd(Install());
    ChildProgram purlex(Quoted(StandIn()) + " refuse");  // as while a wash runs
    ASSERT_TRUE(InstallerTest::WaitForWindowClass("Purlex"));

    // _?= (unquoted) runs the uninstaller in place, so its exit code is the answer.
    const ProgramRun run = RunToTheEnd(Quoted(InFolder("uninstall.exe")) + " /S _?=" + Folder());

    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 5u);
    EXPECT_FALSE(purlex.HasEnded());
    EXPECT_EQ(FolderNames(), InstalledNames());
    EXPECT_TRUE(TestSupport::KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
    EXPECT_TRUE(TestSupport::Exists(LinkIn(Purlex::ftCommonPrograms)));
}

}  // namespace
