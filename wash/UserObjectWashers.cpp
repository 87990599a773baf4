#include "UserObjectWashers.h"

#include <windows.h>

#include <string>

#include "Erasix.h"
#include "PluginObjects.h"
#include "WalkSteps.h"
#include "WashReport.h"

namespace Purlex {

namespace {

// The folder of a user object as its walks take it: a full path with "." and
// ".." resolved, so that no other spelling hides a drive root, and a trailing
// backslash. Empty when the stored text names no folder.
std::string UserObjectFolderPath(const std::string& stored) {
    std::string folder = stored;
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    folder += '\\';
    // "C:" alone would be the current folder of drive C, never the object's.
    if (!IsFullPath(folder)) return {};
    char full[MAX_PATH];
    const DWORD length = GetFullPathNameA(folder.c_str(), sizeof full, full, nullptr);
    if (length == 0 || length >= sizeof full) return {};
    folder.assign(full, length);
    if (folder.back() != '\\') folder += '\\';
    return folder;
}

// "C:\" and its like: three characters or fewer without the trailing backslash.
bool IsDriveRootPath(const std::string& folder) {
    return folder.size() <= 4;
}

// A folder the walks may enter: there, and not a junction or symbolic link
// (whose files live elsewhere, outside the object).
bool WalkableFolder(const std::string& folder) {
    return Erasix::FolderExists(folder) && !Erasix::IsReparsePoint(folder);
}

// The next item of a file list "description^mask|...": true while the rest
// holds both a "^" and a "|". The mask is the text between the first "^" and
// the next "|" (empty when no "|" follows it, which also ends the list).
bool TakeFileListMask(std::string& rest, std::string& mask) {
    if (rest.find('^') == std::string::npos || rest.find('|') == std::string::npos) return false;
    rest.erase(0, rest.find('^') + 1);
    const std::size_t bar = rest.find('|');
    if (bar == std::string::npos) {
        mask.clear();
        return true;
    }
    mask = rest.substr(0, bar);
    rest.erase(0, bar + 1);
    return true;
}

void WashSchemaStep(WasherFrame& frame, const TSchema& step) {
    const bool clear = step.SchemaAction == saClear;
    switch (step.SchemaKind) {
        case skRegistry:
            frame.RegistryKey(step.RootKey, step.KeyPath,
                              {.Mask = step.ItemMask, .Recurse = step.IncludeSubitems, .DeleteValues = !clear});
            break;
        case skFiles: {
            // Resolved as a user object's folder is, so that no spelling
            // ("P:\a\..\", a macro followed by "..\..\") hides a drive root;
            // a plug-in never washes a whole drive.
            const std::string folder = UserObjectFolderPath(step.FilePath);
            if (folder.empty() || IsDriveRootPath(folder)) {
                frame.LogNote("Skipped " + step.FilePath + ": not a folder below a drive root");
                break;
            }
            // A folder that is a link is not washed through.
            if (!Erasix::IsReparsePoint(folder))
                frame.Folder(folder, {.Mask = step.ItemMask, .Recurse = step.IncludeSubitems, .DeleteFiles = !clear});
            break;
        }
        case skNone:
            break;
    }
}

}  // namespace

bool WashUserObject(const WasherCall& call) {
    WasherFrame frame(call, " Washing: User Object " + call.Item.DisplayName);
    if (!call.Item.UserItem) return true;
    const TWashListUserItem& user = *call.Item.UserItem;
    WashState& state = frame.Context().State;

    if (user.Folder.empty()) {
        // Never the program folder or the current one in its stead.
        const std::string why = "Skipped: no folder is set for this object";
        frame.LogNote(why);
        ReportWashAction(frame.Context(), waNone, why);
        return true;
    }
    const std::string folder = UserObjectFolderPath(user.Folder);
    const bool recurse = user.IncludeSubfolders && !IsDriveRootPath(folder);
    // One flag for every mask: All answered once asks no more for this object.
    frame.Tally().Prompt = user.PromptOnDelete;
    std::string rest = user.FileList;
    std::string mask;
    while (frame.GoOn() && TakeFileListMask(rest, mask)) {
        if (state.StopRequested) break;
        if (!mask.empty() && WalkableFolder(folder)) frame.Folder(folder, {.Mask = mask, .Recurse = recurse});
        // Cancel ends this mask only; a stop ends the object.
        state.WashContinue = !state.StopRequested;
    }
    return true;
}

bool WashPluginObject(const WasherCall& call) {
    WasherFrame frame(call, " Washing: Plugin Data " + call.Item.DisplayName);
    if (call.Item.Kind != wlkPlugin || !call.Item.PluginItem) return true;
    WashState& state = frame.Context().State;
    const auto& lines = call.Item.PluginItem->SchemaLines;
    for (std::size_t n = 1; n < lines.size(); ++n) {
        if (state.StopRequested) continue;
        const TSchema step = ParseSchemaLine(lines[n]);
        frame.Tally().Prompt = false;
        WashSchemaStep(frame, step);
        state.WashContinue = !state.StopRequested;
    }
    return true;
}

void RegisterUserObjectWashers(WasherTable& table) {
    table.RegisterUser(WashUserObject);
    table.RegisterPlugin(WashPluginObject);
}

}  // namespace Purlex
