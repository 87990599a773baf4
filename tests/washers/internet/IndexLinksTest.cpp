// The index.dat search never follows a folder link. The links are planted
// from the Linux side by tests/support/planted.sh, as Wine makes none itself.
#include <cstdlib>

#include "FolderEntries.h"
#include "IECacheWashers.h"
#include "Scratch.h"

#include <gtest/gtest.h>

namespace {

TEST(IndexLinks, FolderLinksAreNotSearched) {
    if (!std::getenv("PURLEX_LINK_FARM")) GTEST_SKIP() << "run by planted.sh";
    const std::string farm = TestSupport::ExeFolder() + "link-farm\\";
    WIN32_FIND_DATAA entry;
    Erasix::FindHandle find(FindFirstFileA((farm + "scanned\\linked").c_str(), &entry));
    ASSERT_TRUE(find && Erasix::IsLinkEntry(entry));

    std::vector<std::string> list;
    std::int32_t count = 0;
    std::uint32_t bytes = 0;
    EXPECT_TRUE(Purlex::FindFilesNamed(farm + "scanned\\", "index.dat", true, list, count, bytes));
    EXPECT_EQ(list, std::vector<std::string>{farm + "scanned\\own\\index.dat"});
    EXPECT_EQ(bytes, 3u);
}

}  // namespace
