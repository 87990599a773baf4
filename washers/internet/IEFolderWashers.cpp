/*
 * Washes Internet Explorer's folder-related traces. The download and save directory washers share
 * WashDirectoryValue, which blanks a value under HKEY_CURRENT_USER and counts the bytes that
 * disappear; a test run only reports the value and its size. The favorites washers hand the
 * favorites folder and the favorites order key to the frame's folder and registry walks.
 */
#include "IEFolderWashers.h"

#include "RegistryRoots.h"
#include "RegistryValues.h"
#include "ShellFolders.h"
#include "WalkSteps.h"
#include "WashReport.h"
#include "WashTexts.h"

namespace Purlex {

namespace {

// `shownPath` follows the root's short name on the label and in the test window.
bool WashDirectoryValue(const WasherCall& call, const std::string& logName, const std::string& keyPath,
                        const std::string& valueName, const std::string& shownPath) {
    WasherFrame frame(call, logName);
    const WashContext& ctx = frame.Context();
    const Erasix::RegKey key = OpenWalkKey(HKEY_CURRENT_USER, keyPath);
    // Without the key there is nothing to wash, and the washer still reports success.
    if (!key) return true;
    const std::string shown = RootKeyShortName(HKEY_CURRENT_USER) + shownPath;
    TRegistryValue before;
    // existed records whether the old value could be read, so that a missing value counts zero
    // bytes.
    const bool existed = ReadRegistryValueData(key.get(), valueName, before);
    if (frame.TestRun()) {
        ReportWashAction(ctx, waClear, shown + " \"" + ValueString(before) + "\" " + SizeToText(before.Size));
        // A test run counts one item of zero bytes and leaves the value as it is.
        CountItem(ctx, frame.Tally(), 0);
        return true;
    }
    ReportWashAction(ctx, waClear, shown);
    // The empty string is written as one byte, its terminating null; if the write fails, nothing
    // is counted.
    if (RegSetValueExA(key.get(), valueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1) != ERROR_SUCCESS)
        return true;
    TRegistryValue after;
    ReadRegistryValueData(key.get(), valueName, after);
    // Counts the shrink of the value. A 30-byte value that becomes 1 byte counts 29; a value that
    // was missing or did not shrink counts 0.
    CountItem(ctx, frame.Tally(), existed && before.Size > after.Size ? before.Size - after.Size : 0);
    return true;
}

}  // namespace

bool WashIEDownloadDirectory(const WasherCall& call) {
    return WashDirectoryValue(call, " Washing: IE Download Directory Data", "Software\\Microsoft\\Internet Explorer",
                              "Download Directory", "\\Software\\Microsoft\\Internet Explorer\\Download Directory");
}

bool WashIESaveDirectory(const WasherCall& call) {
    // The shown path leaves out "\Main", as the program always showed it.
    return WashDirectoryValue(call, " Washing: IE Save Directory Data", "Software\\Microsoft\\Internet Explorer\\Main",
                              "Save Directory", "\\Software\\Microsoft\\Internet Explorer\\Save Directory");
}

bool WashIEFavoritesOrder(const WasherCall& call) {
    WasherFrame frame(call, " Washing: IE Favorites Order History");
    frame.RegistryKey(HKEY_CURRENT_USER, kFavoritesOrderKey, {.Mask = "Order", .DeleteValues = false});
    return true;
}

bool WashIEFavorites(const WasherCall& call) {
    WasherFrame frame(call, " Washing: IE Favorites");
    frame.Folder(GetShellFolder(ftFavorites), {.Exclusions = "desktop.ini", .Recurse = true});
    // The order key is walked only if the frame still goes on after the folder sweep.
    if (frame.GoOn()) frame.RegistryKey(HKEY_CURRENT_USER, kFavoritesOrderKey, {.Mask = "*", .Recurse = true});
    return true;
}

}  // namespace Purlex
