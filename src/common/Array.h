/*
 * Fixed-size arrays whose index ranges are set by template arguments, with every access checked.
 * Array maps Lo..Hi onto a std::array through Offset, which throws RangeError for any index
 * outside the range. Array2 and Array3 nest Array, so each index is checked by its own level.
 * Elements start value-initialised, and equality compares every element.
 */
#pragma once
#include "common/Error.h"

#include <array>
#include <cstddef>
#include <string>

namespace tormuna {

[[noreturn]] inline void ThrowIndexOutOfRange(long index, long lo, long hi) {
    throw RangeError("Subscript out of range: " + std::to_string(index) + " is outside " +
                     std::to_string(lo) + ".." + std::to_string(hi));
}

// A fixed array with the index range Lo..Hi. Any index outside it throws
// instead of reaching a neighbouring value.
template <typename T, long Lo, long Hi> class Array {
    // Guarantees at least one element: Lo above Hi does not compile.
    static_assert(Hi >= Lo);

public:
    static constexpr long Low = Lo;
    static constexpr long High = Hi;

    T& operator[](long i) { return data_[Offset(i)]; }
    const T& operator[](long i) const { return data_[Offset(i)]; }
    T& operator()(long i) { return data_[Offset(i)]; }
    const T& operator()(long i) const { return data_[Offset(i)]; }

    void Fill(const T& value) { data_.fill(value); }
    bool operator==(const Array&) const = default;

    auto begin() { return data_.begin(); }
    auto end() { return data_.end(); }
    auto begin() const { return data_.begin(); }
    auto end() const { return data_.end(); }

private:
    // Example: for Array<int, 1, 12>, index 1 is offset 0 and 12 is offset 11, while 0 throws
    // "Subscript out of range: 0 is outside 1..12".
    static std::size_t Offset(long i) {
        if (i < Lo || i > Hi) ThrowIndexOutOfRange(i, Lo, Hi);
        return static_cast<std::size_t>(i - Lo);
    }
    std::array<T, static_cast<std::size_t>(Hi - Lo + 1)> data_{};
};

// Two-dimensional fixed array, both ranges checked.
template <typename T, long Lo1, long Hi1, long Lo2, long Hi2> class Array2 {
public:
    // rows_[i] checks i against Lo1..Hi1, then [j] checks j against Lo2..Hi2.
    T& operator()(long i, long j) { return rows_[i][j]; }
    const T& operator()(long i, long j) const { return rows_[i][j]; }
    void Fill(const T& value) {
        for (auto& r : rows_)
            r.Fill(value);
    }
    bool operator==(const Array2&) const = default;

private:
    Array<Array<T, Lo2, Hi2>, Lo1, Hi1> rows_{};
};

// Three-dimensional fixed array, all ranges checked.
template <typename T, long Lo1, long Hi1, long Lo2, long Hi2, long Lo3, long Hi3> class Array3 {
public:
    // planes_[i] checks the first index, and the Array2 call checks the other two.
    T& operator()(long i, long j, long k) { return planes_[i](j, k); }
    const T& operator()(long i, long j, long k) const { return planes_[i](j, k); }
    void Fill(const T& value) {
        for (auto& p : planes_)
            p.Fill(value);
    }
    bool operator==(const Array3&) const = default;

private:
    Array<Array2<T, Lo2, Hi2, Lo3, Hi3>, Lo1, Hi1> planes_{};
};

} // namespace tormuna
