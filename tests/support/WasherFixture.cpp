/*
 * Implements the registry helpers of the washer tests. FreshKey combines HiddenKey and PlantedKey
 * to give a test an empty key, and its setters write typed values through Set, which opens or
 * makes the key or subkey on each call. KeptValue reads one value with Query at construction, then
 * writes it back or deletes it at destruction. ValueType and ValueBytes read through the same
 * Query. Entries and LinesWith read what the recording host collected.
 */
#include "WasherFixture.h"

#include <algorithm>
#include <stdexcept>

#include "RegistryNames.h"
#include "WinHandle.h"

namespace WashTest {

namespace {

// Throws rather than returning an empty handle, so a setter never writes into a key that failed to
// open.
Erasix::RegKey OpenOrMake(HKEY root, const std::string& path) {
    Erasix::RegKey key;
    if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(), nullptr) !=
        ERROR_SUCCESS)
        throw std::runtime_error("cannot make " + path);
    return key;
}

std::string Below(const std::string& path, const std::string& sub) {
    // An empty sub means the key itself: "A\B" with "" stays "A\B", and with "C" becomes "A\B\C".
    return sub.empty() ? path : path + "\\" + sub;
}

void Set(HKEY root, const std::string& path, const std::string& name, DWORD type, const void* data, std::size_t size) {
    // The opened key is a temporary, closed at the end of this statement.
    RegSetValueExA(OpenOrMake(root, path).get(), name.c_str(), 0, type, static_cast<const BYTE*>(data),
                   static_cast<DWORD>(size));
}

// Reads in two steps: first with no buffer to learn the type and size, then into a buffer of that
// size. Returns false when the key or the value is missing.
bool Query(HKEY root, const std::string& path, const std::string& name, DWORD& type, std::vector<BYTE>& data) {
    Erasix::RegKey key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS) return false;
    DWORD size = 0;
    if (RegQueryValueExA(key.get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
    data.resize(size);
    return RegQueryValueExA(key.get(), name.c_str(), nullptr, &type, data.data(), &size) == ERROR_SUCCESS;
}

}  // namespace

FreshKey::FreshKey(HKEY root, const std::string& path)
    : root_(root), path_(path), hidden_(root, path), planted_(root, path) {}

void FreshKey::SetString(const std::string& name, const std::string& text, const std::string& sub) {
    // The size counts the terminating null, so "abc" writes 4 bytes.
    Set(root_, Below(path_, sub), name, REG_SZ, text.c_str(), text.size() + 1);
}

void FreshKey::SetDword(const std::string& name, DWORD number, const std::string& sub) {
    Set(root_, Below(path_, sub), name, REG_DWORD, &number, sizeof number);
}

void FreshKey::SetBinary(const std::string& name, const std::string& bytes, const std::string& sub) {
    // The size comes from the string, not from a null terminator, so embedded zero bytes are
    // written too.
    Set(root_, Below(path_, sub), name, REG_BINARY, bytes.data(), bytes.size());
}

Names FreshKey::Values(const std::string& sub) const {
    Erasix::RegKey key;
    if (RegOpenKeyExA(root_, Below(path_, sub).c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS) return {};
    Names names = Purlex::ValueNames(key.get());
    std::sort(names.begin(), names.end());
    return names;
}

KeptValue::KeptValue(HKEY root, std::string path, std::string name)
    : root_(root), path_(std::move(path)), name_(std::move(name)) {
    existed_ = Query(root_, path_, name_, type_, data_);
}

KeptValue::~KeptValue() {
    Erasix::RegKey key;
    // If the key itself is gone by then, nothing is restored.
    if (RegOpenKeyExA(root_, path_.c_str(), 0, KEY_ALL_ACCESS, key.put()) != ERROR_SUCCESS) return;
    if (existed_)
        RegSetValueExA(key.get(), name_.c_str(), 0, type_, data_.data(), static_cast<DWORD>(data_.size()));
    else
        RegDeleteValueA(key.get(), name_.c_str());
}

DWORD ValueType(HKEY root, const std::string& path, const std::string& name) {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    return Query(root, path, name, type, data) ? type : REG_NONE;
}

std::string ValueBytes(HKEY root, const std::string& path, const std::string& name) {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    if (!Query(root, path, name, type, data)) return {};
    return std::string(data.begin(), data.end());
}

std::string WasherFixture::Entries() const {
    // Only row 0 is read, the row CallWasher passes to the washer.
    const auto row = host_.RowEntries.find(0);
    return row == host_.RowEntries.end() ? std::string() : row->second;
}

Names WasherFixture::LinesWith(const std::string& part) const {
    return WashTest::LinesWith(host_.TestLines, part);
}

}  // namespace WashTest
