// plugbuild OUTPUT SOURCE...: compiles the readable plug-in definitions into
// the plug-in file, records in the order of the sources. Any fault in a
// source fails the build with its file and line.
#include "PluginFile.h"
#include "PluginSource.h"
#include "ToolFiles.h"

namespace {

int Fail(const std::string& why) {
    return Purlex::ToolFail("plugbuild", why);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Fail("usage: plugbuild OUTPUT SOURCE...");
    std::vector<Purlex::TPluginRecord> records;
    for (int i = 2; i < argc; ++i) {
        std::string bytes, error;
        if (!Purlex::ReadAll(argv[i], bytes)) return Fail(std::string("cannot read ") + argv[i]);
        if (!Purlex::ParsePluginSource(bytes, argv[i], records, error)) return Fail(error);
    }
    std::string image;
    if (!Purlex::EncodePluginFile(records, image)) return Fail("a record is too large for the plug-in file");
    if (!Purlex::WriteAll(argv[1], image)) return Fail(std::string("cannot write ") + argv[1]);
    return 0;
}
