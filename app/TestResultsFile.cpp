/*
 * Streams test-run lines to a file while keeping the first kTestRunEditableLines of them in
 * memory, because the run still inserts and replaces among those. AddLine appends to a pending
 * buffer, which goes to the end of the file in large pieces or when the pace timer is due. Finish
 * flushes that buffer and, if the first lines changed, shifts the rest of the file so the
 * rewritten head fits before writing it at offset 0. CopyTo reads the finished file back in
 * pieces.
 */
#include "TestResultsFile.h"

#include <algorithm>

namespace Purlex {

namespace {

// Lines are written in pieces of at least this size, or when the pace timer
// is due, so a user watching the file sees them come.
constexpr std::size_t kWriteAtLeast = 64 * 1024;
constexpr std::size_t kCopyPiece = 1024 * 1024;

// Reads and writes give their offset in the OVERLAPPED structure, split into low and high 32 bits,
// so the file pointer plays no part.
OVERLAPPED At(std::uint64_t offset) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return at;
}

bool ReadAt(HANDLE file, std::uint64_t offset, char* data, std::size_t size) {
    OVERLAPPED at = At(offset);
    DWORD done = 0;
    // A short read counts as a failure, so CopyTo and MoveTail stop rather than pass on partial
    // data.
    return ReadFile(file, data, static_cast<DWORD>(size), &done, &at) && done == size;
}

std::string Text(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

}  // namespace

TestResultsFile::TestResultsFile(Erasix::UniqueHandle file) : file_(std::move(file)) {}

Erasix::UniqueHandle TestResultsFile::MakeTemporary() {
    char folder[MAX_PATH + 1];
    char name[MAX_PATH + 1];
    const DWORD length = GetTempPathA(sizeof folder, folder);
    if (length == 0 || length > MAX_PATH || !GetTempFileNameA(folder, "plx", 0, name)) return {};
    return Erasix::UniqueHandle(CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                            FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
}

void TestResultsFile::Clear() {
    head_.clear();
    headOnFile_ = 0;
    headChanged_ = false;
    pending_.clear();
    size_ = 0;
    added_ = 0;
    status_.clear();
    LARGE_INTEGER zero{};
    // Truncating to zero empties the file for a new run; a failure only marks the results as
    // failed.
    if (!SetFilePointerEx(file_.get(), zero, nullptr, FILE_BEGIN) || !SetEndOfFile(file_.get())) failed_ = true;
}

void TestResultsFile::AddLine(const std::string& line) {
    if (added_ < kTestRunEditableLines) {
        head_.push_back(line);
        // Each line counts with its CR LF, as Text writes it: a 10-character line adds 12 bytes.
        headOnFile_ += line.size() + 2;
    }
    ++added_;
    pending_ += line;
    pending_ += "\r\n";
    if (pending_.size() >= kWriteAtLeast || pace_.Due()) WritePending();
}

void TestResultsFile::InsertLine(int index, const std::string& line) {
    if (index < 0 || static_cast<std::size_t>(index) > head_.size() || index >= kTestRunEditableLines) return;
    head_.insert(head_.begin() + index, line);
    headChanged_ = true;
}

void TestResultsFile::ReplaceLine(int index, const std::string& line) {
    if (index < 0 || static_cast<std::size_t>(index) >= head_.size()) return;
    head_[static_cast<std::size_t>(index)] = line;
    headChanged_ = true;
}

bool TestResultsFile::Finish() {
    WritePending();
    if (headChanged_) {
        const std::string head = Text(head_);
        // Example: the head took 100 bytes on file and now takes 130, so the tail moves from
        // offset 100 to 130 before the head is written over bytes 0 to 129.
        if (head.size() != headOnFile_ && !MoveTail(headOnFile_, head.size())) failed_ = true;
        if (!WriteAt(0, head.data(), head.size())) failed_ = true;
        headOnFile_ = head.size();
        headChanged_ = false;
    }
    return !failed_;
}

bool TestResultsFile::CopyTo(const std::function<void(const std::string&)>& write) const {
    std::string piece;
    for (std::uint64_t at = 0; at < size_; at += piece.size()) {
        // Each piece is at most 1 MB and the last is what remains. size_ leaves out pending text,
        // so the whole content is covered only after Finish has flushed it.
        piece.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kCopyPiece, size_ - at)));
        if (!ReadAt(file_.get(), at, piece.data(), piece.size())) return false;
        write(piece);
    }
    return true;
}

void TestResultsFile::WritePending() {
    if (pending_.empty()) return;
    if (!WriteAt(size_, pending_.data(), pending_.size())) failed_ = true;
    // size_ advances even when the write failed, so later text still lands at its planned offset;
    // failed_ reports the loss.
    size_ += pending_.size();
    pending_.clear();
}

bool TestResultsFile::WriteAt(std::uint64_t offset, const char* data, std::size_t size) {
    OVERLAPPED at = At(offset);
    DWORD done = 0;
    return WriteFile(file_.get(), data, static_cast<DWORD>(size), &done, &at) && done == size;
}

// Moves what follows the first lines from `from` to `to`, piece by piece, from
// the end when it moves down so nothing is overwritten before it is read.
bool TestResultsFile::MoveTail(std::uint64_t from, std::uint64_t to) {
    const std::uint64_t length = size_ - from;
    std::string piece;
    for (std::uint64_t moved = 0; moved < length; moved += piece.size()) {
        piece.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kCopyPiece, length - moved)));
        // Example: a 2.5 MB tail moving down copies 1 MB at offset 1.5 MB, then 1 MB at 0.5 MB,
        // then 0.5 MB at 0; moving up it starts at offset 0.
        const std::uint64_t offset = to > from ? length - moved - piece.size() : moved;
        if (!ReadAt(file_.get(), from + offset, piece.data(), piece.size()) ||
            !WriteAt(to + offset, piece.data(), piece.size()))
            return false;
    }
    size_ = to + length;
    // Only a move towards the start leaves old bytes past the new end, so only then is the file
    // cut at to + length.
    if (to < from) {
        LARGE_INTEGER end;
        end.QuadPart = static_cast<LONGLONG>(size_);
        return SetFilePointerEx(file_.get(), end, nullptr, FILE_BEGIN) && SetEndOfFile(file_.get());
    }
    return true;
}

}  // namespace Purlex
