/*
 * Gives the config tests their registry and file helpers: scratch keys under HKEY_CURRENT_USER
 * that vanish with their whole subtree, saved real values that go back as they were on
 * destruction, plain value writers with a raw reader, and waits on the files the child program
 * writes. ScratchKey and SavedValue are guards tied to object lifetime. SavedValue records in its
 * constructor whether the key and the value existed, reading the value through RawValue, and its
 * destructor uses that record to restore or delete. The writers throw std::runtime_error when a
 * key cannot be opened or a value set. The readers report failure through their return value or an
 * empty result.
 */
#include "ConfigTestSupport.h"

#include <shlwapi.h>

#include <atomic>
#include <stdexcept>

#include "Scratch.h"

namespace ConfigTest {

// The process id keeps names apart between test programs running in parallel, and the atomic
// counter keeps them apart between calls in one process. For example, "config-4120-0" is followed
// by "config-4120-1".
std::string UniqueName(const std::string& prefix) {
    static std::atomic<int> counter{0};
    return prefix + "-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++);
}

// Creating the key also creates the PurlexTest parent when needed. Failure throws, so a test never
// runs against a key it lacks.
ScratchKey::ScratchKey() : path_("Software\\PurlexTest\\" + UniqueName("config")) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        throw std::runtime_error("cannot create " + path_);
    RegCloseKey(key);
}

ScratchKey::~ScratchKey() {
    // Removes this key together with everything a test created below it.
    SHDeleteKeyA(HKEY_CURRENT_USER, path_.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\PurlexTest");  // only once empty
}

SavedValue::SavedValue(HKEY root, std::string key, std::string name)
    : root_(root), key_(std::move(key)), name_(std::move(name)) {
    HKEY k = nullptr;
    // Whether the key existed decides the destructor's path: a key the test brought into being is
    // removed whole, while a key that was already there only gets its value back.
    keyExisted_ = RegOpenKeyExA(root_, key_.c_str(), 0, KEY_READ, &k) == ERROR_SUCCESS;
    if (keyExisted_) RegCloseKey(k);
    valueExisted_ = RawValue(root_, key_, name_, type_, data_);
}

SavedValue::~SavedValue() {
    if (!keyExisted_) {
        SHDeleteKeyA(root_, key_.c_str());
        return;
    }
    HKEY k = nullptr;
    // If the key can no longer be opened, the value is left as it is.
    if (RegOpenKeyExA(root_, key_.c_str(), 0, KEY_SET_VALUE, &k) != ERROR_SUCCESS) return;
    // The saved type and bytes are written back unchanged, so a value of any type returns in its
    // own form.
    if (valueExisted_)
        RegSetValueExA(k, name_.c_str(), 0, type_, data_.data(), DWORD(data_.size()));
    else
        RegDeleteValueA(k, name_.c_str());
    RegCloseKey(k);
}

void SavedValue::SetString(const std::string& text) const {
    // Goes through the free helper, which creates the key when it is missing and throws when it
    // cannot.
    ConfigTest::SetString(root_, key_, name_, text);
}

void SavedValue::Remove() const {
    HKEY k = nullptr;
    if (RegOpenKeyExA(root_, key_.c_str(), 0, KEY_SET_VALUE, &k) != ERROR_SUCCESS) return;
    RegDeleteValueA(k, name_.c_str());
    RegCloseKey(k);
}

namespace {

// The key is closed before any throw about the value, so a failed set leaves no open handle.
void Set(HKEY root, const std::string& key, const std::string& name, DWORD type, const void* data, DWORD size) {
    HKEY k = nullptr;
    if (RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("cannot open " + key);
    const LONG rc = RegSetValueExA(k, name.c_str(), 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(k);
    if (rc != ERROR_SUCCESS) throw std::runtime_error("cannot set " + name);
}

}  // namespace

void SetString(HKEY root, const std::string& key, const std::string& name, const std::string& text) {
    // The size counts the terminating NUL that REG_SZ data carries, so "abc" is stored as 4 bytes.
    Set(root, key, name, REG_SZ, text.c_str(), DWORD(text.size() + 1));
}

void SetDword(HKEY root, const std::string& key, const std::string& name, DWORD value) {
    Set(root, key, name, REG_DWORD, &value, sizeof value);
}

bool RawValue(HKEY root, const std::string& key, const std::string& name, DWORD& type, std::vector<BYTE>& data) {
    HKEY k = nullptr;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
    DWORD size = 0;
    // The first query passes no buffer and only reports the size. The second query fills a buffer
    // of that size, and resize then trims data to the byte count actually returned.
    bool ok = RegQueryValueExA(k, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
    if (ok) {
        data.assign(size, 0);
        ok = RegQueryValueExA(k, name.c_str(), nullptr, &type, data.data(), &size) == ERROR_SUCCESS;
        data.resize(size);
    }
    RegCloseKey(k);
    return ok;
}

std::string ChildProgram() {
    return TestSupport::ExeFolder() + "config_child.exe";
}

std::string QuotedChildProgram() {
    std::string quoted(1, '"');
    quoted.append(ChildProgram()).push_back('"');
    return quoted;
}

std::string WaitForFile(const std::string& path) {
    // A file that has just appeared can still refuse to open for a moment
    // while its writer finishes (seen under Wine on a busy machine).
    for (int i = 0; i < 1200; ++i) {
        // There are 1200 tries 50 ms apart, which bounds the wait at about a minute. On timeout
        // the result is empty, the same as for an empty file.
        if (TestSupport::Exists(path)) {
            try {
                // A read that throws runtime_error is taken as a file still being written, and it
                // is tried again on the next pass.
                return TestSupport::ReadBytes(path);
            } catch (const std::runtime_error&) {
            }
        }
        Sleep(50);
    }
    return {};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Splits on LF only, so a CR stays at the end of its line. "a\n\nb" gives "a", "" and "b",
    // while a final LF adds no empty line: "a\n" gives just "a".
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', start)) {
        lines.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::string WindowsFolder() {
    char path[MAX_PATH];
    GetWindowsDirectoryA(path, MAX_PATH);
    return std::string(path) + "\\";
}

std::string SystemFolder() {
    char path[MAX_PATH];
    GetSystemDirectoryA(path, MAX_PATH);
    return std::string(path) + "\\";
}

}  // namespace ConfigTest
