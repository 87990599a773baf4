// The user object editor and the folder dialog as a person uses them: opened
// from the Objects page of the real program, typed into, saved or cancelled;
// what they save is read back from the settings file after a quit.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "Catalogue.h"
#include "InstalledPurlex.h"
#include "MachineLock.h"
#include "MainWindowIds.h"
#include "RunningPurlex.h"
#include "WindowTest.h"
#include "Scratch.h"
#include "Settings.h"
#include "UserObjectEditor.h"
#include "WindowDriver.h"

namespace {

using namespace Purlex::MainIds;
namespace Editor = Purlex::EditorIds;
using TestSupport::InstalledPurlex;
using UiTest::Eventually;
using UiTest::RunningPurlex;

class UserObjects : public UiTest::PurlexWindowTest {
protected:
    static void Open(RunningPurlex& purlex) { OpenPage(purlex, kObjects, kWashingList); }

    static HWND Editor(RunningPurlex& purlex) { return purlex.WaitForWindowOfClass("TUserObjectEditor"); }

    static void Press(HWND window, int id) { TestSupport::Click(RunningPurlex::ControlOf(window, id)); }

    // Answers the question on top with its first (Yes, Ok) or second button.
    static void Answer(RunningPurlex& purlex, bool first) {
        HWND box = purlex.WaitForWindowOfClass("TMessageDlgBox");
        ASSERT_NE(box, nullptr);
        TestSupport::Click(GetDlgItem(box, first ? IDOK : IDCANCEL));
        ASSERT_TRUE(Eventually([box] { return !IsWindowVisible(box); }));
    }

    // Types `text` into a cell of the editor's grid and ends the cell with Enter.
    static void TypeCell(RunningPurlex& purlex, HWND editor, int row, int column, const std::string& text) {
        HWND grid = RunningPurlex::ControlOf(editor, Editor::kGrid);
        purlex.ClickCell(grid, row, column);
        HWND cell = RunningPurlex::ControlOf(editor, Editor::kCell);
        ASSERT_TRUE(Eventually([cell] { return IsWindowVisible(cell) != FALSE; }));
        SendMessageA(cell, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        TestSupport::PressKey(VK_RETURN);
        ASSERT_TRUE(Eventually([cell] { return !IsWindowVisible(cell); }));
    }

    void Quit(RunningPurlex& purlex) {
        purlex.Click(kQuit);
        Answer(purlex, true);
        ASSERT_TRUE(purlex.Ended(15000));
    }

    std::string Saved(int object, const std::string& key) const {
        char text[1024] = "";
        GetPrivateProfileStringA(Purlex::UserObjectSection(object).c_str(), key.c_str(), "<none>", text, sizeof text,
                                 Purlex::SettingsFilePath(program_.folder()).c_str());
        return text;
    }
};

// A new object saved unchanged is listed unticked as "Purlex Item" in the
// program folder; edit and delete are enabled on its line; delete asks first.
TEST_F(UserObjects, ANewObjectSavedUnchangedAndDeleteAsksFirst) {
    {
        RunningPurlex purlex(program_);
        Open(purlex);
        const int lines = purlex.RowCount(kWashingList);
        ASSERT_TRUE(purlex.Visible(kAddObject));
        for (int round = 0; round < 2; ++round) {
            purlex.Click(kAddObject);
            HWND editor = Editor(purlex);
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(RunningPurlex::EditText(RunningPurlex::ControlOf(editor, Editor::kName)), "Purlex Item");
            Press(editor, Editor::kSave);
            ASSERT_TRUE(Eventually([editor] { return !IsWindowVisible(editor); }));
        }
        ASSERT_TRUE(Eventually([&] { return purlex.RowCount(kWashingList) == lines + 2; }));
        EXPECT_EQ(purlex.CellText(kWashingList, lines, 0), "Purlex Item");
        EXPECT_FALSE(purlex.Ticked(kWashingList, lines));
        EXPECT_EQ(purlex.RowCount(kWashList), 0);

        purlex.ClickLine(kWashingList, lines + 1);
        ASSERT_TRUE(Eventually([&] { return purlex.Enabled(kEditObject) && purlex.Enabled(kDeleteObject); }));
        purlex.Click(kDeleteObject);
        Answer(purlex, false);
        EXPECT_EQ(purlex.RowCount(kWashingList), lines + 2);
        purlex.Click(kDeleteObject);
        Answer(purlex, true);
        EXPECT_TRUE(Eventually([&] { return purlex.RowCount(kWashingList) == lines + 1; }));
        Quit(purlex);
    }
    std::string folder = program_.folder();
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    EXPECT_EQ(Saved(1, "DisplayName"), "Purlex Item");
    EXPECT_EQ(Saved(1, "Folder"), folder);
    EXPECT_EQ(Saved(1, "Selected"), "0");
    EXPECT_EQ(Saved(1, "FileList"), "");
    EXPECT_EQ(Saved(1, "PromptOnDelete"), "1");
    EXPECT_EQ(Saved(2, "DisplayName"), "<none>");
}

// Three rows come with ten empty ones after them; a half-filled row is
// dropped; "^" in a cell is refused with a message; Cancel in the folder
// dialog leaves the folder as it was.
TEST_F(UserObjects, TheGridShowsTheRowsDropsHalfRowsAndRefusesSeparators) {
    TestSupport::ScratchDir scratch("three rows");
    const std::string folder = Purlex::UserObjectFolder(scratch.path());  // as kept: without its backslash
    program_.AddUserObject("Three", folder, "A^*.a|B^*.b|C^*.c|", false, true, false);
    {
        RunningPurlex purlex(program_);
        Open(purlex);
        const int line = purlex.RowCount(kWashingList) - 1;
        purlex.ClickLine(kWashingList, line);
        ASSERT_TRUE(Eventually([&] { return purlex.Enabled(kEditObject); }));
        purlex.Click(kEditObject);
        HWND editor = Editor(purlex);
        ASSERT_NE(editor, nullptr);
        HWND grid = RunningPurlex::ControlOf(editor, Editor::kGrid);
        ASSERT_EQ(SendMessageA(grid, LVM_GETITEMCOUNT, 0, 0), 13);
        EXPECT_EQ(purlex.CellText(grid, 0, 0), "A");
        EXPECT_EQ(purlex.CellText(grid, 2, 1), "*.c");
        EXPECT_EQ(purlex.CellText(grid, 3, 0), "");
        EXPECT_EQ(purlex.CellText(grid, 12, 1), "");

        HWND folderField = RunningPurlex::ControlOf(editor, Editor::kFolder);
        EXPECT_EQ(RunningPurlex::EditText(folderField), folder);
        Press(editor, Editor::kChange);
        HWND dialog = purlex.WaitForWindowOfClass("TFolderDialog");
        ASSERT_NE(dialog, nullptr);
        Press(dialog, 5003);  // Cancel
        ASSERT_TRUE(Eventually([dialog] { return !IsWindowVisible(dialog); }));
        EXPECT_EQ(RunningPurlex::EditText(folderField), folder);

        TypeCell(purlex, editor, 3, 0, "Only a description");
        TypeCell(purlex, editor, 4, 1, "a^b");
        Press(editor, Editor::kSave);
        Answer(purlex, true);
        EXPECT_TRUE(IsWindowVisible(editor));
        TypeCell(purlex, editor, 4, 1, "");
        TypeCell(purlex, editor, 1, 0, "Bees");
        Press(editor, Editor::kSave);
        ASSERT_TRUE(Eventually([editor] { return !IsWindowVisible(editor); }));
        Quit(purlex);
    }
    EXPECT_EQ(Saved(1, "FileList"), "A^*.a|Bees^*.b|C^*.c|");
    EXPECT_EQ(Saved(1, "Folder"), folder);
}

// An object that would empty a drive is saved only after a plain question.
TEST_F(UserObjects, ADriveWideObjectIsSavedOnlyWhenConfirmed) {
    program_.AddUserObject("Everything", "C:\\", "All^*.*|", false, true, false);
    RunningPurlex purlex(program_);
    Open(purlex);
    purlex.ClickLine(kWashingList, purlex.RowCount(kWashingList) - 1);
    ASSERT_TRUE(Eventually([&] { return purlex.Enabled(kEditObject); }));
    purlex.Click(kEditObject);
    HWND editor = Editor(purlex);
    ASSERT_NE(editor, nullptr);
    Press(editor, Editor::kSave);
    Answer(purlex, false);
    EXPECT_TRUE(IsWindowVisible(editor));
    Press(editor, Editor::kSave);
    Answer(purlex, true);
    EXPECT_TRUE(Eventually([editor] { return !IsWindowVisible(editor); }));
}

}  // namespace
