// Proves that programs run by the tests and scripts cannot reach the real file
// system: no drive letter leads to the real root or the real home folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> DriveRoots() {
    std::vector<std::string> roots;
    const DWORD drives = GetLogicalDrives();
    for (int i = 0; i < 26; ++i)
        if (drives & (1u << i)) roots.push_back(std::string(1, char('A' + i)) + ":\\");
    return roots;
}

bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Wine's own export; absent on Windows, where there is nothing to escape to.
using UnixNameFn = char*(CDECL*)(LPCWSTR);

std::string UnixName(const std::string& dosPath) {
    auto fn = reinterpret_cast<UnixNameFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!fn) return {};
    std::wstring wide(dosPath.begin(), dosPath.end());
    char* unix = fn(wide.c_str());
    if (!unix) return {};
    std::string result = unix;
    HeapFree(GetProcessHeap(), 0, unix);
    return result;
}

std::string Trimmed(std::string p) {
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return p;
}

}  // namespace

TEST(Sandbox, NoDriveLeadsToTheRealRootOrHome) {
    const char* realHome = std::getenv("PURLEX_REAL_HOME");
    for (const auto& root : DriveRoots()) {
        SCOPED_TRACE(root);
        for (const char* probe : {"etc\\passwd", "bin\\sh", "proc\\self", "usr\\bin"})
            EXPECT_FALSE(Exists(root + probe)) << probe;
        const std::string unix = Trimmed(UnixName(root));
        if (unix.empty()) continue;
        EXPECT_NE(unix, "/");
        if (realHome && *realHome) {
            EXPECT_NE(unix, Trimmed(realHome));
            // Nor may a drive sit above the real home.
            EXPECT_NE(std::string(realHome).rfind(unix + "/", 0), 0u) << unix;
        }
    }
}

TEST(Sandbox, UserFoldersAreRealFoldersInsideThePrefix) {
    char profile[MAX_PATH] = {};
    ASSERT_TRUE(GetEnvironmentVariableA("USERPROFILE", profile, MAX_PATH));
    for (const char* folder : {"Desktop", "Documents", "Downloads", "Music", "Pictures", "Videos"}) {
        const std::string path = std::string(profile) + "\\" + folder;
        const DWORD attrs = GetFileAttributesA(path.c_str());
        ASSERT_NE(attrs, INVALID_FILE_ATTRIBUTES) << path;
        EXPECT_FALSE(attrs & FILE_ATTRIBUTE_REPARSE_POINT) << path;
        const std::string unix = UnixName(path);
        const char* prefix = std::getenv("WINEPREFIX");
        if (!unix.empty() && prefix) {
            EXPECT_EQ(unix.rfind(prefix, 0), 0u) << unix;
        }
    }
}
