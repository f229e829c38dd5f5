#pragma once

#include <memory>
#include <string>

#include "src/foundation/kxcpplib/viewlib/Parameter.h"

// A yes/no parameter; its text forms are "true" and "false".
class BooleanParameter : public Parameter {
public:
    // Both values false until an argument list sets them.
    static std::shared_ptr<BooleanParameter> createBooleanParameter(const std::string& key, const std::string& label,
                                                                    const std::string& description, bool visible,
                                                                    bool extraFlag);

    bool currentValue() const { return currentValue_; }
    bool defaultValue() const { return defaultValue_; }
    // The editing screen toggles the value: no check.
    void setCurrentValue(bool value) { currentValue_ = value; }
    // Exactly "true" or "false".
    void setCurrentValue(const std::string& text) override;
    // A literal text goes to the text setter, never through a pointer-to-bool conversion.
    void setCurrentValue(const char* text) { setCurrentValue(std::string(text)); }
    void setDefaultValue(const std::string& text) override;

    std::shared_ptr<Parameter> createParameter() const override;
    std::string currentValueString() const override;
    std::string defaultValueString() const override;
    Unmarshaller& unmarshalData(Unmarshaller& reader, bool asDefault) override;

private:
    using Parameter::Parameter;

    bool currentValue_ = false;
    bool defaultValue_ = false;
};
