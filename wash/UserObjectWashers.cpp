#include "UserObjectWashers.h"

#include <windows.h>

#include <string>

#include "Erasix.h"
#include "ObjectFolders.h"
#include "PluginObjects.h"
#include "ProgramGuard.h"
#include "WalkSteps.h"
#include "WashReport.h"

namespace Purlex {

namespace {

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

// One folder of a plug-in's folder step.
void WashStepFolder(WasherFrame& frame, const std::string& stepFolder, const TSchema& step) {
    // Resolved as a user object's folder is, so that no spelling ("P:\a\..\",
    // a macro followed by "..\..\") hides a drive root; a plug-in never washes
    // a whole drive.
    const std::string folder = ResolvedFolderPath(stepFolder);
    if (folder.empty() || IsDriveRootPath(folder)) {
        frame.LogNote("Skipped " + stepFolder + ": not a folder below a drive root");
        return;
    }
    // A folder that is a link is not washed through.
    if (!Erasix::IsReparsePoint(folder))
        frame.Folder(
            folder,
            {.Mask = step.ItemMask, .Recurse = step.IncludeSubitems, .DeleteFiles = step.SchemaAction != saClear});
}

// `ownFolder`: the folder the object's presence line names, where its folder
// patterns may reach.
void WashSchemaStep(WasherFrame& frame, const TSchema& step, const std::string& ownFolder) {
    const bool clear = step.SchemaAction == saClear;
    switch (step.SchemaKind) {
        case skRegistry:
            frame.RegistryKey(step.RootKey, step.KeyPath,
                              {.Mask = step.ItemMask, .Recurse = step.IncludeSubitems, .DeleteValues = !clear});
            break;
        case skFiles: {
            const auto folders = PluginStepFolders(step.FilePath, ownFolder);
            if (!folders) {
                frame.LogNote("Skipped " + step.FilePath + ": a folder pattern outside the object's own folder");
                break;
            }
            for (const std::string& folder : *folders) {
                if (!frame.GoOn()) break;
                WashStepFolder(frame, folder, step);
            }
            break;
        }
        case skNone:
            break;
    }
}

// The folder part of a presence line that names a folder; empty otherwise.
std::string OwnFolderOf(const std::vector<std::string>& schemaLines) {
    if (schemaLines.empty()) return {};
    const TSchema presence = ParseSchemaLine(schemaLines.front());
    if (presence.SchemaKind != skFiles) return {};
    return presence.FilePath.substr(0, presence.FilePath.rfind('\\') + 1);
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
    const std::string folder = ResolvedFolderPath(user.Folder);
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
    const std::string logName = " Washing: Plugin Data " + call.Item.DisplayName;
    WasherFrame frame(call, logName);
    if (call.Item.Kind != wlkPlugin || !call.Item.PluginItem) return true;
    const TWashListPluginItem& plugin = *call.Item.PluginItem;
    if (RefusedWhileRunning(frame, plugin.Program, logName, call.Item.DisplayName)) return false;
    WashState& state = frame.Context().State;
    const auto& lines = plugin.SchemaLines;
    const std::string ownFolder = OwnFolderOf(lines);
    for (std::size_t n = 1; n < lines.size(); ++n) {
        if (state.StopRequested) continue;
        const TSchema step = ParseSchemaLine(lines[n]);
        frame.Tally().Prompt = false;
        WashSchemaStep(frame, step, ownFolder);
        state.WashContinue = !state.StopRequested;
    }
    return true;
}

void RegisterUserObjectWashers(WasherTable& table) {
    table.RegisterUser(WashUserObject);
    table.RegisterPlugin(WashPluginObject);
}

}  // namespace Purlex
