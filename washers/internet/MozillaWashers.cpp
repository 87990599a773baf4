#include "MozillaWashers.h"

#include <string>
#include <vector>

#include "Erasix.h"
#include "FirefoxDownloads.h"
#include "ObjectPresence.h"
#include "ProfileFolders.h"
#include "ProgramGuard.h"
#include "ShellFolders.h"
#include "TextCase.h"

namespace Purlex {

namespace {

constexpr char kDownloadList[] = "downloads.rdf";
constexpr char kFirefoxProgram[] = "firefox.exe";
// Today's cookie store, and the files its database engine keeps beside it.
constexpr char kCookieDatabase[] = "cookies.sqlite";
constexpr const char* kDatabaseCompanions[] = {"-wal", "-shm", "-journal"};

// What one object washes in a profile folder: a file cleared in place, or
// (without a file) every file directly in the profile's "Cache" folder deleted.
struct ProfileTarget {
    const char* Heading;  // null: not an object of this browser
    const char* File;     // null: the cache
};

// A profile of the local application-data folder holds today's cache.
enum class ProfilePlace { Roaming, Local };

void WashTarget(WasherFrame& frame, const std::string& profile, const ProfileTarget& target) {
    if (target.File) {
        frame.Folder(profile, {.Mask = target.File, .DeleteFiles = false});
        return;
    }
    const std::string cache = profile + "Cache\\";
    if (Erasix::FolderExists(cache)) frame.Folder(cache, {.Mask = "*.*", .DeleteFiles = true});
}

// A database file deleted whole; its companions go only once it has gone, as
// a journal beside a database that stays may be what keeps it whole.
void WashDatabase(WasherFrame& frame, const std::string& profile, const std::string& name) {
    frame.Folder(profile, {.Mask = name, .DeleteFiles = true});
    if (!frame.TestRun() && Erasix::FileExists(profile + name)) return;
    for (const char* companion : kDatabaseCompanions)
        frame.Folder(profile, {.Mask = name + companion, .DeleteFiles = true});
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

// Firefox keeps, besides the old targets, today's cookie database and (in a
// local profile) today's cache folder, whose content it rebuilds.
void WashFirefoxProfile(WasherFrame& frame, const std::string& profile, ProfilePlace place, TWashListItemType type) {
    if (type == wlitFirefox_Downloaded_Files) {
        WashDownloads(frame, profile);
        return;
    }
    WashTarget(frame, profile, FirefoxTarget(type));
    if (type == wlitFirefox_Cookies) WashDatabase(frame, profile, kCookieDatabase);
    const std::string cache2 = profile + "cache2\\";
    if (type == wlitFirefox_Cache && place == ProfilePlace::Local && Erasix::FolderExists(cache2) &&
        !Erasix::IsReparsePoint(cache2))
        frame.Folder(cache2, {.Mask = "*.*", .Recurse = true, .DeleteFiles = true});
}

struct FirefoxProfile {
    std::string Folder;
    ProfilePlace Place;
};

// Local profiles first, then roaming ones. Where both folders are one (a
// system without a local application-data folder of its own), once only.
std::vector<FirefoxProfile> FirefoxProfiles() {
    const std::string local = GetShellFolder(ftLocalAppData) + kFirefoxProfilesFolder;
    const std::string roaming = GetShellFolder(ftAppData) + kFirefoxProfilesFolder;
    std::vector<FirefoxProfile> profiles;
    for (std::string& folder : SubFolders(local))
        profiles.push_back({std::move(folder), ProfilePlace::Local});
    if (AsciiLower(local) != AsciiLower(roaming)) {
        for (std::string& folder : SubFolders(roaming))
            profiles.push_back({std::move(folder), ProfilePlace::Roaming});
    }
    return profiles;
}

}  // namespace

bool WashFirefox(const WasherCall& call) {
    const TWashListItemType type = call.Item.ItemType;
    const ProfileTarget target = FirefoxTarget(type);
    if (!target.Heading) return false;
    WasherFrame frame(call, target.Heading);
    // " Washing: Firefox Cookies" names the object "Firefox Cookies".
    const std::string object = std::string(target.Heading).substr(std::string(" Washing: ").size());
    if (RefusedWhileRunning(frame, kFirefoxProgram, target.Heading, object)) return false;
    for (const FirefoxProfile& profile : FirefoxProfiles())
        WashFirefoxProfile(frame, profile.Folder, profile.Place, type);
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
