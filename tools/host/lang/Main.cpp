// lngbuild OUTPUT SOURCE...: compiles the readable language sources into the
// language file. Any fault in a source fails the build with its file and line.
#include "LanguageStore.h"
#include "ToolFiles.h"

namespace {

int Fail(const std::string& why) {
    return Purlex::ToolFail("lngbuild", why);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Fail("usage: lngbuild OUTPUT SOURCE...");
    std::vector<Purlex::TLanguageSource> sources;
    for (int i = 2; i < argc; ++i) {
        std::string bytes, error;
        if (!Purlex::ReadAll(argv[i], bytes)) return Fail(std::string("cannot read ") + argv[i]);
        Purlex::TLanguageSource source;
        if (!Purlex::ParseLanguageSource(bytes, argv[i], source, error)) return Fail(error);
        sources.push_back(std::move(source));
    }
    Purlex::TQBWriter writer;
    std::string error, image;
    if (!Purlex::BuildLanguageStore(std::move(sources), writer, error)) return Fail(error);
    if (!writer.BuildOneFile(image)) return Fail(writer.LastError());
    if (!Purlex::WriteAll(argv[1], image)) return Fail(std::string("cannot write ") + argv[1]);
    return 0;
}
