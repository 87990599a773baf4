// Writes table stores that TQBObject reads: the build tool makes the language
// file with it, and tests make their stores with it. Portable (no Win32).
#pragma once

#include "StorePassword.h"
#include "TableStoreFormat.h"

#include <string>
#include <vector>

namespace Purlex {

class TQBWriter {
public:
    void SetScrambled(bool on) { scrambled_ = on; }
    // An empty password makes a store without password. The salt is random
    // unless given (a fixed salt gives the same file for the same input).
    void SetPassword(const std::string& password) { SetPassword(password, RandomSalt()); }
    void SetPassword(const std::string& password, const TQBSalt& salt);

    // The new table's number (from 1), or 0 when a name is longer than 63
    // characters or a column has no valid size. With `countFromDataFile` the
    // reader of a two-file store with this single table counts the records
    // from the data file's size.
    int AddTable(const std::string& name, const std::vector<TQBColumn>& columns, bool countFromDataFile = false);
    // One value per column, in column order; false (and nothing added) when a
    // value does not fit its column.
    bool AddRecord(int table, const std::vector<TQBValue>& fields);

    // Catalogue followed by every table's records.
    bool BuildOneFile(std::string& image) const;
    // Catalogue and data apart; data starts count from the data file's start.
    bool BuildTwoFiles(std::string& catalogue, std::string& data) const;
    bool SaveOneFile(const std::string& path) const;
    bool SaveTwoFiles(const std::string& cataloguePath, const std::string& dataPath) const;

    // Why the last call failed.
    const std::string& LastError() const { return error_; }

private:
    struct Table {
        TQBTable Entry;
        std::vector<std::vector<TQBValue>> Records;
    };

    bool Fail(std::string why) const;
    bool EncodeField(const TQBColumn& column, const TQBValue& value, std::string& out) const;
    bool Build(bool oneFile, std::string& catalogue, std::string& data) const;

    std::vector<Table> tables_;
    bool scrambled_ = false;
    TQBPasswordBlock password_{};
    mutable std::string error_;
};

}  // namespace Purlex
