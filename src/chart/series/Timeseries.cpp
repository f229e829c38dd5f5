/*
 * Holds a series' values with their running extremes, its element-wise arithmetic and the storage
 * its values live in. Each arithmetic operation fills a new vector, takes the extremes in a second
 * pass and ends in Adopt, which wraps both in a new series and leaves the operands unchanged.
 * Large vectors draw their memory from one process-wide pool behind a mutex, and each such block
 * remembers its true start, so that it can be returned whatever its placement.
 */
#include "src/chart/series/Timeseries.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <new>

#include "src/chart/engine/Numbers.h"
#include "src/chart/series/ExtremeLanes.h"

namespace Kestrolan::Mobile::Util {

namespace {

// The value of `s` at i, or NaN past its end (the mended read of a shorter right operand).
template <typename F>
std::shared_ptr<Timeseries> Binary(const Timeseries& self, const Timeseries& other, F f) {
    // The result has the left operand's length: 5 values plus 3 give 5, the last two computed with
    // NaN.
    const int n = self.GetLength();
    const int m = other.GetLength();
    SeriesValues out(static_cast<std::size_t>(n));
    Extremes extremes;
    const double* a = self.Values().data();
    // A constant series stores one value for a longer length, so b[i] would run past it; GetValue
    // answers instead.
    const bool stored = static_cast<int>(other.Values().size()) == m;
    const double* b = other.Values().data();
    for (int i = 0; i < n; ++i) {
        const double bv = i < m ? (stored ? b[i] : other.GetValue(i)) : kNaN;
        out[static_cast<std::size_t>(i)] = f(a[i], bv);
    }
    extremes.TakeAll(out.data(), out.size());
    return Timeseries::Adopt(std::move(out), extremes);
}

template <typename F>
std::shared_ptr<Timeseries> Unary(const Timeseries& self, F f) {
    const int n = self.GetLength();
    SeriesValues out(static_cast<std::size_t>(n));
    Extremes extremes;
    const double* a = self.Values().data();
    for (int i = 0; i < n; ++i) out[static_cast<std::size_t>(i)] = f(a[i]);
    extremes.TakeAll(out.data(), out.size());
    return Timeseries::Adopt(std::move(out), extremes);
}
}  // namespace

// An empty or all-NaN series keeps kMax as its minimum and -kMax as its maximum.
Timeseries::Timeseries() : minimum_(kMax), maximum_(-kMax) {}
Timeseries::~Timeseries() = default;

namespace {
// 64 KiB is 8,192 doubles. Allocation and release must test the same limit, for only blocks from
// this size up carry the pointer that RawBlock reads.
constexpr std::size_t kRecycledMinimum = 64 * 1024;
constexpr std::size_t kRecycledTotal = 64 * 1024 * 1024;

// The keys are the requested bytes without the placement room, and total is their sum. The
// pointers are raw starts, so a reused block can be placed afresh for another input.
struct StoragePool {
    std::mutex mutex;  // guards blocks and total
    std::multimap<std::size_t, void*> blocks;
    std::size_t total = 0;
};

StoragePool& Pool() {
    // Never destroyed: series may be released during static destruction.
    static auto* pool = new StoragePool;
    return *pool;
}
}  // namespace

namespace {
// Both must stay powers of two for the masks in Place. The room suffices: 8 bytes of pointer, at
// most 63 to the next line and at most 4,032 within the page make 4,103 of 4,160.
constexpr std::uintptr_t kPage = 4096;
constexpr std::uintptr_t kLine = 64;
// A large block is taken with room for the pointer to its start and for any line within a page.
constexpr std::size_t kPlacementRoom = kPage + kLine;

// The values' start within `raw`: the first line after the pointer to `raw`, or the first line
// after it half a page from `awayFrom`. The pointer is kept just before the values.
void* Place(void* raw, const void* awayFrom) {
    const auto first = reinterpret_cast<std::uintptr_t>(raw) + sizeof(void*);
    std::uintptr_t at = (first + kLine - 1) & ~(kLine - 1);
    if (awayFrom) {
        // The wanted offset within a page, rounded down to a line: 0x800 for awayFrom at offset
        // 0x010. With `at` at offset 0x040 the next line adds 0x7C0; its mask turns a negative
        // difference into a step forward into the next page.
        const std::uintptr_t wanted = (reinterpret_cast<std::uintptr_t>(awayFrom) + kPage / 2) & (kPage - kLine);
        at += (wanted - at) & (kPage - 1);
    }
    void* values = reinterpret_cast<void*>(at);
    static_cast<void**>(values)[-1] = raw;
    return values;
}

void* RawBlock(void* values) { return static_cast<void**>(values)[-1]; }
}  // namespace

void* AllocateSeriesStorage(std::size_t bytes, const void* awayFrom) {
    if (bytes < kRecycledMinimum) return ::operator new(bytes);
    void* raw = nullptr;
    {
        StoragePool& pool = Pool();
        std::lock_guard<std::mutex> lock(pool.mutex);
        // The block of this size released last: the cache most likely still holds some of it.
        auto it = pool.blocks.upper_bound(bytes);
        // upper_bound is one past the blocks of this size. The step back may land on a smaller
        // block, hence the comparison of sizes; at begin there is nothing to step back to.
        if (it != pool.blocks.begin() && (--it)->first == bytes) {
            raw = it->second;
            pool.blocks.erase(it);
            pool.total -= bytes;
        }
    }
    if (!raw) raw = ::operator new(bytes + kPlacementRoom);
    return Place(raw, awayFrom);
}

// `bytes` must be the size asked for at allocation: it chooses the same branch and becomes the key
// for reuse.
void ReleaseSeriesStorage(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes < kRecycledMinimum) {
        ::operator delete(block);
        return;
    }
    void* raw = RawBlock(block);
    {
        StoragePool& pool = Pool();
        std::lock_guard<std::mutex> lock(pool.mutex);
        if (pool.total + bytes <= kRecycledTotal) {
            // emplace allocates a node and may throw, which must not leave this noexcept function.
            // total grows only once it has succeeded, and a failure falls through to the delete.
            try {
                pool.blocks.emplace(bytes, raw);
                pool.total += bytes;
                return;
            } catch (...) {
            }
        }
    }
    ::operator delete(raw);
}

Extremes::Extremes() : minimum(kMax), maximum(-kMax) {}

void Extremes::TakeAll(const double* values, std::size_t n) {
    std::size_t i = 0;
#if defined(__SSE2__)
    // The lanes start from the current extremes, so a second call adds to the first. Of 19 values,
    // 16 go through the lanes and 3 through Take.
    ExtremeLanes lanes(*this);
    for (; i + 8 <= n; i += 8)
        for (int k = 0; k < ExtremeLanes::kPairs; ++k)
            lanes.Take(k, _mm_loadu_pd(values + i + 2 * static_cast<std::size_t>(k)));
    lanes.MergeInto(*this);
#endif
    for (; i < n; ++i) Take(values[i]);
}

std::shared_ptr<Timeseries> Timeseries::FromValues(SeriesValues values) {
    Extremes extremes;
    extremes.TakeAll(values.data(), values.size());
    return Adopt(std::move(values), extremes);
}

std::shared_ptr<Timeseries> Timeseries::FromValues(const std::vector<double>& values) {
    return FromValues(SeriesValues(values.begin(), values.end()));
}

// The extremes are stored unchecked; wrong ones would also make operator== fail on equal values.
std::shared_ptr<Timeseries> Timeseries::Adopt(SeriesValues values, const Extremes& extremes) {
    auto s = std::make_shared<Timeseries>();
    s->minimum_ = extremes.minimum;
    s->maximum_ = extremes.maximum;
    s->values_ = std::move(values);
    return s;
}

int Timeseries::GetLength() const { return static_cast<int>(values_.size()); }
bool Timeseries::IsEmpty() const { return values_.empty(); }
double Timeseries::GetValue(int index) const { return values_[static_cast<std::size_t>(index)]; }

void Timeseries::Add(double value) {
    values_.push_back(value);
    if (maximum_ < value) maximum_ = value;
    if (minimum_ > value) minimum_ = value;
}

// The other's values go in front: 3, 4 with 1, 2 appended becomes 1, 2, 3, 4.
Timeseries& Timeseries::Append(const Timeseries& other) {
    if (other.maximum_ > maximum_) maximum_ = other.maximum_;
    if (other.minimum_ < minimum_) minimum_ = other.minimum_;
    values_.insert(values_.begin(), other.values_.begin(), other.values_.end());
    return *this;
}

// NaN differs from itself, so a series with a gap is not equal even to its own copy.
bool Timeseries::operator==(const Timeseries& other) const {
    if (maximum_ != other.maximum_ || minimum_ != other.minimum_ || values_.size() != other.values_.size())
        return false;
    for (std::size_t i = 0; i < values_.size(); ++i)
        if (!(values_[i] == other.values_[i])) return false;
    return true;
}

std::shared_ptr<Timeseries> Timeseries::Abs() const {
    return Unary(*this, [](double v) { return std::fabs(v); });
}
std::shared_ptr<Timeseries> Timeseries::Add(const Timeseries& other) const {
    return Binary(*this, other, [](double a, double b) { return a + b; });
}
std::shared_ptr<Timeseries> Timeseries::Subtract(const Timeseries& other) const {
    return Binary(*this, other, [](double a, double b) { return a - b; });
}
std::shared_ptr<Timeseries> Timeseries::Multiply(double k) const {
    return Unary(*this, [k](double v) { return v * k; });
}
std::shared_ptr<Timeseries> Timeseries::Divide(double k) const {
    return Unary(*this, [k](double v) { return v / k; });
}
// Past the right operand's end b is NaN, and NaN != 0 holds, so the result there is NaN, not 0.
std::shared_ptr<Timeseries> Timeseries::Divide(const Timeseries& other) const {
    return Binary(*this, other, [](double a, double b) { return b != 0 ? a / b : 0.0; });
}
std::shared_ptr<Timeseries> Timeseries::Mid(const Timeseries& other) const {
    return Binary(*this, other, [](double a, double b) { return (a + b) * 0.5; });
}
std::shared_ptr<Timeseries> Timeseries::ShiftRight(int n) const {
    const int len = GetLength();
    // Values are read n places behind the one written, hence storage away from the input. Shifting
    // 1, 2, 3, 4 by 2 gives NaN, NaN, 1, 2.
    SeriesValues out(static_cast<std::size_t>(len), kNaN, UninitialisedAllocator<double>(values_.data()));
    if (n >= 0)
        for (int i = n; i < len; ++i) out[static_cast<std::size_t>(i)] = values_[static_cast<std::size_t>(i - n)];
    return FromValues(std::move(out));
}
// A gap becomes the bound as well: with 0, the values -2, NaN, 5 give 0, 0, 5.
std::shared_ptr<Timeseries> Timeseries::Floor(double bound) const {
    return Unary(*this, [bound](double v) { return (v < bound || std::isnan(v)) ? bound : v; });
}
std::shared_ptr<Timeseries> Timeseries::Ceil(double bound) const {
    return Unary(*this, [bound](double v) { return (v > bound || std::isnan(v)) ? bound : v; });
}

SingleValueTimeseries::SingleValueTimeseries(double value, int length) : length_(length) { Timeseries::Add(value); }

std::vector<double> ReadValues(const Timeseries& series) {
    const int n = series.GetLength();
    // A longer constant series fails this test and is read index by index; a negative length gives
    // an empty vector.
    if (static_cast<int>(series.Values().size()) == n) return {series.Values().begin(), series.Values().end()};
    std::vector<double> out(static_cast<std::size_t>(n > 0 ? n : 0));
    for (int i = 0; i < n; ++i) out[static_cast<std::size_t>(i)] = series.GetValue(i);
    return out;
}

}  // namespace Kestrolan::Mobile::Util
