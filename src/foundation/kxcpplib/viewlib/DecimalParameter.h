#pragma once

#include <memory>
#include <string>

#include "src/foundation/kxcpplib/viewlib/Parameter.h"

// A real-number parameter with optional inclusive limits; sent back in the %g form.
class DecimalParameter : public Parameter {
public:
    // Values 0 and no limits until the metadata and an argument list are read.
    static std::shared_ptr<DecimalParameter> createDecimalParameter(const std::string& key, const std::string& label,
                                                                    const std::string& description, bool visible,
                                                                    bool extraFlag);

    double currentValue() const { return currentValue_; }
    double defaultValue() const { return defaultValue_; }
    bool hasMinValue() const { return hasMinValue_; }
    double minValue() const { return minValue_; }
    bool hasMaxValue() const { return hasMaxValue_; }
    double maxValue() const { return maxValue_; }
    int extraInt() const { return extraInt_; }

    // Checked against the limits (minimum first).
    void setCurrentValue(double value);
    void setDefaultValue(double value);
    void setCurrentValue(const std::string& text) override;
    void setDefaultValue(const std::string& text) override;

    std::shared_ptr<Parameter> createParameter() const override;
    // Six significant digits: 2.5, 2, 0.0001, 1.23457e+06.
    std::string currentValueString() const override;
    std::string defaultValueString() const override;
    // hasMinValue, [minValue], hasMaxValue, [maxValue], extraInt.
    Unmarshaller& unmarshalMetadata(Unmarshaller& reader) override;
    Unmarshaller& unmarshalData(Unmarshaller& reader, bool asDefault) override;

private:
    using Parameter::Parameter;
    double checked(double value) const;
    static double fromText(const std::string& text);

    double currentValue_ = 0;
    double defaultValue_ = 0;
    bool hasMinValue_ = false;
    double minValue_ = 0;
    bool hasMaxValue_ = false;
    double maxValue_ = 0;
    int extraInt_ = 0;
};
