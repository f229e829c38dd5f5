#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Kestrolan::Mobile::Util {

// Storage of large series is recycled: a chart recomputes series of one length again and again,
// and fresh memory costs a page fault per page on first touch. Blocks of 64 KiB and more are
// kept after release, by exact size, up to 64 MiB in all. Thread-safe.
//
// A large block given `awayFrom` starts half a page from it (the two addresses' low twelve bits
// differ by about 2,048). A loop that writes a series while it reads its input a few values behind
// (a moving window, a lag) otherwise stalls on each such read whenever the two start at the same
// offset within a page, as every block straight from the system does: the processor takes the
// read for a write it has just queued to the same low address bits and waits for that write.
void* AllocateSeriesStorage(std::size_t bytes, const void* awayFrom = nullptr);
void ReleaseSeriesStorage(void* block, std::size_t bytes) noexcept;

// An allocator that leaves new doubles uninitialised (results are written in full by the
// operation that makes them, so zero-filling them first would be a wasted pass) and recycles
// large blocks, placed away from `awayFrom` when one is given (see AllocateSeriesStorage). Every
// instance frees what any other allocated.
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
    using value_type = T;
    using is_always_equal = std::true_type;
    T* allocate(std::size_t n) { return static_cast<T*>(AllocateSeriesStorage(n * sizeof(T), awayFrom)); }
    void deallocate(T* p, std::size_t n) noexcept { ReleaseSeriesStorage(p, n * sizeof(T)); }
    template <typename U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    explicit UninitialisedAllocator(const void* away) noexcept : awayFrom(away) {}
    template <typename U>
    UninitialisedAllocator(const UninitialisedAllocator<U>& other) noexcept : awayFrom(other.awayFrom) {}
    template <typename U>
    bool operator==(const UninitialisedAllocator<U>&) const noexcept {
        return true;
    }
    template <typename U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    const void* awayFrom = nullptr;
};

using SeriesValues = std::vector<double, UninitialisedAllocator<double>>;

// `n` uninitialised values for a series computed from the one stored at `input`.
inline SeriesValues SeriesValuesAwayFrom(const double* input, std::size_t n) {
    return SeriesValues(n, UninitialisedAllocator<double>(input));
}

// The running extremes as Add keeps them (NaN never moves them).
struct Extremes {
    double minimum;
    double maximum;
    Extremes();
    void Take(double v) {
        if (maximum < v) maximum = v;
        if (minimum > v) minimum = v;
    }
    // Takes every value, in eight independent lanes (the extremes do not depend on the order).
    void TakeAll(const double* values, std::size_t n);
};

// A growable series of doubles with running extremes; NaN is a gap and never moves them.
// Filled by one thread, then shared read-only.
class Timeseries {
public:
    Timeseries();
    virtual ~Timeseries();
    // Builds a series over `values` with extremes computed as Add would.
    static std::shared_ptr<Timeseries> FromValues(SeriesValues values);
    static std::shared_ptr<Timeseries> FromValues(const std::vector<double>& values);
    // Builds a series over `values` whose extremes the caller took as Add would.
    static std::shared_ptr<Timeseries> Adopt(SeriesValues values, const Extremes& extremes);

    virtual int GetLength() const;
    virtual bool IsEmpty() const;
    virtual double GetValue(int index) const;

    void Add(double value);
    double GetMinimum() const { return minimum_; }
    double GetMaximum() const { return maximum_; }
    double& operator[](int index) { return values_[static_cast<std::size_t>(index)]; }
    Timeseries& Append(const Timeseries& other);
    bool operator==(const Timeseries& other) const;

    // The stored values (one for a constant series); reading them needs no virtual call.
    const SeriesValues& Values() const { return values_; }
    void Reserve(int n) { values_.reserve(static_cast<std::size_t>(n)); }

    std::shared_ptr<Timeseries> Abs() const;
    // The right operand is read up to its length; past it the value is NaN.
    std::shared_ptr<Timeseries> Add(const Timeseries& other) const;
    std::shared_ptr<Timeseries> Subtract(const Timeseries& other) const;
    std::shared_ptr<Timeseries> Multiply(double k) const;
    std::shared_ptr<Timeseries> Divide(double k) const;
    // A zero divisor gives exactly 0.
    std::shared_ptr<Timeseries> Divide(const Timeseries& other) const;
    std::shared_ptr<Timeseries> Mid(const Timeseries& other) const;
    // A negative shift gives an all-NaN series.
    std::shared_ptr<Timeseries> ShiftRight(int n) const;
    std::shared_ptr<Timeseries> Floor(double bound) const;
    std::shared_ptr<Timeseries> Ceil(double bound) const;

protected:
    double minimum_;
    double maximum_;
    SeriesValues values_;
};

// One value that answers for any position of a nominal length (reference levels).
class SingleValueTimeseries : public Timeseries {
public:
    SingleValueTimeseries(double value, int length);
    int GetLength() const override { return length_; }
    bool IsEmpty() const override { return GetLength() == 0; }
    double GetValue(int) const override { return values_[0]; }

private:
    int length_;
};

// Copies every value of `series` (any kind) into a plain vector.
std::vector<double> ReadValues(const Timeseries& series);

}  // namespace Kestrolan::Mobile::Util
