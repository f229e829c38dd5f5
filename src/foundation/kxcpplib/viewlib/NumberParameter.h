#pragma once

#include <memory>
#include <string>

#include "src/foundation/kxcpplib/viewlib/Parameter.h"

// The base of the number kinds (T = int or double): a current and a default
// value, optional inclusive limits, checked setters, the text forms and the
// value reader. Kinds with limits read them from the metadata (hasMinValue,
// [minValue], hasMaxValue, [maxValue], then the kind's own fields); kinds
// without limits read no metadata and take any value.
template <typename T>
class NumberParameter : public Parameter {
public:
    T currentValue() const { return currentValue_; }
    T defaultValue() const { return defaultValue_; }
    bool hasMinValue() const { return hasMinValue_; }
    T minValue() const { return minValue_; }
    bool hasMaxValue() const { return hasMaxValue_; }
    T maxValue() const { return maxValue_; }

    // Checked against the limits (minimum first): ParameterValidationException,
    // value unchanged.
    void setCurrentValue(T value);
    void setDefaultValue(T value);
    void setCurrentValue(const std::string& text) override;
    void setDefaultValue(const std::string& text) override;

    // Integers in decimal; reals with six significant digits (2.5, 2,
    // 0.0001, 1.23457e+06).
    std::string currentValueString() const override;
    std::string defaultValueString() const override;
    Unmarshaller& unmarshalMetadata(Unmarshaller& reader) override;
    Unmarshaller& unmarshalData(Unmarshaller& reader, bool asDefault) override;

protected:
    // `kindName` names the kind in failure messages ("IntegerParameter: input
    // value is ...").
    NumberParameter(const char* kindName, bool withLimits, Type type, const std::string& key, const std::string& label,
                    const std::string& description, bool visible, bool extraFlag);
    // Values and limits into a copy of the same kind.
    void copyNumbersTo(NumberParameter& copy) const;
    // The kind's metadata after the limits; reader errors pass through.
    virtual void unmarshalMoreMetadata(Unmarshaller&) {}

private:
    T checked(T value) const;
    T fromText(const std::string& text) const;

    const char* kindName_;
    bool withLimits_;
    T currentValue_{};
    T defaultValue_{};
    bool hasMinValue_ = false;
    T minValue_{};
    bool hasMaxValue_ = false;
    T maxValue_{};
};

extern template class NumberParameter<int>;
extern template class NumberParameter<double>;
