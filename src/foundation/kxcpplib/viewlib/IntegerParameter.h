#pragma once

#include <memory>
#include <string>

#include "src/foundation/kxcpplib/viewlib/Parameter.h"

// A whole-number parameter with optional inclusive limits.
class IntegerParameter : public Parameter {
public:
    // Values 0 and no limits until the metadata and an argument list are read.
    static std::shared_ptr<IntegerParameter> createIntegerParameter(const std::string& key, const std::string& label,
                                                                    const std::string& description, bool visible,
                                                                    bool extraFlag);

    int currentValue() const { return currentValue_; }
    int defaultValue() const { return defaultValue_; }
    bool hasMinValue() const { return hasMinValue_; }
    int minValue() const { return minValue_; }
    bool hasMaxValue() const { return hasMaxValue_; }
    int maxValue() const { return maxValue_; }

    // Checked against the limits (minimum first).
    void setCurrentValue(int value);
    void setDefaultValue(int value);
    void setCurrentValue(const std::string& text) override;
    void setDefaultValue(const std::string& text) override;

    std::shared_ptr<Parameter> createParameter() const override;
    std::string currentValueString() const override;
    std::string defaultValueString() const override;
    // hasMinValue, [minValue], hasMaxValue, [maxValue].
    Unmarshaller& unmarshalMetadata(Unmarshaller& reader) override;
    Unmarshaller& unmarshalData(Unmarshaller& reader, bool asDefault) override;

private:
    using Parameter::Parameter;
    int checked(int value) const;
    static int fromText(const std::string& text);

    int currentValue_ = 0;
    int defaultValue_ = 0;
    bool hasMinValue_ = false;
    int minValue_ = 0;
    bool hasMaxValue_ = false;
    int maxValue_ = 0;
};
