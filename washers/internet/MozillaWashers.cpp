#include "MozillaWashers.h"

#include <string>
#include <vector>

#include "Erasix.h"
#include "FirefoxDownloads.h"
#include "ObjectPresence.h"
#include "ProfileFolders.h"
#include "ShellFolders.h"
#include "TextCase.h"

namespace Purlex {

namespace {

constexpr char kDownloadList[] = "downloads.rdf";

// What one object washes in a profile folder: a file cleared in place, or
// (without a file) every file directly in the profile's "Cache" folder deleted.
struct ProfileTarget {
    const char* Heading;  // null: not an object of this browser
    const char* File;     // null: the cache
};

void WashTarget(WasherFrame& frame, const std::string& profile, const ProfileTarget& target) {
    if (target.File) {
        frame.Folder(profile, {.Mask = target.File, .DeleteFiles = false});
        return;
    }
    const std::string cache = profile + "Cache\\";
    if (Erasix::FolderExists(cache)) frame.Folder(cache, {.Mask = "*.*", .DeleteFiles = true});
}

// The files named in the profile's download list are deleted, then the list
// is cleared; a list that names no file is left alone.
void WashDownloads(WasherFrame& frame, const std::string& profile) {
    const std::string list = profile + kDownloadList;
    if (!Erasix::FileExists(list)) return;
    const std::vector<std::string> files = DownloadedFiles(list);
    if (files.empty()) return;
    frame.FileList("", files, true);
    if (frame.GoOn()) frame.Folder(profile, {.Mask = kDownloadList, .DeleteFiles = false});
}

ProfileTarget FirefoxTarget(TWashListItemType type) {
    switch (type) {
        case wlitFirefox_Visited_Typed_Urls:
            return {" Washing: Firefox Visited Typed Urls", "localstore.rdf"};
        case wlitFirefox_History:
            return {" Washing: Firefox History", "history.dat"};
        case wlitFirefox_Cache:
            return {" Washing: Firefox Cache", nullptr};
        case wlitFirefox_Cookies:
            return {" Washing: Firefox Cookies", "cookies.txt"};
        case wlitFirefox_Downloaded_Files:
            return {" Washing: Firefox Downloads", kDownloadList};
        case wlitFirefox_AutoComplete_Data:
            return {" Washing: Firefox AutoComplete Data", "formhistory.dat"};
        case wlitFirefox_Preferences:
            return {" Washing: Firefox Preferences Data", "prefs.js"};
        case wlitFirefox_Bookmarks:
            return {" Washing: Firefox Bookmarks Data", "bookmarks.html"};
        default:
            return {nullptr, nullptr};
    }
}

// `suiteTree`: the Mozilla-suite tree, where visited and typed addresses are
// in "localstore.rdf"; the Netscape browser keeps them in "history.dat".
ProfileTarget NetscapeTarget(TWashListItemType type, bool suiteTree) {
    switch (type) {
        case wlitNetscape_Visited_Typed_Urls:
            return {" Washing: Netscape Visited Typed Urls", suiteTree ? "localstore.rdf" : "history.dat"};
        case wlitNetscape_History:
            return {" Washing: Netscape History", "history.dat"};
        case wlitNetscape_Cache:
            return {" Washing: Netscape Cache", nullptr};
        case wlitNetscape_Cookies:
            return {" Washing: Netscape Cookies", "cookies.txt"};
        case wlitNetscape_AutoComplete_Data:
            return {" Washing: Netscape AutoComplete Data", "formhistory.dat"};
        case wlitNetscape_Preferences:
            return {" Washing: Netscape Preferences Data", "prefs.js"};
        case wlitNetscape_Bookmarks:
            return {" Washing: Netscape Bookmarks Data", "bookmarks.html"};
        default:
            return {nullptr, nullptr};
    }
}

// Local profiles first, then roaming ones. Where both folders are one (a
// system without a local application-data folder of its own), once only.
std::vector<std::string> FirefoxProfiles() {
    const std::string local = GetShellFolder(ftLocalAppData) + kFirefoxProfilesFolder;
    const std::string roaming = GetShellFolder(ftAppData) + kFirefoxProfilesFolder;
    std::vector<std::string> profiles = SubFolders(local);
    if (AsciiLower(local) != AsciiLower(roaming)) {
        const std::vector<std::string> more = SubFolders(roaming);
        profiles.insert(profiles.end(), more.begin(), more.end());
    }
    return profiles;
}

}  // namespace

bool WashFirefox(const WasherCall& call) {
    const TWashListItemType type = call.Item.ItemType;
    const ProfileTarget target = FirefoxTarget(type);
    if (!target.Heading) return false;
    WasherFrame frame(call, target.Heading);
    for (const std::string& profile : FirefoxProfiles()) {
        if (type == wlitFirefox_Downloaded_Files)
            WashDownloads(frame, profile);
        else
            WashTarget(frame, profile, target);
    }
    return true;
}

bool WashNetscape(const WasherCall& call) {
    const TWashListItemType type = call.Item.ItemType;
    if (!NetscapeTarget(type, true).Heading) return false;
    WasherFrame frame(call, NetscapeTarget(type, true).Heading);
    const std::string appData = GetShellFolder(ftAppData);
    // Mozilla suite: each profile folder holds its files in a salt folder.
    for (const std::string& profile : SubFolders(appData + kMozillaSuiteProfilesFolder))
        for (const std::string& salt : SubFolders(profile))
            WashTarget(frame, salt, NetscapeTarget(type, true));
    for (const std::string& profile : SubFolders(appData + kNetscapeProfilesFolder))
        WashTarget(frame, profile, NetscapeTarget(type, false));
    return true;
}

bool FirefoxPresent() {
    return ShellSubfolderExists(ftLocalAppData, kFirefoxProfilesFolder) ||
           ShellSubfolderExists(ftAppData, kFirefoxProfilesFolder);
}

bool NetscapePresent() {
    return ShellSubfolderExists(ftAppData, kMozillaSuiteProfilesFolder) ||
           ShellSubfolderExists(ftAppData, kNetscapeProfilesFolder);
}

void RegisterMozillaWashers(WasherTable& table) {
    table.Register(wlitFirefox_Visited_Typed_Urls, WashFirefox, FirefoxPresent);
    table.Register(wlitFirefox_History, WashFirefox, FirefoxPresent);
    table.Register(wlitFirefox_Cache, WashFirefox, FirefoxPresent);
    table.Register(wlitFirefox_Cookies, WashFirefox, FirefoxPresent);
    table.Register(wlitFirefox_Downloaded_Files, WashFirefox, FirefoxPresent);
    table.Register(wlitFirefox_AutoComplete_Data, WashFirefox, FirefoxPresent);
    table.Register(wlitFirefox_Preferences, WashFirefox, FirefoxPresent);
    table.Register(wlitFirefox_Bookmarks, WashFirefox, FirefoxPresent);
    table.Register(wlitNetscape_Visited_Typed_Urls, WashNetscape, NetscapePresent);
    table.Register(wlitNetscape_History, WashNetscape, NetscapePresent);
    table.Register(wlitNetscape_Cache, WashNetscape, NetscapePresent);
    table.Register(wlitNetscape_Cookies, WashNetscape, NetscapePresent);
    table.Register(wlitNetscape_AutoComplete_Data, WashNetscape, NetscapePresent);
    table.Register(wlitNetscape_Preferences, WashNetscape, NetscapePresent);
    table.Register(wlitNetscape_Bookmarks, WashNetscape, NetscapePresent);
}

}  // namespace Purlex
