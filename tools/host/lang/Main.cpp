// lngbuild OUTPUT SOURCE...: compiles the readable language sources into the
// language file. Any fault in a source fails the build with its file and line.
#include "LanguageStore.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

int Fail(const std::string& why) {
    std::fprintf(stderr, "lngbuild: error: %s\n", why.c_str());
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
    if (argc < 3) return Fail("usage: lngbuild OUTPUT SOURCE...");
    std::vector<Purlex::TLanguageSource> sources;
    for (int i = 2; i < argc; ++i) {
        std::string bytes, error;
        if (!ReadAll(argv[i], bytes)) return Fail(std::string("cannot read ") + argv[i]);
        Purlex::TLanguageSource source;
        if (!Purlex::ParseLanguageSource(bytes, argv[i], source, error)) return Fail(error);
        sources.push_back(std::move(source));
    }
    Purlex::TQBWriter writer;
    std::string error, image;
    if (!Purlex::BuildLanguageStore(std::move(sources), writer, error)) return Fail(error);
    if (!writer.BuildOneFile(image)) return Fail(writer.LastError());
    if (!WriteAll(argv[1], image)) return Fail(std::string("cannot write ") + argv[1]);
    return 0;
}
