#include "src/chart/series/Timeseries.h"

#include <cmath>
#include <limits>

#include "src/chart/engine/Numbers.h"

namespace Kestrolan::Mobile::Util {

namespace {

// The value of `s` at i, or NaN past its end (the mended read of a shorter right operand).
template <typename F>
std::shared_ptr<Timeseries> Binary(const Timeseries& self, const Timeseries& other, F f) {
    const int n = self.GetLength();
    const int m = other.GetLength();
    SeriesValues out(static_cast<std::size_t>(n));
    Extremes extremes;
    const double* a = self.Values().data();
    const bool stored = static_cast<int>(other.Values().size()) == m;
    const double* b = other.Values().data();
    for (int i = 0; i < n; ++i) {
        const double bv = i < m ? (stored ? b[i] : other.GetValue(i)) : kNaN;
        const double v = f(a[i], bv);
        out[static_cast<std::size_t>(i)] = v;
        extremes.Take(v);
    }
    return Timeseries::Adopt(std::move(out), extremes);
}

template <typename F>
std::shared_ptr<Timeseries> Unary(const Timeseries& self, F f) {
    const int n = self.GetLength();
    SeriesValues out(static_cast<std::size_t>(n));
    Extremes extremes;
    const double* a = self.Values().data();
    for (int i = 0; i < n; ++i) {
        const double v = f(a[i]);
        out[static_cast<std::size_t>(i)] = v;
        extremes.Take(v);
    }
    return Timeseries::Adopt(std::move(out), extremes);
}
}  // namespace

Timeseries::Timeseries() : minimum_(kMax), maximum_(-kMax) {}
Timeseries::~Timeseries() = default;

Extremes::Extremes() : minimum(kMax), maximum(-kMax) {}

std::shared_ptr<Timeseries> Timeseries::FromValues(SeriesValues values) {
    Extremes extremes;
    for (double v : values) extremes.Take(v);
    return Adopt(std::move(values), extremes);
}

std::shared_ptr<Timeseries> Timeseries::FromValues(const std::vector<double>& values) {
    return FromValues(SeriesValues(values.begin(), values.end()));
}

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

Timeseries& Timeseries::Append(const Timeseries& other) {
    if (other.maximum_ > maximum_) maximum_ = other.maximum_;
    if (other.minimum_ < minimum_) minimum_ = other.minimum_;
    values_.insert(values_.begin(), other.values_.begin(), other.values_.end());
    return *this;
}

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
std::shared_ptr<Timeseries> Timeseries::Divide(const Timeseries& other) const {
    return Binary(*this, other, [](double a, double b) { return b != 0 ? a / b : 0.0; });
}
std::shared_ptr<Timeseries> Timeseries::Mid(const Timeseries& other) const {
    return Binary(*this, other, [](double a, double b) { return (a + b) * 0.5; });
}
std::shared_ptr<Timeseries> Timeseries::ShiftRight(int n) const {
    const int len = GetLength();
    SeriesValues out(static_cast<std::size_t>(len), kNaN);
    if (n >= 0)
        for (int i = n; i < len; ++i) out[static_cast<std::size_t>(i)] = values_[static_cast<std::size_t>(i - n)];
    return FromValues(std::move(out));
}
std::shared_ptr<Timeseries> Timeseries::Floor(double bound) const {
    return Unary(*this, [bound](double v) { return (v < bound || std::isnan(v)) ? bound : v; });
}
std::shared_ptr<Timeseries> Timeseries::Ceil(double bound) const {
    return Unary(*this, [bound](double v) { return (v > bound || std::isnan(v)) ? bound : v; });
}

SingleValueTimeseries::SingleValueTimeseries(double value, int length) : length_(length) { Timeseries::Add(value); }

std::vector<double> ReadValues(const Timeseries& series) {
    const int n = series.GetLength();
    if (static_cast<int>(series.Values().size()) == n) return {series.Values().begin(), series.Values().end()};
    std::vector<double> out(static_cast<std::size_t>(n > 0 ? n : 0));
    for (int i = 0; i < n; ++i) out[static_cast<std::size_t>(i)] = series.GetValue(i);
    return out;
}

}  // namespace Kestrolan::Mobile::Util
