// The binary table store: layout constants, column types and field sizes.
// Shared by the reader and the writer; portable (no Win32).
#pragma once

#include "PointerChain.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Purlex {

constexpr std::size_t kQBHeaderSize = 272;
constexpr std::size_t kQBTableEntrySize = 77;
constexpr std::size_t kQBColumnEntrySize = 137;
constexpr std::size_t kQBNameFieldSize = 64;  // length byte + up to 63 characters
constexpr std::size_t kQBMaxNameLength = kQBNameFieldSize - 1;
constexpr std::size_t kQBPasswordBlockSize = 256;
constexpr std::uint16_t kQBVersion = 100;
inline constexpr char kQBSignature[] = "Quillbox";
constexpr std::size_t kQBMaxText = 255;  // longest string value and field text
constexpr std::int32_t kQBMaxLinks = 50;
// A language file holds a handful of tables of a few columns each. A catalogue
// beyond these is damage, refused before it is read, so that every open of a
// crafted file stays cheap (texts are looked up by opening the file anew).
constexpr std::int32_t kQBMaxTables = 256;
constexpr std::int32_t kQBMaxColumns = 4096;  // in all tables together

// Header offsets.
constexpr std::size_t kQBHeaderTables = 0;
constexpr std::size_t kQBHeaderScrambled = 4;
constexpr std::size_t kQBHeaderSignature = 5;
constexpr std::size_t kQBHeaderPassword = 14;
constexpr std::size_t kQBHeaderVersion = 270;

// Table entry offsets.
constexpr std::size_t kQBTableColumns = 0;
constexpr std::size_t kQBTableName = 4;
constexpr std::size_t kQBTableRecords = 68;
constexpr std::size_t kQBTableCountSource = 72;
constexpr std::size_t kQBTableDataStart = 73;

// Column entry offsets.
constexpr std::size_t kQBColumnName = 5;
constexpr std::size_t kQBColumnFlag = 69;
constexpr std::size_t kQBColumnType = 70;
constexpr std::size_t kQBColumnFormat = 71;

enum TQBFieldType : std::uint8_t {
    qbtBoolean = 0,
    qbtByte = 1,      // unsigned 8-bit
    qbtInt64 = 2,     // shown as a number
    qbtInteger = 3,   // signed 32-bit
    qbtDateTime = 4,  // double, days with 1 January of year 1 as day 1
    qbtExtended = 5,  // 80-bit float
    qbtLongInt = 6,   // signed 32-bit
    qbtCounter = 7,   // signed 32-bit
    qbtDouble = 8,
    qbtReal48 = 9,
    qbtLinkList = 10,  // record numbers of another table
    qbtShortInt = 11,  // signed 8-bit
    qbtSingle = 12,
    qbtString = 13,
    qbtWord = 14,  // unsigned 16-bit
};
constexpr std::uint8_t kQBLastType = qbtWord;

// Days between 1 January of year 1 (day 1) and 30 December 1899 (day 0 of
// the usual Windows date numbering).
constexpr double kQBDateOffset = 693594.0;

struct TQBColumn {
    std::string Name;       // empty: the column yields no text
    std::uint8_t Flag = 0;  // ignored when reading
    std::uint8_t Type = qbtInteger;
    std::uint8_t Style = 0;                                      // Boolean text style, number style or date style
    std::uint8_t Decimals = 0;                                   // numbers
    std::uint16_t Width = 0;                                     // strings
    std::int32_t LinkTable = 0, LinkColumn = 0, LinkLength = 0;  // link lists
};

// Bytes a field of this column takes; below 1 for an invalid column.
std::int64_t ColumnSize(const TQBColumn& column);
bool IsNumberType(std::uint8_t type);  // types shown as numbers with a style

struct TQBTable {
    std::string Name;
    std::int32_t RecordCount = 0;
    std::uint8_t CountSource = 1;  // 0: two-file single table, count from data size
    std::int32_t DataStart = 0;
    TPointerChain<TQBColumn> Columns;
    std::int64_t RecordSize = 0;
};

// A field's value. Which member holds it follows the type: Integer for
// Boolean (0/1) and every integer type, Number for the floats and dates
// (days as stored), Text for strings, Links for link lists.
struct TQBValue {
    bool Failed = false;
    int Type = -1;
    std::int64_t Integer = 0;
    long double Number = 0;
    std::string Text;
    std::vector<std::int32_t> Links;

    static TQBValue Int(std::int64_t v) {
        TQBValue f;
        f.Integer = v;
        return f;
    }
    static TQBValue Num(long double v) {
        TQBValue f;
        f.Number = v;
        return f;
    }
    static TQBValue Str(std::string v) {
        TQBValue f;
        f.Text = std::move(v);
        return f;
    }
    static TQBValue LinkList(std::vector<std::int32_t> v) {
        TQBValue f;
        f.Links = std::move(v);
        return f;
    }
};

// Byte substitution for scrambled string fields, and its inverse.
std::uint8_t ScrambleByte(std::uint8_t plain);
std::uint8_t UnscrambleByte(std::uint8_t stored);

}  // namespace Purlex
