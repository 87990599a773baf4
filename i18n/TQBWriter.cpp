/*
 * Builds table stores in memory and writes them out: AddTable fixes each table's columns and
 * record size, AddRecord checks a record by encoding it and keeps its values, and Build encodes
 * the catalogue and every record. The catalogue is a 272-byte header, then for each table a
 * 77-byte entry followed by a 137-byte entry per column, at the offsets TableStoreFormat.h names.
 * A table's records lie back to back from its data start. Failures store their reason for
 * LastError.
 */
#include "TQBWriter.h"

#include "ByteCodec.h"

#include <cstring>
#include <fstream>
#include <limits>

namespace Purlex {
namespace {

// Writes a length byte, the characters, then zero bytes up to 64. Names must be at most 63
// characters, which AddTable checks.
void PutName(std::string& out, const std::string& name) {
    std::string field(kQBNameFieldSize, '\0');
    field[0] = static_cast<char>(name.size());
    std::memcpy(field.data() + 1, name.data(), name.size());
    out += field;
}

bool InRange(std::int64_t v, std::int64_t low, std::int64_t high) {
    return v >= low && v <= high;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return !file.fail();
}

}  // namespace

// Stores the reason and returns false, so a check can end in return Fail(...) or ok || Fail(...);
// it can be const because error_ is mutable.
bool TQBWriter::Fail(std::string why) const {
    error_ = std::move(why);
    return false;
}

void TQBWriter::SetPassword(const std::string& password, const TQBSalt& salt) {
    password_ = MakePasswordBlock(password, salt);
}

// The table joins tables_ only after every column has passed, so a failed call adds nothing.
// RecordSize sums the column sizes: a Word, a 20-wide string and a 3-link list give 2 + 20 + 12 =
// 34.
int TQBWriter::AddTable(const std::string& name, const std::vector<TQBColumn>& columns, bool countFromDataFile) {
    if (name.size() > kQBMaxNameLength) {
        Fail("table name longer than 63 characters: " + name);
        return 0;
    }
    Table table;
    table.Entry.Name = name;
    table.Entry.CountSource = countFromDataFile ? 0 : 1;
    for (const TQBColumn& column : columns) {
        if (column.Name.size() > kQBMaxNameLength) {
            Fail("column name longer than 63 characters: " + column.Name);
            return 0;
        }
        const std::int64_t size = ColumnSize(column);
        // Catches width-0 strings and link lists outside 1..50 links, whose size is 0, as well as
        // strings wider than 255.
        if (size < 1 || (column.Type == qbtString && column.Width > kQBMaxText)) {
            Fail("column " + column.Name + " of table " + name + " has no valid size");
            return 0;
        }
        table.Entry.Columns.Add(column);
        table.Entry.RecordSize += size;
    }
    tables_.push_back(std::move(table));
    return static_cast<int>(tables_.size());
}

bool TQBWriter::AddRecord(int table, const std::vector<TQBValue>& fields) {
    if (table < 1 || static_cast<std::size_t>(table) > tables_.size()) return Fail("no table " + std::to_string(table));
    Table& t = tables_[static_cast<std::size_t>(table - 1)];
    if (fields.size() != t.Entry.Columns.Count())
        return Fail("table " + t.Entry.Name + " has " + std::to_string(t.Entry.Columns.Count()) +
                    " columns, record has " + std::to_string(fields.size()));
    // Encoding into a throwaway buffer runs Build's checks now, so a bad value is refused before
    // anything is added. Only the values are kept, and Build encodes them again.
    std::string scratch;
    std::size_t i = 0;
    for (const TQBColumn& column : t.Entry.Columns)
        if (!EncodeField(column, fields[i++], scratch)) return false;
    t.Records.push_back(fields);
    return true;
}

// Appends exactly ColumnSize(column) bytes for an accepted value, since RecordSize and the data
// starts are sums of those sizes.
bool TQBWriter::EncodeField(const TQBColumn& column, const TQBValue& value, std::string& out) const {
    const std::int64_t n = value.Integer;
    const auto outOfRange = [&] { return Fail("value out of range for column " + column.Name); };
    switch (column.Type) {
        case qbtBoolean:
            PutLE(out, n != 0 ? 1 : 0, 1);
            return true;
        case qbtByte:
            if (!InRange(n, 0, 255)) return outOfRange();
            PutLE(out, static_cast<std::uint64_t>(n), 1);
            return true;
        case qbtShortInt:
            if (!InRange(n, -128, 127)) return outOfRange();
            PutLE(out, static_cast<std::uint64_t>(n), 1);
            return true;
        case qbtWord:
            if (!InRange(n, 0, 65535)) return outOfRange();
            PutLE(out, static_cast<std::uint64_t>(n), 2);
            return true;
        case qbtInteger:
        case qbtLongInt:
        case qbtCounter:
            if (!InRange(n, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()))
                return outOfRange();
            PutLE(out, static_cast<std::uint64_t>(n), 4);
            return true;
        case qbtInt64:
            PutLE(out, static_cast<std::uint64_t>(n), 8);
            return true;
        case qbtDateTime:
        case qbtDouble:
            PutDouble(out, static_cast<double>(value.Number));
            return true;
        case qbtSingle:
            PutSingle(out, static_cast<float>(value.Number));
            return true;
        case qbtExtended:
            PutExtended(out, value.Number);
            return true;
        case qbtReal48:
            // A value that PutReal48 cannot store becomes the out-of-range failure.
            return PutReal48(out, value.Number) || outOfRange();
        case qbtString: {
            if (value.Text.size() > column.Width)
                return Fail("text longer than the width of column " + column.Name + ": " + value.Text);
            // The text is padded with zero bytes to the width, so text as long as the width has no
            // terminating zero. Scrambling covers the padding too, storing each zero as 0 * 167 +
            // 91 = 91.
            std::string field = value.Text;
            field.resize(column.Width, '\0');
            if (scrambled_)
                for (char& c : field)
                    c = static_cast<char>(ScrambleByte(static_cast<std::uint8_t>(c)));
            out += field;
            return true;
        }
        case qbtLinkList: {
            if (value.Links.size() > static_cast<std::size_t>(column.LinkLength))
                return Fail("more links than the list length of column " + column.Name);
            // Always LinkLength entries: links {4, 9} in a 3-entry list are written as 4, 9, 0.
            for (std::int32_t i = 0; i < column.LinkLength; ++i) {
                const std::int32_t link = static_cast<std::size_t>(i) < value.Links.size() ? value.Links[i] : 0;
                PutLE(out, static_cast<std::uint32_t>(link), 4);
            }
            return true;
        }
        default:
            return Fail("column " + column.Name + " has an unknown type");
    }
}

bool TQBWriter::Build(bool oneFile, std::string& catalogue, std::string& data) const {
    catalogue.clear();
    data.clear();
    // Counted first because a one-file store's data follows the catalogue, so every data start
    // depends on its size. For example, tables of 3 and 2 columns give 272 + 2 * 77 + 5 * 137 =
    // 1111.
    std::size_t catalogueSize = kQBHeaderSize;
    for (const Table& t : tables_)
        catalogueSize += kQBTableEntrySize + kQBColumnEntrySize * t.Entry.Columns.Count();

    // Header fields in the order of the header offsets, with the signature preceded by its length
    // byte.
    PutLE(catalogue, tables_.size(), 4);
    PutLE(catalogue, scrambled_ ? 1 : 0, 1);
    catalogue.push_back(static_cast<char>(std::strlen(kQBSignature)));
    catalogue += kQBSignature;
    catalogue.append(reinterpret_cast<const char*>(password_.data()), password_.size());
    PutLE(catalogue, kQBVersion, 2);

    for (const Table& t : tables_) {
        // data.size() is where the previous tables' records end. With 10 records of 34 bytes in
        // the first table, the second starts at 1111 + 340 = 1451 in one file, or at 340 in two.
        const std::size_t start = (oneFile ? catalogueSize : 0) + data.size();
        // Both are written in 4 bytes, so they must fit a signed 32-bit value.
        if (start > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) ||
            t.Records.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
            return Fail("store larger than 2 GB");
        PutLE(catalogue, t.Entry.Columns.Count(), 4);
        PutName(catalogue, t.Entry.Name);
        PutLE(catalogue, t.Records.size(), 4);
        PutLE(catalogue, t.Entry.CountSource, 1);
        PutLE(catalogue, start, 4);
        for (const TQBColumn& c : t.Entry.Columns) {
            std::string entry(kQBColumnEntrySize, '\0');
            std::string name;
            PutName(name, c.Name);
            entry.replace(kQBColumnName, kQBNameFieldSize, name);
            entry[kQBColumnFlag] = static_cast<char>(c.Flag);
            entry[kQBColumnType] = static_cast<char>(c.Type);
            // Holds a string's width, a link list's target table, column and length, or else the
            // style and decimals bytes.
            std::string format;
            if (c.Type == qbtString) {
                PutLE(format, c.Width, 2);
            } else if (c.Type == qbtLinkList) {
                PutLE(format, static_cast<std::uint32_t>(c.LinkTable), 4);
                PutLE(format, static_cast<std::uint32_t>(c.LinkColumn), 4);
                PutLE(format, static_cast<std::uint32_t>(c.LinkLength), 4);
            } else {
                format.push_back(static_cast<char>(c.Style));
                format.push_back(static_cast<char>(c.Decimals));
            }
            entry.replace(kQBColumnFormat, format.size(), format);
            catalogue += entry;
        }
        for (const auto& record : t.Records) {
            std::size_t i = 0;
            for (const TQBColumn& c : t.Entry.Columns)
                if (!EncodeField(c, record[i++], data)) return false;
        }
    }
    return true;
}

// Appending the data after the catalogue matches the starts Build computed with oneFile set.
bool TQBWriter::BuildOneFile(std::string& image) const {
    std::string data;
    if (!Build(true, image, data)) return false;
    image += data;
    return true;
}

bool TQBWriter::BuildTwoFiles(std::string& catalogue, std::string& data) const {
    return Build(false, catalogue, data);
}

bool TQBWriter::SaveOneFile(const std::string& path) const {
    std::string image;
    if (!BuildOneFile(image)) return false;
    return WriteFile(path, image) || Fail("cannot write " + path);
}

bool TQBWriter::SaveTwoFiles(const std::string& cataloguePath, const std::string& dataPath) const {
    std::string catalogue, data;
    if (!BuildTwoFiles(catalogue, data)) return false;
    if (!WriteFile(cataloguePath, catalogue)) return Fail("cannot write " + cataloguePath);
    return WriteFile(dataPath, data) || Fail("cannot write " + dataPath);
}

}  // namespace Purlex
