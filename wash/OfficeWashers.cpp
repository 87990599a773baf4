/*
 * Washes the Microsoft Office objects through one washer registered for the whole range of Office
 * item types. WashOffice opens a WasherFrame under the type's log heading. For Photo Editor it
 * walks each subkey of that program's own key; for every other type it runs WashVersion once per
 * key that OfficeVersions returns. WashVersion builds the version key path and hands it to the
 * registry list helpers or to DeleteValuesOf, all counting on the frame's one tally. Every loop
 * asks GoOn before its next step, so a stop ends the work between keys.
 */
#include "OfficeWashers.h"

#include <initializer_list>

#include "ObjectPresence.h"
#include "RegistryLists.h"
#include "ShellFolders.h"

namespace Purlex {

namespace {

const std::string kOffice = "Software\\Microsoft\\Office\\";
const std::string kPhotoEditor = "Software\\Microsoft\\Photo Editor";
const std::string kFrontPageLists = "Software\\Microsoft\\FrontPage\\Explorer\\FrontPage Explorer\\";

// Any type outside the listed cases, wlitMS_Word included, gets the Word heading.
const char* LogName(TWashListItemType type) {
    switch (type) {
        case wlitMS_Office:
            return " Washing: MS Office";
        case wlitMS_Access:
            return " Washing: MS Access";
        case wlitMS_Excel:
            return " Washing: MS Excel";
        case wlitMS_FrontPage:
            return " Washing: MS FrontPage";
        case wlitMS_InfoPath:
            return " Washing: MS InfoPath";
        case wlitMS_Photo_Editor:
            return " Washing: MS Photo Editor";
        case wlitMS_PowerPoint:
            return " Washing: MS PowerPoint";
        case wlitMS_Publisher:
            return " Washing: MS Publisher";
        case wlitMS_Visio:
            return " Washing: MS Visio";
        default:
            return " Washing: MS Word";
    }
}

// Every value of one HKCU key deleted; its subkeys and the key stay. Each
// further key only while the wash goes on.
void DeleteValuesOf(WasherFrame& frame, std::initializer_list<std::string> keys, const char* mask = "*") {
    for (const auto& key : keys)
        if (frame.GoOn()) frame.RegistryKey(HKEY_CURRENT_USER, key, {.Mask = mask});
}

// The work of a type for one version key V. Office and FrontPage do not use V.
void WashVersion(WasherFrame& frame, TWashListItemType type, const std::string& version) {
    const WashContext& ctx = frame.Context();
    // The version key with its trailing backslash: version "X" gives Software\Microsoft\Office\X\,
    // so Excel's list becomes Software\Microsoft\Office\X\Excel\Recent File List.
    const std::string v = kOffice + version + "\\";
    switch (type) {
        case wlitMS_Office:
            // This case ignores the version, so it runs once more for each version key the loop
            // visits.
            DeleteValuesOf(frame, {"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RecentDocs\\"});
            // The Office Recent folder below the application data folder, walked at the default
            // folder settings.
            if (frame.GoOn()) frame.Folder(GetShellFolder(ftAppData) + "Microsoft\\Office\\Recent\\", {});
            break;
        case wlitMS_Access:
            // The numbered MRU and MRUFlags value pairs under Access's Settings key.
            WashNumberedPairs(ctx, HKEY_CURRENT_USER, v + "Access\\Settings", "MRU", "MRUFlags", ldSize, frame.Tally());
            break;
        case wlitMS_Excel:
            // The Excel list's values are named File with numbers counting from 1.
            WashNumberedList(ctx, HKEY_CURRENT_USER, v + "Excel\\Recent File List", "File", 1, frame.Tally());
            break;
        case wlitMS_FrontPage:
            DeleteValuesOf(frame, {kFrontPageLists + "Recent File List\\", kFrontPageLists + "Recent Page List\\",
                                   kFrontPageLists + "Recent Web List\\"});
            break;
        case wlitMS_InfoPath:
            DeleteValuesOf(frame, {v + "InfoPath\\Recent File List\\", v + "InfoPath\\Recent Templates\\"});
            break;
        case wlitMS_PowerPoint:
            DeleteValuesOf(frame, {v + "PowerPoint\\Recent File List\\"});
            break;
        case wlitMS_Publisher:
            DeleteValuesOf(frame, {v + "Publisher\\Recent File List\\"});
            break;
        case wlitMS_Visio:
            // Only values whose names match LastFile* go; the other values of the Application key
            // stay.
            DeleteValuesOf(frame, {v + "Visio\\Application\\"}, "LastFile*");
            break;
        case wlitMS_Word:
            // Word keeps its list in the one value Settings under Word\Data rather than in
            // numbered values.
            WashListValue(ctx, HKEY_CURRENT_USER, v + "Word\\Data", "Settings", frame.Tally());
            break;
        default:
            break;
    }
}

bool WashOffice(const WasherCall& call) {
    const TWashListItemType type = call.Item.ItemType;
    WasherFrame frame(call, LogName(type));
    // Each subkey name N gives Software\Microsoft\Photo Editor\N\Microsoft Photo Editor, whose
    // LastFile and LastType pairs are washed.
    if (type == wlitMS_Photo_Editor) {
        for (const auto& name : ListSubkeys(HKEY_CURRENT_USER, kPhotoEditor)) {
            if (!frame.GoOn()) break;
            WashNumberedPairs(frame.Context(), HKEY_CURRENT_USER,
                              kPhotoEditor + "\\" + name + "\\Microsoft Photo Editor", "LastFile", "LastType", ldText,
                              frame.Tally());
        }
        // True even when a stop ended the loop early.
        return true;
    }
    // Every subkey counts as a version, whatever its name.
    for (const auto& version : OfficeVersions()) {
        if (!frame.GoOn()) break;
        WashVersion(frame, type, version);
    }
    // True whether or not any version key was found or washed.
    return true;
}

}  // namespace

void RegisterOfficeWashers(WasherTable& table) {
    // Every type from wlitMS_Office through wlitMS_Word, both included, goes to WashOffice.
    table.RegisterRange(wlitMS_Office, wlitMS_Word, WashOffice);
}

}  // namespace Purlex
