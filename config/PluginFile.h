// The plug-in file purlex_2431.dat: a count and records of a number, a key text
// and a value text, all integers little-endian, both texts stored with every
// byte passed through a fixed substitution. Portable (no <windows.h>): the
// build tool that writes the file compiles this source too.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace Purlex {

struct TPluginRecord {
    std::int32_t Number = 0;  // kept, not used by the program
    std::string KeyText;
    std::string ValueText;
};

// The program folder (with its trailing backslash) followed by "purlex_2431.dat".
std::string PluginDataFile(const std::string& programFolder);

// The substitution of the stored texts and its inverse.
unsigned char EncodePluginByte(unsigned char plain);
unsigned char DecodePluginByte(unsigned char stored);

// Reads the records of a plug-in file. A file that cannot be opened or that is
// shorter than its count loads nothing; a damaged tail keeps every record that
// was read whole before it.
class TiDbRecFile {
public:
    TiDbRecFile() = default;
    explicit TiDbRecFile(const std::string& path) { Open(path); }

    // False when the file cannot be opened or has no whole count.
    bool Open(const std::string& path);
    bool Read(std::istream& in);

    const std::vector<TPluginRecord>& Records() const { return records_; }

private:
    std::vector<TPluginRecord> records_;
};

// The bytes of a plug-in file holding `records` in order. False (and `out`
// untouched) when a text is longer than its 16-bit length field can tell.
bool EncodePluginFile(const std::vector<TPluginRecord>& records, std::string& out);

}  // namespace Purlex
