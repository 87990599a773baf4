// Reader of the binary table store (the language file is one): named tables
// with named, typed columns and fixed-size records. Every failure is a
// result; nothing is read outside the files.
#pragma once

#include "StorePassword.h"
#include "TableStoreFormat.h"

#include "WinHandle.h"

#include <functional>
#include <string>

namespace Purlex {

class TQBObject {
public:
    TQBObject() = default;
    ~TQBObject() { CloseStore(); }
    TQBObject(const TQBObject&) = delete;
    TQBObject& operator=(const TQBObject&) = delete;

    // Asked for the password when a store with a password is opened with an
    // empty one; false means cancelled. Unset, such a store does not open.
    std::function<bool(std::string& password)> PasswordPrompt;

    // The catalogue may be the data file itself (a one-file store). The third
    // file must not exist; an empty name never does.
    bool OpenStore(const std::string& dataFile, const std::string& catalogueFile, const std::string& thirdFile,
                   const std::string& password);
    void CloseStore();
    bool IsOpen() const { return data_.valid(); }

    // Numbers count from 1; 0 when there is none. Names compare exactly, with
    // at most their first 63 characters; the first match wins.
    int FindTable(const std::string& name) const;
    int FindColumn(int table, const std::string& name) const;
    const TQBTable* Table(int table) const { return tables_.At(table); }
    bool Scrambled() const { return scrambled_; }

    // -1 when there is no such table.
    int TableRecordCount(const std::string& table) const;
    TQBValue ReadField(const std::string& table, const std::string& column, int record) const;
    // At most 255 characters; empty when the field cannot be read.
    std::string ReadFieldText(const std::string& table, const std::string& column, int record) const;
    // The first record (from 1) whose field text is exactly `text`, 0 when none.
    int FindRecord(const std::string& table, const std::string& column, const std::string& text) const;
    // Each readable record's field text in record order, until `visit` returns false.
    void ForEachFieldText(const std::string& table, const std::string& column,
                          const std::function<bool(int record, const std::string& text)>& visit) const;

private:
    bool ReadCatalogue(HANDLE file, TQBPasswordBlock& password);
    bool VerifyPassword(const TQBPasswordBlock& block, const std::string& password) const;
    static long long ColumnOffset(const TQBTable& table, int column);
    // Byte position of a field; -1 when it lies outside the data file.
    long long FieldPosition(const TQBTable& table, int column, long long record) const;
    TQBValue ReadFieldAt(int table, int column, long long record) const;
    // `depth` counts the link lists followed to reach this value.
    std::string TextOf(const TQBValue& value, int table, int column, int depth) const;

    TPointerChain<TQBTable> tables_;
    bool scrambled_ = false;
    bool oneFile_ = false;
    Erasix::UniqueHandle data_;
    long long dataSize_ = 0;
};

}  // namespace Purlex
