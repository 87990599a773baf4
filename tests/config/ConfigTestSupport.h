// Helpers for the config tests: scratch registry keys, saved real values,
// the lock around the machine's shell-folder values, and the child program.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "MachineLock.h"
#include "WinHandle.h"

namespace ConfigTest {

// A fresh key HKCU\Software\PurlexTest\<unique>, removed with everything below it.
class ScratchKey {
public:
    ScratchKey();
    ~ScratchKey();
    ScratchKey(const ScratchKey&) = delete;
    ScratchKey& operator=(const ScratchKey&) = delete;
    const std::string& path() const { return path_; }  // below HKEY_CURRENT_USER
    std::string operator/(const std::string& sub) const { return path_ + "\\" + sub; }

private:
    std::string path_;
};

// A real registry value (or its absence, and the absence of its key), put back
// as it was on destruction.
class SavedValue {
public:
    SavedValue(HKEY root, std::string key, std::string name);
    ~SavedValue();
    SavedValue(const SavedValue&) = delete;
    SavedValue& operator=(const SavedValue&) = delete;

    void SetString(const std::string& text) const;
    void Remove() const;

private:
    HKEY root_;
    std::string key_, name_;
    bool keyExisted_ = false, valueExisted_ = false;
    DWORD type_ = REG_NONE;
    std::vector<BYTE> data_;
};

// Test programs of this suite run in parallel; the ones that read or change
// the machine's shell-folder values and file associations take turns.
using MachineValuesLock = TestSupport::MachineLock;

void SetString(HKEY root, const std::string& key, const std::string& name, const std::string& text);
void SetDword(HKEY root, const std::string& key, const std::string& name, DWORD value);
// The stored type and bytes of a value; false when it is missing.
bool RawValue(HKEY root, const std::string& key, const std::string& name, DWORD& type, std::vector<BYTE>& data);

std::string ChildProgram();        // the helper program beside the test program
std::string QuotedChildProgram();  // the same in double quotes
std::string UniqueName(const std::string& prefix);
// Waits (bounded, generously) for a file the child writes; its text, or empty.
std::string WaitForFile(const std::string& path);
std::vector<std::string> Lines(const std::string& text);
std::string WindowsFolder();  // as the system reports it, with a backslash
std::string SystemFolder();

}  // namespace ConfigTest
