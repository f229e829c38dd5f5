#include "src/foundation/kxcpplib/viewlib/IntegerParameter.h"

#include "src/foundation/kxcpplib/IOException.h"
#include "src/foundation/kxcpplib/ParameterValidationException.h"
#include "src/foundation/kxcpplib/ParsingException.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"

std::shared_ptr<IntegerParameter> IntegerParameter::createIntegerParameter(const std::string& key,
                                                                           const std::string& label,
                                                                           const std::string& description,
                                                                           bool visible, bool extraFlag) {
    return std::shared_ptr<IntegerParameter>(
        new IntegerParameter(INTEGER_PARAMETER, key, label, description, visible, extraFlag));
}

int IntegerParameter::checked(int value) const {
    if (hasMinValue_ && value < minValue_) {
        throw ParameterValidationException("IntegerParameter: input value is smaller than min value");
    }
    if (hasMaxValue_ && value > maxValue_) {
        throw ParameterValidationException("IntegerParameter: input value is greater than max value");
    }
    return value;
}

int IntegerParameter::fromText(const std::string& text) {
    int value = 0;
    if (!parameterTextToInt(text, value)) {
        throw ParameterValidationException("IntegerParameter::setCurrentValue value is not an int");
    }
    return value;
}

void IntegerParameter::setCurrentValue(int value) { currentValue_ = checked(value); }

void IntegerParameter::setDefaultValue(int value) { defaultValue_ = checked(value); }

void IntegerParameter::setCurrentValue(const std::string& text) { setCurrentValue(fromText(text)); }

void IntegerParameter::setDefaultValue(const std::string& text) { setDefaultValue(fromText(text)); }

std::shared_ptr<Parameter> IntegerParameter::createParameter() const {
    std::shared_ptr<IntegerParameter> copy = createIntegerParameter(key(), label(), description(), visible(), extraFlag());
    copy->currentValue_ = currentValue_;
    copy->defaultValue_ = defaultValue_;
    copy->hasMinValue_ = hasMinValue_;
    copy->minValue_ = minValue_;
    copy->hasMaxValue_ = hasMaxValue_;
    copy->maxValue_ = maxValue_;
    return copy;
}

std::string IntegerParameter::currentValueString() const { return std::to_string(currentValue_); }

std::string IntegerParameter::defaultValueString() const { return std::to_string(defaultValue_); }

Unmarshaller& IntegerParameter::unmarshalMetadata(Unmarshaller& reader) {
    try {
        hasMinValue_ = reader.readBool();
        if (hasMinValue_) minValue_ = reader.readInt();
        hasMaxValue_ = reader.readBool();
        if (hasMaxValue_) maxValue_ = reader.readInt();
    } catch (const IOException& e) {
        throw ParsingException("IntegerParameter:unmarshalMetadata: " + e.reason(), "");
    }
    return reader;
}

Unmarshaller& IntegerParameter::unmarshalData(Unmarshaller& reader, bool asDefault) {
    const int value = reader.readInt();
    if (asDefault) setDefaultValue(value);
    setCurrentValue(value);
    return reader;
}
