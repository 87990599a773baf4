// plugbuild OUTPUT SOURCE...: compiles the readable plug-in definitions into
// the plug-in file, records in the order of the sources. Any fault in a
// source fails the build with its file and line.
#include <cstdio>
#include <fstream>
#include <iterator>

#include "PluginFile.h"
#include "PluginSource.h"

namespace {

int Fail(const std::string& why) {
    std::fprintf(stderr, "plugbuild: error: %s\n", why.c_str());
    return 1;
}

bool ReadAll(const std::string& path, std::string& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

// Written beside the output and renamed over it, so a failed write never
// leaves a half file that the next build would take as up to date.
bool WriteAll(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) return false;
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        file.close();
        if (file.fail()) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::remove(path.c_str());
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Fail("usage: plugbuild OUTPUT SOURCE...");
    std::vector<Purlex::TPluginRecord> records;
    for (int i = 2; i < argc; ++i) {
        std::string bytes, error;
        if (!ReadAll(argv[i], bytes)) return Fail(std::string("cannot read ") + argv[i]);
        if (!Purlex::ParsePluginSource(bytes, argv[i], records, error)) return Fail(error);
    }
    std::string image;
    if (!Purlex::EncodePluginFile(records, image)) return Fail("a record is too large for the plug-in file");
    if (!WriteAll(argv[1], image)) return Fail(std::string("cannot write ") + argv[1]);
    return 0;
}
