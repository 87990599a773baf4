// An ordered list counted from 1, as tables, columns and records are numbered.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace Purlex {

template <typename T>
class TPointerChain {
public:
    void Add(T item) { items_.push_back(std::move(item)); }
    void Clear() { items_.clear(); }
    std::size_t Count() const { return items_.size(); }

    // Null for a number outside 1..Count().
    const T* At(long long number) const {
        if (number < 1 || static_cast<unsigned long long>(number) > items_.size()) return nullptr;
        return &items_[static_cast<std::size_t>(number - 1)];
    }
    T* At(long long number) { return const_cast<T*>(std::as_const(*this).At(number)); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<T> items_;
};

}  // namespace Purlex
