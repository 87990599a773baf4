/*
 * Reads and writes the plug-in data file. It holds a 4-byte little-endian record count, then for
 * each record a 4-byte number, 2-byte key and value lengths, and the key and value bytes, each
 * byte passed through a fixed one-to-one substitution. TiDbRecFile::Open or Read fills the record
 * list. EncodePluginFile builds the same layout in a string for the caller to write.
 */
#include "PluginFile.h"

#include <array>
#include <fstream>
#include <limits>

#include "ProgramIdentity.h"

namespace Purlex {
namespace {

// Multiplying by an odd number modulo 256 is one-to-one, so this is a bijection.
constexpr unsigned char Scramble(unsigned b) {
    return static_cast<unsigned char>((b * 167u + 89u) & 0xFFu);
}

constexpr std::array<unsigned char, 256> MakeEncodeTable() {
    std::array<unsigned char, 256> table{};
    for (unsigned b = 0; b < 256; ++b)
        table[b] = Scramble(b);
    return table;
}

constexpr std::array<unsigned char, 256> MakeDecodeTable() {
    std::array<unsigned char, 256> table{};
    // Storing each b at its encoded position inverts the encoding. Because the mapping is
    // one-to-one, every entry is written exactly once.
    for (unsigned b = 0; b < 256; ++b)
        table[Scramble(b)] = static_cast<unsigned char>(b);
    return table;
}

constexpr auto kEncode = MakeEncodeTable();
constexpr auto kDecode = MakeDecodeTable();
static_assert(kDecode[kEncode[0]] == 0 && kDecode[kEncode[255]] == 255 && kEncode[65] != 65);

std::uint32_t LittleEndian(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    // Bytes are taken from the last down to the first, so {0x34, 0x12} gives 0x1234.
    for (int i = bytes; i-- > 0;)
        v = (v << 8) | p[i];
    return v;
}

void PutLittleEndian(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i, v >>= 8)
        out.push_back(static_cast<char>(v & 0xFFu));
}

bool ReadExactly(std::istream& in, unsigned char* buffer, std::size_t size) {
    in.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(size));
    // A short read leaves gcount below size and gives false.
    return static_cast<std::size_t>(in.gcount()) == size;
}

// A stored text of `size` bytes, mapped back; false when the file ends first.
bool ReadText(std::istream& in, std::size_t size, std::string& text) {
    text.assign(size, '\0');
    if (size == 0) return true;
    if (!ReadExactly(in, reinterpret_cast<unsigned char*>(text.data()), size)) return false;
    for (char& c : text)
        c = static_cast<char>(DecodePluginByte(static_cast<unsigned char>(c)));
    return true;
}

void PutText(std::string& out, const std::string& text) {
    for (char c : text)
        out.push_back(static_cast<char>(EncodePluginByte(static_cast<unsigned char>(c))));
}

}  // namespace

std::string PluginDataFile(const std::string& programFolder) {
    // The version number is part of the name, so each version reads its own file.
    return programFolder + kProgramLabel + "_" + std::to_string(kProgramVersionNumber) + ".dat";
}

unsigned char EncodePluginByte(unsigned char plain) {
    return kEncode[plain];
}
unsigned char DecodePluginByte(unsigned char stored) {
    return kDecode[stored];
}

bool TiDbRecFile::Open(const std::string& path) {
    // Cleared first, so a file that cannot be opened leaves no records.
    records_.clear();
    std::ifstream in(path, std::ios::binary);
    return in.is_open() && Read(in);
}

bool TiDbRecFile::Read(std::istream& in) {
    records_.clear();
    unsigned char count[4];
    if (!ReadExactly(in, count, sizeof count)) return false;
    // A count with its top bit set turns negative, so no records are read, yet Read still returns
    // true.
    const auto n = static_cast<std::int32_t>(LittleEndian(count, 4));
    // Records are kept only once read whole, so a wild count costs nothing.
    for (std::int32_t i = 0; i < n; ++i) {
        unsigned char header[8];
        // A record cut short ends reading, and the records before it are kept. Read fails only
        // when the count itself is missing.
        if (!ReadExactly(in, header, sizeof header)) break;
        TPluginRecord record;
        record.Number = static_cast<std::int32_t>(LittleEndian(header, 4));
        if (!ReadText(in, LittleEndian(header + 4, 2), record.KeyText)) break;
        if (!ReadText(in, LittleEndian(header + 6, 2), record.ValueText)) break;
        records_.push_back(std::move(record));
    }
    return true;
}

bool EncodePluginFile(const std::vector<TPluginRecord>& records, std::string& out) {
    constexpr std::size_t kMaxText = std::numeric_limits<std::uint16_t>::max();
    // The count and each text length must fit their signed 4-byte and 2-byte fields. Every check
    // runs before `out` is assigned, so `out` is left untouched on failure.
    if (records.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return false;
    std::string bytes;
    PutLittleEndian(bytes, static_cast<std::uint32_t>(records.size()), 4);
    for (const TPluginRecord& record : records) {
        if (record.KeyText.size() > kMaxText || record.ValueText.size() > kMaxText) return false;
        // A negative number is stored as its two's-complement bits and comes back through the
        // int32 cast in Read.
        PutLittleEndian(bytes, static_cast<std::uint32_t>(record.Number), 4);
        PutLittleEndian(bytes, static_cast<std::uint32_t>(record.KeyText.size()), 2);
        PutLittleEndian(bytes, static_cast<std::uint32_t>(record.ValueText.size()), 2);
        PutText(bytes, record.KeyText);
        PutText(bytes, record.ValueText);
    }
    out = std::move(bytes);
    return true;
}

}  // namespace Purlex
