/*
 * Shared helpers for the build tools: an error printer returning exit code 1, and whole-file reads
 * and writes on strings.
 */
#include "ToolFiles.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace Purlex {

int ToolFail(const char* tool, const std::string& why) {
    std::fprintf(stderr, "%s: error: %s\n", tool, why.c_str());
    return 1;
}

bool ReadAll(const std::string& path, std::string& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // Reading to the end sets eof and fail, so only bad marks a read error.
    return !file.bad();
}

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
    // The target is removed first, because rename may refuse to replace an existing file; a failed
    // remove, as when no output exists yet, is ignored.
    std::remove(path.c_str());
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace Purlex
