// Fixture of the mail tests: mail stores built in the sandbox's real folders
// (a scratch folder, the local and roaming application data) and registry
// (the identities and the old program's key), all put back afterwards; and
// the mail program, played by a helper of the same name that opens its main
// window.
#pragma once

#include <windows.h>

#include <string>

#include "InternetFixture.h"
#include "Scratch.h"
#include "ShellFolders.h"

namespace MailTest {

using InternetTest::Names;

inline constexpr char kIdentity[] = "{5A1C0E12-3B4D-4E5F-8A9B-0C1D2E3F4A5B}";

// msimn.exe (MailProgram.cpp) beside the test program, with one window of
// `windowClass` open; ended when this goes.
class MailProgram {
public:
    // With a `program` name, a copy of the helper runs under that name: a
    // stand-in for any program that must not run while its objects are washed.
    explicit MailProgram(const std::string& windowClass, const std::string& program = "");
    ~MailProgram();
    MailProgram(const MailProgram&) = delete;
    MailProgram& operator=(const MailProgram&) = delete;

    bool Started() const { return started_; }
    // Ends the program and waits until it has gone.
    void End();

private:
    TestSupport::ScratchDir dir_{"stand-in"};
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

class MailStoreFixture : public InternetTest::WasherFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The default identity, and one version of it whose "Store Root" is `root`.
    void SetIdentity(const std::string& id = kIdentity);
    void SetVersionStore(const std::string& version, const std::string& root, const std::string& id = kIdentity);
    // The old program's "Store Root".
    void SetOldStoreRoot(const std::string& root);
    // The identity's store folder below the local application data, and the
    // roaming one; both made here.
    std::string IdentityStore(const std::string& id = kIdentity);
    std::string RoamingStore();

    // A file of `size` bytes, its folders made first.
    static void Plant(const std::string& path, unsigned long long size = 10);
    // What the washers wrote to the activity log, every time shown as hh:mm:ss.
    std::string NewLog() const;

    const std::string local_ = Purlex::GetShellFolder(Purlex::ftLocalAppData);
    const std::string appData_ = Purlex::GetShellFolder(Purlex::ftAppData);

private:
    InternetTest::SavedKey identities_{HKEY_CURRENT_USER, "Identities"};
    InternetTest::SavedKey oldProgram_{HKEY_CURRENT_USER, "Software\\Microsoft\\Outlook Express"};
    bool microsoftFolderMade_ = false;
    std::size_t logStart_ = 0;
};

}  // namespace MailTest
