#include "MailBoxesPage.h"

#include <windows.h>

#include <algorithm>

#include "FolderEntries.h"
#include "KeepList.h"
#include "OutlookExpress.h"
#include "TextCase.h"
#include "TextLines.h"

namespace Purlex {

namespace {

// The whole line is compared, so a line that differs only in letter case counts as already listed.
int LineIndex(const std::vector<TMailBoxListLine>& lines, const std::string& text) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (Shredder::SameText(lines[i].Text, text)) return static_cast<int>(i);
    return -1;
}

// The list box is sorted the way the system sorts list boxes: without regard
// to letter case, equal lines in the order they came.
void AddSorted(std::vector<TMailBoxListLine>& lines, const std::string& text, bool checked) {
    // upper_bound puts a new line after any lines equal to it, which keeps lines that compare
    // equal in the order they were added.
    const auto at = std::upper_bound(
        lines.begin(), lines.end(), text,
        [](const std::string& t, const TMailBoxListLine& line) { return lstrcmpiA(t.c_str(), line.Text.c_str()) < 0; });
    lines.insert(at, {text, checked});
}

// The mail boxes of one store folder with the extension `ext` (".dbx", ".mbx").
void AddStoreFiles(std::vector<TMailBoxListLine>& lines, const std::string& folder, const char* ext) {
    Erasix::ForEachEntry(folder, std::string("*") + ext, [&](const WIN32_FIND_DATAA& entry) {
        const std::string name = entry.cFileName;
        // The mask also matches short names, so "x.dbxold" could come too.
        if (Erasix::IsFolderEntry(entry) || !EndsWithNoCase(name, ext) || IsProgramStoreFile(name)) return true;
        const std::string line = MailBoxLine(folder, name);
        // A file whose line is already a chosen line is not added a second time.
        if (LineIndex(lines, line) < 0) AddSorted(lines, line, false);
        return true;
    });
}

std::string Question(const TMailBoxesPageContext& page, int number, const char* defaultText) {
    // A blank line separates the warning from the question.
    return page.Text(kMailBoxesWarningText, kMailBoxesWarningDefault) + "\r\n\r\n" + page.Text(number, defaultText);
}

TKeepListTab<TMailBoxListLine> Tab(const TMailBoxesPageContext& page) {
    // The field order follows TKeepListTab: List, Lines, State.
    return {page.MailBoxesToWash, page.MailBoxesList, page.State};
}

}  // namespace

std::string MailBoxLine(const std::string& folder, const std::string& fileName) {
    // "Inbox.dbx" in "D:\Store\" gives "inbox=D:\Store\Inbox.dbx"; a name without a dot keeps its
    // whole name, lower-cased.
    const std::size_t dot = fileName.rfind('.');
    return AnsiLower(fileName.substr(0, dot)) + "=" + folder + fileName;
}

std::string MailBoxCaption(const std::string& line) {
    // Without "=" the whole line is returned, because find gives npos.
    return line.substr(0, line.find('='));
}

std::string MailBoxPath(const std::string& line) {
    const std::size_t equals = line.find('=');
    return equals == std::string::npos ? std::string() : line.substr(equals + 1);
}

void MailBoxesPageClick(const TMailBoxesPageContext& page) {
    auto& lines = page.MailBoxesList;
    lines.clear();
    // The walk goes backwards, so chosen lines that compare equal end up in the reverse of their
    // order in MailBoxesToWash.
    for (auto chosen = page.MailBoxesToWash.rbegin(); chosen != page.MailBoxesToWash.rend(); ++chosen)
        AddSorted(lines, *chosen, true);
    for (const auto& folder : OutlookExpressStoreFolders()) {
        AddStoreFiles(lines, folder, ".dbx");
        AddStoreFiles(lines, folder, ".mbx");
    }
    // The status is refreshed once, after the list is complete.
    if (page.UpdateStatus) page.UpdateStatus();
}

void MailBoxesListClickCheck(const TMailBoxesPageContext& page, int line) {
    ClickKeepListLine(Tab(page), line, [&page] {
        // The question is asked only when the line is being added; taking a chosen line off the
        // list asks nothing.
        return page.Host.ConfirmYesNo(Question(page, kMailBoxChoiceText, kMailBoxChoiceDefault));
    });
}

void SelectAllMailBoxesListItemsBtnClick(const TMailBoxesPageContext& page) {
    CheckAllKeepListLines(Tab(page), true, [&page] {
        return page.Host.ConfirmYesNo(Question(page, kAllMailBoxesChoiceText, kAllMailBoxesChoiceDefault));
    });
}

void DeselectAllMailBoxesListItemsBtnClick(const TMailBoxesPageContext& page) {
    // No confirmation is passed, so deselecting asks nothing.
    CheckAllKeepListLines(Tab(page), false);
}

}  // namespace Purlex
