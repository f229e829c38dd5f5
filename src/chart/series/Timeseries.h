#pragma once

#include <memory>
#include <vector>

namespace Kestrolan::Mobile::Util {

// A growable series of doubles with running extremes; NaN is a gap and never moves them.
// Filled by one thread, then shared read-only.
class Timeseries {
public:
    Timeseries();
    virtual ~Timeseries();
    // Builds a series over `values` with extremes computed as Add would.
    static std::shared_ptr<Timeseries> FromValues(std::vector<double> values);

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
    const std::vector<double>& Values() const { return values_; }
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
    std::vector<double> values_;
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
