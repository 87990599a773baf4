#include "ActiveXList.h"

#include "ActiveXUnits.h"
#include "Erasix.h"
#include "FolderEntries.h"
#include "KeepList.h"
#include "ObjectPresence.h"
#include "TextCase.h"
#include "TextLines.h"

namespace Purlex {

namespace {

// Gives the first keep line called `name` the path `path`; false when none is.
bool FollowKeptPath(std::vector<std::string>& keep, const std::string& name, const std::string& path) {
    for (auto& line : keep) {
        if (!Shredder::SameText(ActiveXLineName(line), name)) continue;
        line = ActiveXLineName(line) + "=" + path;
        return true;
    }
    return false;
}

// The list's line for one unit; false when the unit is not listed at all.
bool UnitListLine(const TDistributionUnit& unit, std::vector<std::string>& keep, TActiveXListLine& line) {
    if (!unit.InfoOpens) {
        line = {unit.Name, false, true};
        return true;
    }
    if (!unit.Osd.empty() && Erasix::FileExists(unit.Osd)) {
        line = {unit.Name + "=" + unit.Osd, true, false};
        FollowKeptPath(keep, unit.Name, unit.Osd);
        return true;
    }
    if (!unit.Inf.empty() && Erasix::FileExists(unit.Inf)) {
        std::string name = unit.Name;
        if (NamesAClass(unit.Name)) {
            const std::string display = ClassDisplayName(unit.Name);
            if (!display.empty()) name = display;
        }
        line = {name + "=" + unit.Inf, FollowKeptPath(keep, name, unit.Inf), true};
        return true;
    }
    return false;
}

std::string LowerListText(const std::vector<TActiveXListLine>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line.Text + "\r\n";
    return AnsiLower(std::move(text));
}

// Anything in a cache folder that no line names yet: possible spyware.
void AddCacheEntries(std::vector<std::string>& keep, std::vector<TActiveXListLine>& lines) {
    for (const auto& folder : ActiveXCacheFolders()) {
        // The washer never walks through a link; its contents are not listed either.
        if (Erasix::IsReparsePoint(folder)) continue;
        Erasix::ForEachEntry(folder, "*.*", [&](const WIN32_FIND_DATAA& entry) {
            const std::string name = entry.cFileName;
            const std::string path = folder + name;
            if (AsciiLower(name) == "desktop.ini") return true;
            if (LowerListText(lines).find(AnsiLower(path)) != std::string::npos) return true;
            lines.push_back({name + "=" + path, FollowKeptPath(keep, name, path), true});
            return true;
        });
    }
}

TKeepListTab<TActiveXListLine> Tab(const TActiveXPageContext& page) {
    return {page.AcceptedActiveX, page.ActiveXList, page.State};
}

}  // namespace

std::string ActiveXLineName(const std::string& line) {
    return line.substr(0, line.find('='));
}

void ActiveXPageClick(const TActiveXPageContext& page) {
    auto& lines = page.ActiveXList;
    lines.clear();
    const auto units = DistributionUnits();
    // Last unit first, as the keep list follows the first name it meets.
    std::vector<TActiveXListLine> unitLines;
    for (auto unit = units.rbegin(); unit != units.rend(); ++unit) {
        TActiveXListLine line;
        if (UnitListLine(*unit, page.AcceptedActiveX, line)) unitLines.push_back(std::move(line));
    }
    lines.assign(unitLines.rbegin(), unitLines.rend());
    AddCacheEntries(page.AcceptedActiveX, lines);
    if (page.UpdateStatus) page.UpdateStatus();
}

void ActiveXListClickCheck(const TActiveXPageContext& page, int line) {
    ClickKeepListLine(Tab(page), line);
}

void SelectAllActiveXListItemsBtnClick(const TActiveXPageContext& page) {
    CheckAllKeepListLines(Tab(page), true);
}

void DeselectAllActiveXListItemsBtnClick(const TActiveXPageContext& page) {
    CheckAllKeepListLines(Tab(page), false);
}

}  // namespace Purlex
