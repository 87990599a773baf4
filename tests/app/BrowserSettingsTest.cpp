// The browsers' own settings, written into the sandbox's real application-data
// folder and HKEY_CURRENT_USER; what a test made is removed, what it changed
// is put back.
#include "BrowserSettings.h"

#include <gtest/gtest.h>

#include <vector>

#include "TestLocks.h"
#include "RegistryAccess.h"
#include "Scratch.h"
#include "ShellFolders.h"

namespace {

using namespace Purlex;
using TestSupport::Exists;

// Registry keys the settings are checked under. The two Internet Explorer keys are shared with the
// rest of the machine, so the fixture saves their values and puts them back. The Enigma and
// NetCaptor keys are deleted outright in TearDown.
constexpr char kCacheKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Cache";
constexpr char kTabsKey[] = "Software\\Microsoft\\Internet Explorer\\TabbedBrowsing";
constexpr char kEnigmaKey[] = "Software\\Enigma Browser\\Enigma Browser\\Settings\\";
constexpr char kNetCaptorKey[] = "Software\\Stilesoft\\NetCaptor\\CurrentVersion\\";

// A value of HKEY_CURRENT_USER as it was, put back (or removed) afterwards.
class SavedValue {
public:
    // Reads the value in two calls: the first, with no buffer, gets its size, and the second fills
    // data_. If the key cannot be opened, the value is absent or the second read fails, existed_
    // stays false and the destructor deletes the value instead.
    SavedValue(std::string key, std::string name) : key_(std::move(key)), name_(std::move(name)) {
        HKEY k;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, key_.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return;
        DWORD size = 0;
        if (RegQueryValueExA(k, name_.c_str(), nullptr, &type_, nullptr, &size) == ERROR_SUCCESS) {
            data_.resize(size);
            existed_ = RegQueryValueExA(k, name_.c_str(), nullptr, &type_, data_.data(), &size) == ERROR_SUCCESS;
        }
        RegCloseKey(k);
    }
    ~SavedValue() {
        if (existed_) {
            HKEY k;
            // The key is created rather than opened, so the value comes back even if the test
            // removed its key. The saved type_ and raw bytes are written unchanged.
            if (RegCreateKeyExA(HKEY_CURRENT_USER, key_.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr) ==
                ERROR_SUCCESS) {
                RegSetValueExA(k, name_.c_str(), 0, type_, data_.data(), static_cast<DWORD>(data_.size()));
                RegCloseKey(k);
            }
        } else {
            // The value was not there before, so whatever the test wrote is removed.
            RegistryDeleteValue(HKEY_CURRENT_USER, key_, name_, false);
        }
    }

private:
    std::string key_, name_;
    DWORD type_ = 0;
    std::vector<BYTE> data_;
    bool existed_ = false;
};

// A missing key reads as "<missing>", so an absent setting fails the comparison instead of
// matching an empty expectation. n is the count of characters copied, so longer values are cut at
// 255.
std::string IniValue(const std::string& file, const char* section, const char* key) {
    char value[256];
    const DWORD n = GetPrivateProfileStringA(section, key, "<missing>", value, sizeof value, file.c_str());
    return std::string(value, n);
}

class BrowserSettingsTest : public ::testing::Test {
protected:
    // A folder already present would make its browser look installed and spoil both tests, so the
    // test stops here.
    void SetUp() override {
        ASSERT_NE(appData_, kNoSuchFolder);
        for (const char* folder : kBrowserFolders)
            ASSERT_FALSE(Exists(appData_ + folder)) << "left over in the sandbox: " << folder;
    }
    void TearDown() override {
        // Stilesoft is removed from the top, not NetCaptor alone, so the parent folder made by
        // MakeFolders goes too.
        for (const char* folder :
             {"Advanced Browser\\", "Avant Browser\\", "Enigma Browser\\", "Stilesoft\\", "Opera\\", "SlimBrowser\\"})
            TestSupport::RemoveTree(appData_ + folder);
        RegistryDeleteKeyIfExists(HKEY_CURRENT_USER, "Software\\Enigma Browser");
        RegistryDeleteKeyIfExists(HKEY_CURRENT_USER, "Software\\Stilesoft");
    }

    // A browser counts as installed when its folder exists under application data. The second test
    // makes only Avant Browser's folder and checks that no other browser is touched.
    static constexpr const char* kBrowserFolders[] = {"Advanced Browser\\",     "Avant Browser\\", "Enigma Browser\\",
                                                      "Stilesoft\\NetCaptor\\", "Opera\\",         "SlimBrowser\\"};
    // Members are built in declaration order, so the lock is held before the two registry values
    // are read. It is destroyed last, after they are put back. TearDown runs before any member is
    // destroyed.
    AppTest::MachineLock lock_;
    const std::string appData_ = GetShellFolder(ftAppData);
    SavedValue persistent_{kCacheKey, "Persistent"};
    SavedValue warnOnClose_{kTabsKey, "WarnOnClose"};
};

TEST_F(BrowserSettingsTest, EveryInstalledBrowserIsToldToCloseQuietlyAndKeepItsTraces) {
    for (const char* folder : kBrowserFolders)
        TestSupport::MakeFolders(appData_ + folder);
    // Opera's settings file exists already: its other keys stay.
    TestSupport::MakeFolders(appData_ + "Opera\\Opera\\profile\\");
    const std::string opera = appData_ + "Opera\\Opera\\profile\\opera6.ini";
    // Empty On Exit is 1 before the call and must read 0 after it, while Size and the User Prefs
    // Language survive.
    TestSupport::WriteBytes(opera, "[Disk Cache]\r\nEmpty On Exit=1\r\nSize=4000\r\n[User Prefs]\r\nLanguage=en\r\n");

    AdjustBrowserSettings();

    const struct {
        const char* file;
        const char* section;
        const char* key;
        const char* value;
    } ini[] = {
        {"Advanced Browser\\main.ini", "Browser Settings", "AlwaysClearWhenExit", "no"},
        {"Advanced Browser\\main.ini", "Browser Settings", "CloseToTray", "no"},
        {"Advanced Browser\\main.ini", "Browser Settings", "ActionWhenExit", "2"},
        {"Advanced Browser\\main.ini", "Browser Settings", "ShowInTaskBar", "no"},
        {"Advanced Browser\\main.ini", "Browser Settings", "ConfirmCloseAll", "no"},
        {"Avant Browser\\conf.ini", "Avant Browser Settings", "AlwaysClearRecordWhenExit", "no"},
        {"Avant Browser\\conf.ini", "Avant Browser Settings", "CloseToTray", "no"},
        {"Avant Browser\\conf.ini", "Avant Browser Settings", "TaskWhenExit", "3"},
        {"Avant Browser\\conf.ini", "Avant Browser Settings", "ShowInTaskBar", "no"},
        {"Avant Browser\\conf.ini", "Avant Browser Settings", "ConfirmCloseAll", "no"},
        {"Opera\\Opera\\profile\\opera6.ini", "Disk Cache", "Empty On Exit", "0"},
        {"Opera\\Opera\\profile\\opera6.ini", "Disk Cache", "Size", "4000"},
        {"Opera\\Opera\\profile\\opera6.ini", "User Prefs", "Show Exit Dialog", "0"},
        {"Opera\\Opera\\profile\\opera6.ini", "User Prefs", "Language", "en"},
        {"SlimBrowser\\sbrowser.ini", "Settings", "CleanAtExit", "0"},
        {"SlimBrowser\\sbrowser.ini", "Settings", "CloseToTray", "0"},
        {"SlimBrowser\\sbrowser.ini", "Settings", "ConfirmQuit", "0"},
    };
    for (const auto& v : ini)
        EXPECT_EQ(IniValue(appData_ + v.file, v.section, v.key), v.value) << v.file << " " << v.key;

    // Enigma's values are read as ftInteger and NetCaptor's as ftString, yet each is compared as
    // the text ReadRegistryValue returns.
    const struct {
        const char* key;
        const char* type;
        const char* name;
        const char* data;
    } registry[] = {
        {kCacheKey, "ftInteger", "Persistent", "1"},      {kTabsKey, "ftInteger", "WarnOnClose", "0"},
        {kEnigmaKey, "ftInteger", "CleanAtExit", "0"},    {kEnigmaKey, "ftInteger", "ConfirmQuit", "0"},
        {kNetCaptorKey, "ftString", "CleanOnClose", "0"}, {kNetCaptorKey, "ftString", "ConfirmShutdown", "0"},
        {kNetCaptorKey, "ftString", "MinToTray", "0"},    {kNetCaptorKey, "ftString", "ConfirmCloseAll", "0"},
    };
    // Read with the type named: a DWORD does not read as a string, nor the other way round.
    for (const auto& v : registry)
        EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, v.key, v.type, v.name), v.data) << v.key << " " << v.name;
}

TEST_F(BrowserSettingsTest, BrowsersThatAreNotThereAreLeftAlone) {
    // Only Avant Browser is installed.
    TestSupport::MakeFolders(appData_ + "Avant Browser\\");

    AdjustBrowserSettings();

    // Both Internet Explorer values are set whichever browsers are installed.
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, kCacheKey, "ftInteger", "Persistent"), "1");
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, kTabsKey, "ftInteger", "WarnOnClose"), "0");
    EXPECT_EQ(IniValue(appData_ + "Avant Browser\\conf.ini", "Avant Browser Settings", "TaskWhenExit"), "3");
    // Absent browsers get neither a folder nor a settings file made for them.
    for (const char* folder : {"Advanced Browser\\", "Enigma Browser\\", "Stilesoft\\", "Opera\\", "SlimBrowser\\"})
        EXPECT_FALSE(Exists(appData_ + folder)) << folder;
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\Enigma Browser"));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\Stilesoft"));
}

}  // namespace
