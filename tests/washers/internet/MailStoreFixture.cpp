/*
 * Supports the mail fixture by starting and ending the helper mail program, preparing and clearing
 * the sandbox's mail folders, and writing the registry values that point at stores. MailProgram
 * runs msimn.exe, or a renamed copy of it, and waits until the helper signals that its window is
 * open or until it exits. SetUp first checks that no earlier run left folders behind, then notes
 * how long the activity log already is. The store helpers and NewLog rely on that SetUp, and
 * TearDown removes only what the tests could have made. The registry itself is put back by the
 * fixture's SavedKey members.
 */
#include "MailStoreFixture.h"

#include <regex>

#include "Scratch.h"

namespace MailTest {

namespace {

// One bound, used both for the wait until the helper is ready and for the wait until a terminated
// helper is gone.
constexpr DWORD kWaitLimitMs = 30000;

std::string IdentityKey(const std::string& id) {
    return std::string("Identities\\") + id;
}

}  // namespace

// If the copy under another name fails, the constructor returns with process_ still zeroed and
// started_ false, so Started() reports the failure and End and the destructor do nothing.
MailProgram::MailProgram(const std::string& windowClass, const std::string& program) {
    std::string exe = TestSupport::ExeFolder() + "msimn.exe";
    if (!program.empty()) {
        const std::string copy = dir_ / program;
        if (!CopyFileA(exe.c_str(), copy.c_str(), FALSE)) return;
        exe = copy;
    }
    // The process id together with a counter that rises on every construction gives each ready
    // event its own name, both within this program and across test programs running side by side.
    static int started = 0;
    const std::string event =
        "PurlexMailProgramReady" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++started);
    // A manual-reset event that starts unset; it is created before the helper starts so the
    // helper's OpenEventA can find it by name.
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, event.c_str());
    // The quoted program path, the event name and the quoted class, matching the helper's argv[1]
    // and argv[2].
    std::string command = "\"" + exe + "\" " + event + " \"" + windowClass + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (ready &&
        CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_)) {
        const HANDLE waits[] = {ready, process_.hProcess};
        // Only the ready event (index 0) counts as started; if the helper exits first, for example
        // when its window class cannot be registered, or the wait times out, started_ stays false.
        started_ = WaitForMultipleObjects(2, waits, FALSE, kWaitLimitMs) == WAIT_OBJECT_0;
    }
    if (ready) CloseHandle(ready);
}

// End runs first so the process has gone before its handles are closed; if CreateProcessA never
// succeeded, hProcess is null and there is nothing to close.
MailProgram::~MailProgram() {
    End();
    if (!process_.hProcess) return;
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

void MailProgram::End() {
    // Returns at once when nothing was started or the helper has already exited; otherwise it
    // terminates the helper with code 1 and waits so it has gone before End returns.
    if (!process_.hProcess || WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0) return;
    TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, kWaitLimitMs);
}

void MailStoreFixture::SetUp() {
    WasherFixture::SetUp();
    ASSERT_NE(local_, Purlex::kNoSuchFolder);
    ASSERT_NE(appData_, Purlex::kNoSuchFolder);
    // TearDown removes these folders whole, so the fixture refuses to start over leftovers it
    // would otherwise delete as its own.
    ASSERT_FALSE(TestSupport::Exists(local_ + "Identities")) << "left over in the sandbox";
    ASSERT_FALSE(TestSupport::Exists(appData_ + "Microsoft\\Outlook Express")) << "left over in the sandbox";
    microsoftFolderMade_ = !TestSupport::Exists(appData_ + "Microsoft");
    options_.LogActivities = true;
    log_.Start();
    // Taken after Start, so NewLog shows only what the washers write from here on.
    logStart_ = TestSupport::ReadBytes(log_.Path()).size();
}

void MailStoreFixture::TearDown() {
    TestSupport::RemoveTree(local_ + "Identities\\");
    TestSupport::RemoveTree(appData_ + (microsoftFolderMade_ ? "Microsoft\\" : "Microsoft\\Outlook Express\\"));
    WasherFixture::TearDown();
}

void MailStoreFixture::SetIdentity(const std::string& id) {
    InternetTest::SetString(HKEY_CURRENT_USER, "Identities", "Default User ID", id);
}

// For example, version "5.0" writes "Store Root" under Identities\<id>\Software\Microsoft\Outlook
// Express\5.0 in the current user's hive.
void MailStoreFixture::SetVersionStore(const std::string& version, const std::string& root, const std::string& id) {
    InternetTest::SetString(HKEY_CURRENT_USER, IdentityKey(id) + "\\Software\\Microsoft\\Outlook Express\\" + version,
                            "Store Root", root);
}

void MailStoreFixture::SetOldStoreRoot(const std::string& root) {
    InternetTest::SetString(HKEY_CURRENT_USER, "Software\\Microsoft\\Outlook Express", "Store Root", root);
}

std::string MailStoreFixture::IdentityStore(const std::string& id) {
    const std::string folder = local_ + IdentityKey(id) + "\\Microsoft\\Outlook Express\\";
    TestSupport::MakeFolders(folder);
    return folder;
}

std::string MailStoreFixture::RoamingStore() {
    const std::string folder = appData_ + "Microsoft\\Outlook Express\\Mail\\";
    TestSupport::MakeFolders(folder);
    return folder;
}

void MailStoreFixture::Plant(const std::string& path, unsigned long long size) {
    // Everything up to and including the last backslash, so "C:\S\Inbox.dbx" makes "C:\S\"; a path
    // with no backslash makes an empty folder name.
    TestSupport::MakeFolders(path.substr(0, path.rfind('\\') + 1));
    TestSupport::WriteSized(path, size);
}

std::string MailStoreFixture::NewLog() const {
    const std::string text = TestSupport::ReadBytes(log_.Path()).substr(logStart_);
    // Any hh:mm:ss-shaped group of digits is masked, so "12:03:59 Washing" reads "hh:mm:ss
    // Washing" whatever the clock said.
    return std::regex_replace(text, std::regex("[0-9]{2}:[0-9]{2}:[0-9]{2}"), "hh:mm:ss");
}

}  // namespace MailTest
