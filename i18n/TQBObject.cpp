/*
 * Reads a table store without writing to it. A catalogue file holds a header (signature, version,
 * scramble flag, password block, table count), then each table's entry followed by its column
 * entries. A data file holds each table's fixed-size records from its DataStart. OpenStore must
 * succeed first: it parses the catalogue into tables_, verifies the password, and keeps the data
 * handle and size. ReadFieldAt locates a field at DataStart plus column offset plus record size
 * times (record - 1) and decodes it by type; TextOf renders it through the FieldText functions and
 * follows link lists. The name-based reads build on these two.
 */
#include "TQBObject.h"

#include "ByteCodec.h"
#include "FieldText.h"

#include <cstring>
#include <limits>

namespace Purlex {
namespace {

// A link list may show a linked column that is itself a link list, one level
// deeper at most: a list linking to itself would otherwise never end.
constexpr int kMaxLinkDepth = 2;

bool Exists(const std::string& path) {
    // An empty path is excluded explicitly. Any other path counts as present when its attributes
    // can be read.
    return !path.empty() && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

Erasix::UniqueHandle OpenForReading(const std::string& path) {
    if (path.empty()) return Erasix::UniqueHandle();
    // The share flags let other programs keep writing to or deleting the file while it is open
    // here for reading.
    return Erasix::UniqueHandle(CreateFileA(path.c_str(), GENERIC_READ,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Exactly `size` bytes from the current position.
bool ReadExact(HANDLE file, unsigned char* buffer, std::size_t size) {
    while (size > 0) {
        DWORD got = 0;
        // Reads in chunks of at most 0x10000 bytes so each request fits a DWORD. A read of 0 bytes
        // means the file ended, and that gives false rather than a short buffer.
        const DWORD want = size > 0x10000 ? 0x10000 : static_cast<DWORD>(size);
        if (!ReadFile(file, buffer, want, &got, nullptr) || got == 0) return false;
        buffer += got;
        size -= got;
    }
    return true;
}

std::string GetName(const unsigned char* field) {
    // The first byte counts the characters that follow; a count above kQBMaxNameLength is clamped
    // to it.
    const std::size_t length = field[0] < kQBMaxNameLength ? field[0] : kQBMaxNameLength;
    return std::string(reinterpret_cast<const char*>(field + 1), length);
}

std::string Cut(const std::string& name) {
    // Callers' names are cut like stored names, so a long name still matches its stored, shortened
    // form.
    return name.substr(0, kQBMaxNameLength);
}

std::string Limit(std::string text) {
    if (text.size() > kQBMaxText) text.resize(kQBMaxText);
    return text;
}

}  // namespace

bool TQBObject::OpenStore(const std::string& dataFile, const std::string& catalogueFile, const std::string& thirdFile,
                          const std::string& password) {
    CloseStore();
    if (!Exists(dataFile)) return false;
    if (catalogueFile != dataFile && !Exists(catalogueFile)) return false;
    // An existing third file makes the open fail. An empty third name never exists, so single-file
    // callers pass.
    if (Exists(thirdFile)) return false;
    oneFile_ = catalogueFile == dataFile;

    TQBPasswordBlock block{};
    {
        // The catalogue handle closes at the end of this block, before the data file is opened.
        Erasix::UniqueHandle catalogue = OpenForReading(catalogueFile);
        if (!catalogue || !ReadCatalogue(catalogue.get(), block)) {
            CloseStore();
            return false;
        }
    }
    // The password is settled before the data file is touched, so a refused password opens
    // nothing.
    if (HasPassword(block) && !VerifyPassword(block, password)) {
        CloseStore();
        return false;
    }

    Erasix::UniqueHandle data = OpenForReading(dataFile);
    LARGE_INTEGER size{};
    if (!data || !GetFileSizeEx(data.get(), &size)) {
        CloseStore();
        return false;
    }
    dataSize_ = size.QuadPart;
    // In a two-file store with one table and a CountSource of 0, the record count comes from the
    // data size. For 1000 bytes and a record size of 24 this gives 41, and the 16 bytes left over
    // are ignored.
    if (!oneFile_ && tables_.Count() == 1) {
        TQBTable& table = *tables_.At(1);
        // A table without columns has nothing to count by.
        if (table.CountSource == 0 && table.RecordSize > 0) {
            const long long count = dataSize_ / table.RecordSize;
            table.RecordCount = count > std::numeric_limits<std::int32_t>::max()
                                    ? std::numeric_limits<std::int32_t>::max()
                                    : static_cast<std::int32_t>(count);
        }
    }
    // The handle is stored only after every step succeeds, so a failed open leaves data_ empty.
    data_ = std::move(data);
    return true;
}

bool TQBObject::ReadCatalogue(HANDLE file, TQBPasswordBlock& password) {
    unsigned char header[kQBHeaderSize];
    if (!ReadExact(file, header, sizeof header)) return false;
    const unsigned char* signature = header + kQBHeaderSignature;
    // The signature is stored length-prefixed: a count byte, then the characters.
    if (signature[0] != std::strlen(kQBSignature) ||
        std::memcmp(signature + 1, kQBSignature, std::strlen(kQBSignature)) != 0 ||
        GetLE(header + kQBHeaderVersion, 2) != kQBVersion)
        return false;
    scrambled_ = header[kQBHeaderScrambled] != 0;
    // The block is copied whether or not it marks a password; OpenStore decides.
    std::memcpy(password.data(), header + kQBHeaderPassword, password.size());

    // Negative counts are damage, not empty lists.
    const std::int32_t tableCount = GetI32(header + kQBHeaderTables);
    if (tableCount < 0 || tableCount > kQBMaxTables) return false;
    // A single column budget covers all tables, so many tables cannot together exceed
    // kQBMaxColumns.
    std::int32_t columnsLeft = kQBMaxColumns;
    for (std::int32_t t = 0; t < tableCount; ++t) {
        unsigned char entry[kQBTableEntrySize];
        if (!ReadExact(file, entry, sizeof entry)) return false;
        TQBTable table;
        table.Name = GetName(entry + kQBTableName);
        const std::int32_t records = GetI32(entry + kQBTableRecords);
        table.RecordCount = records < 0 ? 0 : records;
        table.CountSource = entry[kQBTableCountSource];
        table.DataStart = GetI32(entry + kQBTableDataStart);
        const std::int32_t columnCount = GetI32(entry + kQBTableColumns);
        if (columnCount < 0 || columnCount > columnsLeft) return false;
        columnsLeft -= columnCount;
        for (std::int32_t c = 0; c < columnCount; ++c) {
            unsigned char raw[kQBColumnEntrySize];
            if (!ReadExact(file, raw, sizeof raw)) return false;
            TQBColumn column;
            column.Name = GetName(raw + kQBColumnName);
            column.Flag = raw[kQBColumnFlag];
            column.Type = raw[kQBColumnType];
            const unsigned char* format = raw + kQBColumnFormat;
            // The format bytes mean a width for strings, link targets for link lists, and a style
            // and decimals for every other type.
            if (column.Type == qbtString) {
                column.Width = static_cast<std::uint16_t>(GetLE(format, 2));
            } else if (column.Type == qbtLinkList) {
                column.LinkTable = GetI32(format);
                column.LinkColumn = GetI32(format + 4);
                column.LinkLength = GetI32(format + 8);
            } else {
                column.Style = format[0];
                column.Decimals = format[1];
            }
            const std::int64_t size = ColumnSize(column);
            // A column of size 0 or less rejects the catalogue. So RecordSize is positive for
            // every table with columns, which the divisions in FieldPosition and ForEachFieldText
            // rely on.
            if (size < 1) return false;
            table.RecordSize += size;
            table.Columns.Add(std::move(column));
        }
        tables_.Add(std::move(table));
    }
    return true;
}

bool TQBObject::VerifyPassword(const TQBPasswordBlock& block, const std::string& password) const {
    // A password the caller gives is checked as given; a wrong one does not lead to a prompt.
    if (!password.empty()) return CheckPassword(block, password);
    std::string typed;
    // Without a given password, the prompt callback must exist and return true with the typed
    // text. A missing callback or a cancelled prompt fails the open.
    return PasswordPrompt && PasswordPrompt(typed) && CheckPassword(block, typed);
}

void TQBObject::CloseStore() {
    data_.reset();
    dataSize_ = 0;
    tables_.Clear();
    scrambled_ = false;
    oneFile_ = false;
}

int TQBObject::FindTable(const std::string& name) const {
    if (name.empty()) return 0;
    const std::string wanted = Cut(name);
    int number = 0;
    for (const TQBTable& table : tables_) {
        ++number;
        // Tables are numbered from 1 and the first with a matching name wins. 0 means no table.
        if (table.Name == wanted) return number;
    }
    return 0;
}

int TQBObject::FindColumn(int table, const std::string& name) const {
    const TQBTable* t = tables_.At(table);
    if (!t) return 0;
    const std::string wanted = Cut(name);
    int number = 0;
    for (const TQBColumn& column : t->Columns) {
        ++number;
        if (column.Name == wanted) return number;
    }
    return 0;
}

int TQBObject::TableRecordCount(const std::string& table) const {
    const TQBTable* t = tables_.At(FindTable(table));
    // -1 for a missing table keeps it apart from an existing table that holds 0 records.
    return t ? t->RecordCount : -1;
}

// Adds the sizes of the columns before `column`. With sizes 4, 8 and 1, column 3 starts at byte 12
// of a record.
long long TQBObject::ColumnOffset(const TQBTable& table, int column) {
    long long offset = 0;
    for (int c = 1; c < column; ++c)
        offset += ColumnSize(*table.Columns.At(c));
    return offset;
}

long long TQBObject::FieldPosition(const TQBTable& table, int column, long long record) const {
    if (record < 1) return -1;
    // Beyond the file whatever the start; checked before the product could overflow.
    if (record - 1 > (dataSize_ + 0x80000000LL) / table.RecordSize) return -1;
    const long long position = table.DataStart + ColumnOffset(table, column) + table.RecordSize * (record - 1);
    // A field starting exactly at the end passes here and then fails in the read.
    return position < 0 || position > dataSize_ ? -1 : position;
}

TQBValue TQBObject::ReadFieldAt(int table, int column, long long record) const {
    TQBValue value;
    value.Failed = true;
    const TQBTable* t = tables_.At(table);
    const TQBColumn* c = t ? t->Columns.At(column) : nullptr;
    if (!c || !data_) return value;
    value.Type = c->Type;

    // Past the table's last record lie other tables' bytes, not this table's.
    const long long position = record <= t->RecordCount ? FieldPosition(*t, column, record) : -1;
    // Every read takes the column's full stored size, for strings the whole width.
    const std::size_t size = static_cast<std::size_t>(ColumnSize(*c));
    std::string bytes(size, '\0');
    LARGE_INTEGER to{};
    to.QuadPart = position;
    // On any failure the value keeps Failed set, but Type is already filled in.
    if (position < 0 || !SetFilePointerEx(data_.get(), to, nullptr, FILE_BEGIN) ||
        !ReadExact(data_.get(), reinterpret_cast<unsigned char*>(bytes.data()), size))
        return value;
    value.Failed = false;

    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    switch (c->Type) {
        case qbtBoolean:
            value.Integer = p[0] != 0;
            break;
        case qbtByte:
            value.Integer = p[0];
            break;
        case qbtShortInt:
            // ShortInt is a signed byte, so 0xFF reads as -1, while Byte reads it as 255.
            value.Integer = static_cast<std::int8_t>(p[0]);
            break;
        case qbtWord:
            value.Integer = static_cast<std::uint16_t>(GetLE(p, 2));
            break;
        case qbtInteger:
        case qbtLongInt:
        case qbtCounter:
            value.Integer = GetI32(p);
            break;
        case qbtInt64:
            value.Integer = static_cast<std::int64_t>(GetLE(p, 8));
            break;
        case qbtDateTime:
        case qbtDouble:
            value.Number = GetDouble(p);
            break;
        case qbtSingle:
            value.Number = GetSingle(p);
            break;
        case qbtExtended:
            value.Number = GetExtended(p);
            break;
        case qbtReal48:
            value.Number = GetReal48(p);
            break;
        case qbtString:
            // Scrambled string bytes are restored first, then the text is cut at the first NUL.
            // With no NUL, all bytes are kept, up to kQBMaxText.
            if (scrambled_)
                for (char& ch : bytes)
                    ch = static_cast<char>(UnscrambleByte(static_cast<std::uint8_t>(ch)));
            value.Text = Limit(bytes.substr(0, bytes.find('\0')));
            break;
        case qbtLinkList:
            // The field splits into 4-byte record numbers; trailing bytes short of 4 are ignored.
            for (std::size_t i = 0; i + 4 <= size; i += 4)
                value.Links.push_back(GetI32(p + i));
            break;
    }
    return value;
}

TQBValue TQBObject::ReadField(const std::string& table, const std::string& column, int record) const {
    const int t = FindTable(table);
    return ReadFieldAt(t, FindColumn(t, column), record);
}

std::string TQBObject::TextOf(const TQBValue& value, int table, int column, int depth) const {
    // A failed read gives empty text. Otherwise the table and column exist, because ReadFieldAt
    // succeeded for them.
    const TQBColumn* c = value.Failed ? nullptr : tables_.At(table)->Columns.At(column);
    // A column with an empty name always shows as empty text.
    if (!c || c->Name.empty()) return std::string();
    switch (c->Type) {
        case qbtBoolean:
            return BooleanText(value.Integer != 0, c->Style);
        case qbtInt64:
            return Limit(NumberText(value.Integer, c->Decimals, c->Style));
        case qbtExtended:
        case qbtDouble:
        case qbtReal48:
        case qbtSingle:
            return Limit(NumberText(value.Number, c->Decimals, c->Style));
        case qbtDateTime:
            return Limit(DateTimeText(static_cast<double>(value.Number), c->Style));
        case qbtString:
            return value.Text;
        case qbtLinkList: {
            const TQBTable* linked = tables_.At(c->LinkTable);
            // The top list is read at depth 0 and its linked fields at depth 1. A list found there
            // is still expanded, but a list met at depth 2 shows empty. This ends lists that link
            // to themselves.
            if (!linked || !linked->Columns.At(c->LinkColumn) || depth >= kMaxLinkDepth) return std::string();
            std::string text;
            for (const std::int32_t link : value.Links) {
                // A link of 0 is no entry and adds nothing. Links {3, 0, 5} showing "a" and "b"
                // build "a,b,", and the trailing comma is then dropped.
                if (link == 0) continue;
                text += TextOf(ReadFieldAt(c->LinkTable, c->LinkColumn, link), c->LinkTable, c->LinkColumn, depth + 1) +
                        ',';
                if (text.size() > kQBMaxText + 1) break;  // the rest would be cut off anyway
            }
            if (!text.empty() && text.back() == ',') text.pop_back();
            return Limit(text);
        }
        default:
            // Byte, ShortInt, Word, Integer, LongInt and Counter show as plain decimal, e.g. -1 as
            // "-1", without style or decimals.
            return std::to_string(value.Integer);
    }
}

std::string TQBObject::ReadFieldText(const std::string& table, const std::string& column, int record) const {
    const int t = FindTable(table);
    const int c = FindColumn(t, column);
    return TextOf(ReadFieldAt(t, c, record), t, c, 0);
}

int TQBObject::FindRecord(const std::string& table, const std::string& column, const std::string& text) const {
    int found = 0;
    ForEachFieldText(table, column, [&](int record, const std::string& field) {
        // Once a record matches, the visitor returns false and the scan stops, so the first match
        // is returned; 0 means none.
        if (field == text) found = record;
        return found == 0;
    });
    return found;
}

void TQBObject::ForEachFieldText(const std::string& table, const std::string& column,
                                 const std::function<bool(int record, const std::string& text)>& visit) const {
    const int t = FindTable(table);
    const int c = FindColumn(t, column);
    // FindColumn gives 0 for table number 0 as well, so this also covers a missing table.
    if (c == 0) return;
    const TQBTable& entry = *tables_.At(t);
    // Records before the file's start are skipped without reading, and the
    // first one that cannot be read ends the scan: the rest lie further on.
    long long record = 1;
    const long long base = entry.DataStart + ColumnOffset(entry, c);
    // Skips the records whose field would start before byte 0. With base -25 and RecordSize 10, 3
    // records are skipped and record 4's field starts at byte 5.
    if (base < 0) record += (-base + entry.RecordSize - 1) / entry.RecordSize;
    for (; record <= entry.RecordCount; ++record) {
        const TQBValue value = ReadFieldAt(t, c, record);
        // The scan ends at the first failed read or when the visitor returns false.
        if (value.Failed || !visit(static_cast<int>(record), TextOf(value, t, c, 0))) return;
    }
}

}  // namespace Purlex
