// Times the overwrite methods on one large file and prints MB/s per pass,
// beside the references (dd and shred per pass) measured by wipe.sh in the
// same run on the same file system.
//
//   wipe.exe FILE [MiB] [DD_MBPS SHRED_MBPS]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Erasix.h"
#include "WinHandle.h"

namespace {

constexpr double kMB = 1e6;  // dd and shred count in decimal megabytes

double Now() {
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Fresh data on disk before every run, so each method overwrites a file that
// is really there, not pages still waiting in the cache.
bool MakeFile(const std::string& path, unsigned long long mib) {
    Erasix::UniqueHandle file(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    std::vector<char> chunk(1 << 20, 'x');
    for (unsigned long long i = 0; i < mib; ++i) {
        DWORD done = 0;
        if (!WriteFile(file.get(), chunk.data(), DWORD(chunk.size()), &done, nullptr) || done != chunk.size())
            return false;
    }
    return FlushFileBuffers(file.get()) != FALSE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: wipe.exe FILE [MiB] [DD_MBPS SHRED_MBPS]\n");
        return 2;
    }
    const std::string path = argv[1];
    const unsigned long long mib = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 512;
    const double dd = argc > 3 ? std::atof(argv[3]) : 0;
    const double shred = argc > 4 ? std::atof(argv[4]) : 0;
    const double bytes = static_cast<double>(mib) * 1024 * 1024;

    std::printf("engine on %s, %llu MiB\n", path.c_str(), mib);
    bool ok = true;
    for (int method : {2, 3, 4})
        for (int intensity : {1, 3}) {
            if (!MakeFile(path, mib)) {
                std::fprintf(stderr, "cannot create %s\n", path.c_str());
                return 1;
            }
            // Overwrite and cut, as WipeFile does, but keep the file.
            const Erasix::TWipeSettings settings{.Method = method, .Intensity = intensity, .Deletes = false};
            const double start = Now();
            ok = Erasix::WipeFile(path, settings) && ok;
            const double seconds = Now() - start;
            const int passes = Erasix::PassCount(method);
            const double perPass = bytes * passes / kMB / seconds;
            std::printf("method %d intensity %d: %2d passes in %7.2f s, %8.1f MB/s per pass", method, intensity, passes,
                        seconds, perPass);
            if (dd > 0) std::printf(", %5.2fx dd", perPass / dd);
            if (shred > 0) std::printf(", %5.2fx shred", perPass / shred);
            std::printf("\n");
            std::fflush(stdout);
        }
    Erasix::WipeFile(path, Erasix::TWipeSettings{.Method = 1, .Intensity = 1, .Deletes = true});
    return ok ? 0 : 1;
}
