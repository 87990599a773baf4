/*
 * Helpers that build column descriptions and a sample TQBWriter for the store tests. Col fills the
 * common fields, StrCol adds a string width, and LinkCol adds a target table, a target column and
 * a maximum link count. AllTypes uses them to build a Names table of three strings and a Types
 * table with one column of each type. Types holds an all-zero record and a record of extreme or
 * sample values, with a link column pointing at Names.
 */
#include "StoreSamples.h"

using namespace Purlex;

namespace StoreSamples {

TQBColumn Col(const std::string& name, std::uint8_t type, std::uint8_t style, std::uint8_t decimals) {
    TQBColumn c;
    c.Name = name;
    c.Type = type;
    c.Style = style;
    c.Decimals = decimals;
    return c;
}

TQBColumn StrCol(const std::string& name, std::uint16_t width) {
    TQBColumn c = Col(name, qbtString);
    c.Width = width;
    return c;
}

// table and column are 1-based numbers in the writer, and length caps how many links a field
// holds.
TQBColumn LinkCol(const std::string& name, std::int32_t table, std::int32_t column, std::int32_t length) {
    TQBColumn c = Col(name, qbtLinkList);
    c.LinkTable = table;
    c.LinkColumn = column;
    c.LinkLength = length;
    return c;
}

TQBWriter AllTypes() {
    TQBWriter w;
    const int names = w.AddTable("Names", {StrCol("Name", 20)});
    for (const char* n : {"alpha", "beta", "gamma"})
        w.AddRecord(names, {TQBValue::Str(n)});
    // Style and decimals vary per column, and these set the text forms the round-trip tests
    // expect.
    const int types = w.AddTable(
        "Types", {Col("Bool", qbtBoolean, 1), Col("Byte", qbtByte), Col("Int64", qbtInt64, 0, 2),
                  Col("Integer", qbtInteger), Col("Date", qbtDateTime, 2), Col("Extended", qbtExtended, 0, 3),
                  Col("LongInt", qbtLongInt), Col("Counter", qbtCounter), Col("Double", qbtDouble, 1, 2),
                  Col("Real48", qbtReal48, 0, 4), LinkCol("Links", names, 1, 3), Col("ShortInt", qbtShortInt),
                  Col("Single", qbtSingle, 2, 1), StrCol("Text", 12), Col("Word", qbtWord)});
    w.AddRecord(types,
                {TQBValue::Int(0), TQBValue::Int(0), TQBValue::Int(0), TQBValue::Int(0), TQBValue::Num(0),
                 TQBValue::Num(0), TQBValue::Int(0), TQBValue::Int(0), TQBValue::Num(0), TQBValue::Num(0),
                 TQBValue::LinkList({}), TQBValue::Int(0), TQBValue::Num(0), TQBValue::Str(""), TQBValue::Int(0)});
    // Values at each type's range edges, e.g. -2147483648 for Integer and 65535 for Word, with
    // links {3, 0, 1} into Names.
    w.AddRecord(types,
                {TQBValue::Int(1), TQBValue::Int(255), TQBValue::Int(-9000000000LL), TQBValue::Int(-2147483647 - 1),
                 TQBValue::Num(738950.6043402777), TQBValue::Num(-12345.6789L), TQBValue::Int(2147483647),
                 TQBValue::Int(44), TQBValue::Num(3.14159), TQBValue::Num(-2.5), TQBValue::LinkList({3, 0, 1}),
                 TQBValue::Int(-128), TQBValue::Num(1.5), TQBValue::Str("hello world!"), TQBValue::Int(65535)});
    return w;
}

}  // namespace StoreSamples
