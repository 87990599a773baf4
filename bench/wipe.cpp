// Times the overwrite methods on one large file and prints MB/s per pass,
// beside the references (dd over the file in place, dd writing a new file,
// shred) that wipe.sh measured in the same run on the same file system.
//
//   wipe.exe make FILE MiB                                  a file of fresh data on disk
//   wipe.exe run FILE METHOD INTENSITY [REF=MBPS ...]       one setting over that file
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

unsigned long long SizeOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Which passes reach the disk by a flush of their own.
std::string FlushText(int method, int intensity) {
    const int passes = Erasix::PassCount(method);
    std::string flushed;
    int count = 0;
    for (int pass = 1; pass <= passes; ++pass)
        if (Erasix::FlushAfterPass(method, intensity, pass)) {
            flushed += (count++ ? "," : "") + std::to_string(pass);
        }
    if (count == passes) return "every pass flushed";
    return (count ? "flushed after passes " + flushed + " and before the cut"
                  : std::string("flushed only before the cut")) +
           ": the passes between stay in the system's cache, so its \"x dd\" figure is no disk figure";
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "make" && argc > 3) return MakeFile(argv[2], std::strtoull(argv[3], nullptr, 10)) ? 0 : 1;
    if (mode != "run" || argc < 5) {
        std::fprintf(stderr, "usage: wipe.exe make FILE MiB | run FILE METHOD INTENSITY [REF=MBPS ...]\n");
        return 2;
    }
    const std::string path = argv[2];
    const int method = std::atoi(argv[3]);
    const int intensity = std::atoi(argv[4]);
    const double bytes = static_cast<double>(SizeOf(path));

    // Overwrite and cut, as WipeFile does, but keep the file.
    const Erasix::TWipeSettings settings{.Method = method, .Intensity = intensity, .Deletes = false};
    const double start = Now();
    const bool ok = Erasix::WipeFile(path, settings);
    const double seconds = Now() - start;
    const int passes = Erasix::PassCount(method);
    const double perPass = bytes * passes / kMB / seconds;
    std::printf("method %d intensity %d: %2d passes in %7.2f s, %8.1f MB/s per pass", method, intensity, passes,
                seconds, perPass);
    for (int i = 5; i < argc; ++i) {
        const std::string reference = argv[i];
        const std::size_t equals = reference.find('=');
        const double rate = equals == std::string::npos ? 0 : std::atof(&reference[equals + 1]);
        if (rate > 0) std::printf(", %5.2fx %s", perPass / rate, reference.substr(0, equals).c_str());
    }
    std::printf("\n    %s\n", FlushText(method, intensity).c_str());
    return ok ? 0 : 1;
}
