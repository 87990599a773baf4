// The main program and the Explorer extension beside it meet: the window
// registers BrisqAction.dll of its folder when it starts and unregisters it
// when it ends.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "InstalledPurlex.h"
#include "MachineLock.h"
#include "MainWindowIds.h"
#include "RegistryAccess.h"
#include "RunningPurlex.h"
#include "Scratch.h"
#include "WindowDriver.h"

namespace {

using UiTest::Eventually;

constexpr char kHandlerKey[] = "*\\shellex\\ContextMenuHandlers\\Erasix";
constexpr char kFolderHandlerKey[] = "Directory\\shellex\\ContextMenuHandlers\\Erasix";

std::string ServerOf(const std::string& handlerKey) {
    const std::string clsid = Purlex::ReadRegistryValue(HKEY_CLASSES_ROOT, handlerKey, "ftString", "");
    return Purlex::ReadRegistryValue(HKEY_CLASSES_ROOT, "CLSID\\" + clsid + "\\InprocServer32", "ftString", "");
}

TEST(ShellExtensionRegistration, ThePurlexWindowRegistersTheLibraryBesideItAndUnregistersItAtItsEnd) {
    const TestSupport::TestLock desktop(TestSupport::kDesktopLock);
    const TestSupport::InstalledPurlex program;
    const std::string library = program.folder() + "BrisqAction.dll";
    ASSERT_TRUE(CopyFileA((TestSupport::ExeFolder() + "..\\..\\bin\\BrisqAction.dll").c_str(), library.c_str(), FALSE));
    ASSERT_FALSE(Purlex::RegistryKeyExists(HKEY_CLASSES_ROOT, kHandlerKey)) << "left over by an earlier run";

    UiTest::RunningPurlex purlex(program);
    ASSERT_NE(purlex.ShownWindow(), nullptr);
    EXPECT_EQ(ServerOf(kHandlerKey), library);
    EXPECT_EQ(ServerOf(kFolderHandlerKey), library);

    purlex.Click(Purlex::MainIds::kQuit);
    HWND box = purlex.WaitForWindowOfClass("TMessageDlgBox");
    ASSERT_NE(box, nullptr);
    TestSupport::Click(GetDlgItem(box, IDOK));
    ASSERT_TRUE(purlex.Ended(30000));
    // The program does not wait for regsvr32 at its end.
    EXPECT_TRUE(Eventually([] { return !Purlex::RegistryKeyExists(HKEY_CLASSES_ROOT, kHandlerKey); }, 20000));
    EXPECT_FALSE(Purlex::RegistryKeyExists(HKEY_CLASSES_ROOT, kFolderHandlerKey));
}

}  // namespace
