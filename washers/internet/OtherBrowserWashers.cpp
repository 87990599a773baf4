/*
 * Registers and runs the washers for Opera and six other browsers. Each washer opens one
 * WasherFrame under its heading, then hands it folders with a file mask: Clear passes DeleteFiles
 * false and Delete passes true. Registry lists go through DeleteValues. Every step after the first
 * is guarded by frame.GoOn(), so a wash that has been stopped skips the rest. The six Opera object
 * types share one washer, and WashOpera chooses both the heading and the files from
 * call.Item.ItemType.
 */
#include "OtherBrowserWashers.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "Erasix.h"
#include "ObjectPresence.h"
#include "RegistryAccess.h"
#include "ProfileFolders.h"
#include "ShellFolders.h"

namespace Purlex {

namespace {

constexpr char kEnigmaKey[] = "Software\\Enigma Browser\\Enigma Browser\\";
constexpr char kMaxthonKey[] = "Software\\Maxthon\\";
constexpr char kMaxthonFolderValue[] = "Folder";
// Folders of the application data, with their final backslash.
constexpr char kAdvancedBrowserFolder[] = "Advanced Browser\\";
constexpr char kAvantFolder[] = "Avant Browser\\";
constexpr char kEnigmaFolder[] = "Enigma Browser\\";
constexpr char kNetCaptorFolder[] = "Stilesoft\\NetCaptor\\";
constexpr char kSlimFolder[] = "SlimBrowser\\";

std::string AppData() {
    return GetShellFolder(ftAppData);
}

// Presence test: whether the application-data shell folder holds this subfolder. It says nothing
// of the files inside it.
bool AppDataFolderExists(const char* folder) {
    return ShellSubfolderExists(ftAppData, folder);
}

// `file` is a mask, not only a name. The matching files are handed to the frame with DeleteFiles
// false, while Delete below passes true for the same kind of mask.
void Clear(WasherFrame& frame, const std::string& folder, const char* file) {
    frame.Folder(folder, {.Mask = file, .DeleteFiles = false});
}

void Delete(WasherFrame& frame, const std::string& folder, const char* mask) {
    frame.Folder(folder, {.Mask = mask, .DeleteFiles = true});
}

// The values of a key of HKEY_CURRENT_USER deleted; its subkeys emptied and removed.
void DeleteValues(WasherFrame& frame, const std::string& key) {
    frame.RegistryKey(HKEY_CURRENT_USER, key, {.Mask = "*", .Recurse = true, .DeleteValues = true});
}

// Files of one folder cleared one after the other, while the wash goes on.
void ClearEach(WasherFrame& frame, const std::string& folder, std::initializer_list<const char*> files) {
    // GoOn is tested before every file, the first one included. For Advanced Browser, if the wash
    // stops after "pages.dat", both "recents.dat" and "keywords.dat" are skipped.
    for (const char* file : files)
        if (frame.GoOn()) Clear(frame, folder, file);
}

// Profiles sit exactly two levels below "Opera\" and hold a "cache4\" folder.
std::vector<std::string> OperaProfiles() {
    // SubFolders returns full paths that end in a backslash and leaves out links, so the names can
    // be appended directly. "Opera\A\B\" is kept only when "Opera\A\B\cache4\" exists, and any
    // other depth is never searched.
    std::vector<std::string> profiles;
    for (const std::string& outer : SubFolders(AppData() + kOperaFolder))
        for (const std::string& folder : SubFolders(outer))
            if (Erasix::FolderExists(folder + "cache4\\")) profiles.push_back(folder);
    return profiles;
}

// Also serves as the test for whether a type is an Opera object at all: any other type gets
// nullptr.
const char* OperaHeading(TWashListItemType type) {
    switch (type) {
        case wlitOpera_Visited_Typed_Urls:
            return " Washing: Opera Visited Typed Urls";
        case wlitOpera_History:
            return " Washing: Opera History";
        case wlitOpera_Cache:
            return " Washing: Opera Cache";
        case wlitOpera_Cookies:
            return " Washing: Opera Cookies";
        case wlitOpera_Preferences:
            return " Washing: Opera Preferences Data";
        case wlitOpera_Bookmarks:
            return " Washing: Opera Bookmarks Data";
        default:
            return nullptr;  // not an Opera object
    }
}

void WashOperaProfile(WasherFrame& frame, const std::string& profile, TWashListItemType type) {
    switch (type) {
        case wlitOpera_Visited_Typed_Urls:
            // Two parts of one object: the second follows without a stop in between.
            Clear(frame, profile, "opera.dir");
            Clear(frame, profile, "vlink4.dat");
            break;
        case wlitOpera_History:
            Clear(frame, profile, "global.dat");
            break;
        case wlitOpera_Cache:
            // The only Opera object that deletes files: every file in the profile's cache4 folder.
            Delete(frame, profile + "cache4\\", "*.*");
            break;
        case wlitOpera_Cookies:
            Clear(frame, profile, "cookies4.dat");
            break;
        case wlitOpera_Preferences:
            Clear(frame, profile, "adprefs.ini");
            break;
        case wlitOpera_Bookmarks:
            Clear(frame, profile, "opera6.adr");
            break;
        default:
            break;
    }
}

}  // namespace

bool WashOpera(const WasherCall& call) {
    const TWashListItemType type = call.Item.ItemType;
    // A type that is not Opera returns false before any frame is made, so no heading is logged.
    if (!OperaHeading(type)) return false;
    WasherFrame frame(call, OperaHeading(type));
    // With no profile found, the frame opens and closes with nothing washed, and the result is
    // still true.
    for (const std::string& profile : OperaProfiles())
        WashOperaProfile(frame, profile, type);
    return true;
}

bool WashAdvancedBrowser(const WasherCall& call) {
    WasherFrame frame(call, " Washing: Advanced Browser Data");
    ClearEach(frame, AppData() + kAdvancedBrowserFolder, {"pages.dat", "recents.dat", "keywords.dat"});
    return true;
}

bool WashAvantBrowser(const WasherCall& call) {
    WasherFrame frame(call, " Washing: Avant Browser Data");
    ClearEach(frame, AppData() + kAvantFolder, {"reopen.dat", "recents.dat", "keywords.dat"});
    return true;
}

bool WashEnigmaBrowser(const WasherCall& call) {
    WasherFrame frame(call, " Washing: Enigma Browser Data");
    // The program folder is the default value of the program's key.
    const std::string program = ProgramFolderFromRegistry(HKEY_LOCAL_MACHINE, kEnigmaKey, "");
    // ProgramFolderFromRegistry gives an empty string for a missing value or one that is not a
    // full path. Both files are tried only when that folder also exists, and the later steps run
    // whether or not it does.
    if (!program.empty() && Erasix::FolderExists(program)) ClearEach(frame, program, {"history.dat", "searchhis.ini"});
    if (frame.GoOn()) DeleteValues(frame, std::string(kEnigmaKey) + "Recent File List\\");
    const std::string data = AppData() + kEnigmaFolder;
    if (frame.GoOn()) Clear(frame, data, "recentclose.ini");
    // Every "*.sgp" file in the Enigma data folder is deleted, after "recentclose.ini" there has
    // been cleared.
    if (frame.GoOn()) Delete(frame, data, "*.sgp");
    return true;
}

bool WashMaxthon(const WasherCall& call) {
    WasherFrame frame(call, " Washing: Maxthon Data");
    // Reads the same HKCU "Folder" value whose presence the registration tests. The "Config\"
    // subfolder itself is not checked before the clear.
    const std::string program = ProgramFolderFromRegistry(HKEY_CURRENT_USER, kMaxthonKey, kMaxthonFolderValue);
    if (!program.empty() && Erasix::FolderExists(program)) Clear(frame, program + "Config\\", "dynamic.ini");
    return true;
}

bool WashNetCaptor(const WasherCall& call) {
    WasherFrame frame(call, " Washing: NetCaptor Data");
    // The registry step comes first, so it runs without a GoOn test.
    DeleteValues(frame, "Software\\Stilesoft\\NetCaptor\\CurrentVersion\\Last Open Sites\\");
    if (frame.GoOn()) Clear(frame, AppData() + kNetCaptorFolder, "last.dat");
    return true;
}

bool WashSlimBrowser(const WasherCall& call) {
    WasherFrame frame(call, " Washing: SlimBrowser Data");
    DeleteValues(frame, "Software\\FlashPeak\\SlimBrowser\\Recent File List\\");
    const std::string data = AppData() + kSlimFolder;
    // ClearEach makes its own GoOn tests, so this call needs no guard of its own.
    ClearEach(frame, data, {"recentclose.ini", "searchhis.ini"});
    if (frame.GoOn()) Delete(frame, data, "*.sgp");
    return true;
}

void RegisterOtherBrowserWashers(WasherTable& table) {
    // One presence test serves all six Opera types. It checks only for the Opera folder, not for a
    // profile holding "cache4\".
    const auto opera = [] { return AppDataFolderExists(kOperaFolder); };
    table.Register(wlitOpera_Visited_Typed_Urls, WashOpera, opera);
    table.Register(wlitOpera_History, WashOpera, opera);
    table.Register(wlitOpera_Cache, WashOpera, opera);
    table.Register(wlitOpera_Cookies, WashOpera, opera);
    table.Register(wlitOpera_Preferences, WashOpera, opera);
    table.Register(wlitOpera_Bookmarks, WashOpera, opera);
    table.Register(wlitAdvanced_Browser_History, WashAdvancedBrowser,
                   [] { return AppDataFolderExists(kAdvancedBrowserFolder); });
    table.Register(wlitAvant_Browser_History, WashAvantBrowser, [] { return AppDataFolderExists(kAvantFolder); });
    // Enigma's history may sit in a program folder named under HKLM, but the object counts as
    // present only when its application-data folder exists.
    table.Register(wlitEnigma_Browser_History, WashEnigmaBrowser, [] { return AppDataFolderExists(kEnigmaFolder); });
    table.Register(wlitMaxthon_History, WashMaxthon,
                   [] { return RegistryValueExists(HKEY_CURRENT_USER, kMaxthonKey, kMaxthonFolderValue); });
    table.Register(wlitNetCaptor_History, WashNetCaptor, [] { return AppDataFolderExists(kNetCaptorFolder); });
    table.Register(wlitSlim_Browser_History, WashSlimBrowser, [] { return AppDataFolderExists(kSlimFolder); });
}

}  // namespace Purlex
