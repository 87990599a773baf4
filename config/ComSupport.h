// Small owners for COM: an interface reference and the apartment of one call.
#pragma once

#include <objbase.h>

#include <string>
#include <utility>

namespace Purlex {

template <typename Interface>
class ComRef {
public:
    ComRef() = default;
    // Takes a reference of its own.
    explicit ComRef(Interface* p) : p_(p) {
        if (p_) p_->AddRef();
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    ComRef(ComRef&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ComRef& operator=(ComRef&& other) noexcept {
        reset();
        p_ = std::exchange(other.p_, nullptr);
        return *this;
    }
    ~ComRef() { reset(); }

    Interface* get() const { return p_; }
    Interface* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() {
        if (p_) std::exchange(p_, nullptr)->Release();
    }
    // For out-parameters: releases what is held and hands out the slot.
    Interface** put() {
        reset();
        return &p_;
    }

private:
    Interface* p_ = nullptr;
};

// COM for the duration of one washer call; a thread that has it already keeps
// it as it is.
class ComScope {
public:
    ComScope() : initialised_(SUCCEEDED(CoInitialize(nullptr))) {}
    ~ComScope() {
        if (initialised_) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool initialised_;
};

// Wide text of a COM interface in the system code page; empty for null.
std::string AnsiFromWide(const wchar_t* text);

}  // namespace Purlex
