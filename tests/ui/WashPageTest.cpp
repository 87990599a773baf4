// The wash status view in a real window: which icon list a display's colour
// depth picks, and which picture each kind of entry gets.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include "MainWindowIds.h"
#include "UiTestSupport.h"
#include "WashPage.h"

namespace {

using namespace Purlex;

// Takes the small image list of the list view `list` and returns the bits per pixel of the bitmap
// behind its first image, or 0 when the view has no such list or the image's info can't be read.
int ListBitsPerPixel(HWND list) {
    auto images = reinterpret_cast<HIMAGELIST>(SendMessageA(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
    IMAGEINFO info{};
    if (!images || !ImageList_GetImageInfo(images, 0, &info)) return 0;
    BITMAP bitmap{};
    GetObjectA(info.hbmImage, sizeof bitmap, &bitmap);
    return bitmap.bmBitsPixel;
}

// Adds nothing to UiTest::WindowTest.
class WashPageTest : public UiTest::WindowTest {};

TEST_F(WashPageTest, AnEightBitDisplayTakesTheSixteenColourIcons) {
    UiTest::TestForm form(640, 445);
    TWashPage page;
    ASSERT_TRUE(page.Create(form.Handle(), {146, 96, 626, 431}, TLargeButtonSkin{}));
    TWashItems items(1);
    items[0].Selected = true;
    const TStatusTexts texts{"a", "b", "c", "d", "e"};
    const struct {
        int BitsPerPixel;
        // Depths of 8 and below must pick the 16-colour list, whose bitmap is 8 bits; 16 and up
        // pick the other list, at 32 bits. The last 8 comes after 32, so switching back from the
        // 32-bit list is checked too.
        bool IconList16;
    } cases[] = {{4, true}, {8, true}, {16, false}, {32, false}, {8, true}};
    for (const auto& c : cases) {
        // The depth is passed in, so the display the test runs on does not decide the result.
        page.RefreshWashList(items, texts, c.BitsPerPixel);
        EXPECT_EQ(page.UsesIconList16(), c.IconList16) << c.BitsPerPixel;
        EXPECT_EQ(ListBitsPerPixel(page.Page().Item(MainIds::kWashList)), c.IconList16 ? 8 : 32) << c.BitsPerPixel;
    }
}

// Built-in entries get the picture of their type; plug-in entries always get 1 and user entries 2,
// even with the same type as the first built-in case.
TEST(ObjectIcons, EachKindOfEntryHasItsPicture) {
    const auto entry = [](TWashListItemKind kind, TWashListItemType type) {
        TWashListItem item;
        item.Kind = kind;
        item.ItemType = type;
        return item;
    };
    EXPECT_EQ(ObjectIconIndex(entry(wlkBuiltIn, wlitIE_Cache)), 3);
    EXPECT_EQ(ObjectIconIndex(entry(wlkBuiltIn, wlitOE_Mail_Boxes)), 4);
    EXPECT_EQ(ObjectIconIndex(entry(wlkBuiltIn, wlitSlim_Browser_History)), 13);
    EXPECT_EQ(ObjectIconIndex(entry(wlkBuiltIn, wlitWin_Run_History)), 14);
    EXPECT_EQ(ObjectIconIndex(entry(wlkBuiltIn, wlitMS_Paint_History)), 15);
    EXPECT_EQ(ObjectIconIndex(entry(wlkBuiltIn, wlitMS_Word)), 16);
    EXPECT_EQ(ObjectIconIndex(entry(wlkPlugin, wlitIE_Cache)), 1);
    EXPECT_EQ(ObjectIconIndex(entry(wlkUser, wlitIE_Cache)), 2);
}

}  // namespace
