#pragma once

#include <memory>
#include <string>

#include "src/foundation/kxcpplib/viewlib/Parameter.h"

// A parameter naming a row of a table by number; no limits.
class RowParameter : public Parameter {
public:
    // Values 0 until an argument list sets them.
    static std::shared_ptr<RowParameter> createRowParameter(const std::string& key, const std::string& label,
                                                            const std::string& description, bool visible,
                                                            bool extraFlag);

    int currentValue() const { return currentValue_; }
    int defaultValue() const { return defaultValue_; }
    void setCurrentValue(const std::string& text) override;
    void setDefaultValue(const std::string& text) override;

    std::shared_ptr<Parameter> createParameter() const override;
    std::string currentValueString() const override { return std::to_string(currentValue_); }
    std::string defaultValueString() const override { return std::to_string(defaultValue_); }
    Unmarshaller& unmarshalData(Unmarshaller& reader, bool asDefault) override;

private:
    using Parameter::Parameter;
    static int fromText(const std::string& text);

    int currentValue_ = 0;
    int defaultValue_ = 0;
};
