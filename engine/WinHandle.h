// Small owners for Win32 handles, so every exit path closes what it opened.
#pragma once

#include <windows.h>

#include <utility>

namespace Erasix {

template <typename Traits>
class UniqueWin32 {
public:
    using Handle = typename Traits::Handle;

    UniqueWin32() = default;
    explicit UniqueWin32(Handle h) : h_(h) {}
    UniqueWin32(const UniqueWin32&) = delete;
    UniqueWin32& operator=(const UniqueWin32&) = delete;
    UniqueWin32(UniqueWin32&& other) noexcept : h_(other.release()) {}
    UniqueWin32& operator=(UniqueWin32&& other) noexcept {
        reset(other.release());
        return *this;
    }
    ~UniqueWin32() { reset(); }

    Handle get() const { return h_; }
    bool valid() const { return Traits::Valid(h_); }
    explicit operator bool() const { return valid(); }
    Handle release() { return std::exchange(h_, Traits::Invalid()); }
    void reset(Handle h = Traits::Invalid()) {
        if (Traits::Valid(h_)) Traits::Close(h_);
        h_ = h;
    }
    // For out-parameters: closes what is held and hands out the slot.
    Handle* put() {
        reset();
        return &h_;
    }

private:
    Handle h_ = Traits::Invalid();
};

struct FileHandleTraits {
    using Handle = HANDLE;
    static Handle Invalid() { return INVALID_HANDLE_VALUE; }
    static bool Valid(Handle h) { return h != INVALID_HANDLE_VALUE && h != nullptr; }
    static void Close(Handle h) { CloseHandle(h); }
};

struct FindHandleTraits {
    using Handle = HANDLE;
    static Handle Invalid() { return INVALID_HANDLE_VALUE; }
    static bool Valid(Handle h) { return h != INVALID_HANDLE_VALUE && h != nullptr; }
    static void Close(Handle h) { FindClose(h); }
};

struct RegKeyTraits {
    using Handle = HKEY;
    static Handle Invalid() { return nullptr; }
    static bool Valid(Handle h) { return h != nullptr; }
    static void Close(Handle h) { RegCloseKey(h); }
};

using UniqueHandle = UniqueWin32<FileHandleTraits>;  // CreateFile, CreateProcess, events
using FindHandle = UniqueWin32<FindHandleTraits>;    // FindFirstFile
using RegKey = UniqueWin32<RegKeyTraits>;            // RegOpenKeyEx, RegCreateKeyEx

}  // namespace Erasix
