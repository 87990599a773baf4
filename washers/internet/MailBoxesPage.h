// The "Outlook Express Mail" tab of the Objects page without its window: the
// sorted check list MailBoxesList (a tick means "wash this mail box") and its
// handlers, which edit the choice list MailBoxesToWash. Each line reads
// name "=" path: the store file's name without its extension, in lower case,
// and the store file's full path.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ObjectsTab.h"
#include "WashHost.h"
#include "WashState.h"

namespace Purlex {

struct TMailBoxListLine {
    std::string Text;
    bool Checked = false;
};

// The texts of the tab's questions (main window's table).
inline constexpr int kMailBoxesWarningText = 652;
inline constexpr char kMailBoxesWarningDefault[] =
    "Warning: e-mails in the selected e-mail boxes will be erased permanently.";
inline constexpr int kMailBoxChoiceText = 653;
inline constexpr char kMailBoxChoiceDefault[] = "Click Yes to select this e-mail box and No to cancel this choice.";
inline constexpr int kAllMailBoxesChoiceText = 654;
inline constexpr char kAllMailBoxesChoiceDefault[] =
    "Click Yes to select all e-mail boxes and No to cancel the selection.";

struct TMailBoxesPageContext {
    std::vector<std::string>& MailBoxesToWash;  // the main window's choice list
    std::vector<TMailBoxListLine>& MailBoxesList;
    const WashState& State;  // the handlers do nothing while Washing
    WashHost& Host;          // asks the Yes/No questions
    TObjectsTextLookup Text = DefaultObjectsText;
    // The main window's status display; skipped when empty.
    std::function<void()> UpdateStatus = {};
};

// The line of a store file found in `folder` (with a trailing backslash).
std::string MailBoxLine(const std::string& folder, const std::string& fileName);
// What the list shows of a line: the part before the first "=".
std::string MailBoxCaption(const std::string& line);
// The store file of a line: the part after the first "="; empty without one.
std::string MailBoxPath(const std::string& line);

// Refills the tab: the chosen lines, ticked, then the mail boxes of every
// store folder that are not listed yet (any letter case), unticked. The
// program's own store files are never offered.
void MailBoxesPageClick(const TMailBoxesPageContext& page);

// A click on the tick of `line` (the focused line). The list box flips the
// tick itself, also during a wash. A line not chosen yet is chosen only when
// the user confirms the warning, else its tick goes again; a chosen line is
// taken off the choice without a question.
void MailBoxesListClickCheck(const TMailBoxesPageContext& page, int line);

// "Select All" (after one warning) and "Deselect All" (without a question).
void SelectAllMailBoxesListItemsBtnClick(const TMailBoxesPageContext& page);
void DeselectAllMailBoxesListItemsBtnClick(const TMailBoxesPageContext& page);

}  // namespace Purlex
