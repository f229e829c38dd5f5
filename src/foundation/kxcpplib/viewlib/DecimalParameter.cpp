#include "src/foundation/kxcpplib/viewlib/DecimalParameter.h"

#include <locale>
#include <sstream>

#include "src/foundation/kxcpplib/IOException.h"
#include "src/foundation/kxcpplib/ParameterValidationException.h"
#include "src/foundation/kxcpplib/ParsingException.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"

namespace {

std::string decimalParameterText(double value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

}  // namespace

std::shared_ptr<DecimalParameter> DecimalParameter::createDecimalParameter(const std::string& key,
                                                                           const std::string& label,
                                                                           const std::string& description,
                                                                           bool visible, bool extraFlag) {
    return std::shared_ptr<DecimalParameter>(
        new DecimalParameter(DECIMAL_PARAMETER, key, label, description, visible, extraFlag));
}

double DecimalParameter::checked(double value) const {
    if (hasMinValue_ && value < minValue_) {
        throw ParameterValidationException("DecimalParameter: input value is smaller than min value");
    }
    if (hasMaxValue_ && value > maxValue_) {
        throw ParameterValidationException("DecimalParameter: input value is greater than max value");
    }
    return value;
}

double DecimalParameter::fromText(const std::string& text) {
    double value = 0;
    if (!parameterTextToDouble(text, value)) {
        throw ParameterValidationException("DecimalParameter::setCurrentValue value is not an int");
    }
    return value;
}

void DecimalParameter::setCurrentValue(double value) { currentValue_ = checked(value); }

void DecimalParameter::setDefaultValue(double value) { defaultValue_ = checked(value); }

void DecimalParameter::setCurrentValue(const std::string& text) { setCurrentValue(fromText(text)); }

void DecimalParameter::setDefaultValue(const std::string& text) { setDefaultValue(fromText(text)); }

std::shared_ptr<Parameter> DecimalParameter::createParameter() const {
    std::shared_ptr<DecimalParameter> copy = createDecimalParameter(key(), label(), description(), visible(), extraFlag());
    copy->currentValue_ = currentValue_;
    copy->defaultValue_ = defaultValue_;
    copy->hasMinValue_ = hasMinValue_;
    copy->minValue_ = minValue_;
    copy->hasMaxValue_ = hasMaxValue_;
    copy->maxValue_ = maxValue_;
    copy->extraInt_ = extraInt_;
    return copy;
}

std::string DecimalParameter::currentValueString() const { return decimalParameterText(currentValue_); }

std::string DecimalParameter::defaultValueString() const { return decimalParameterText(defaultValue_); }

Unmarshaller& DecimalParameter::unmarshalMetadata(Unmarshaller& reader) {
    try {
        hasMinValue_ = reader.readBool();
        if (hasMinValue_) minValue_ = reader.readDouble();
        hasMaxValue_ = reader.readBool();
        if (hasMaxValue_) maxValue_ = reader.readDouble();
        extraInt_ = reader.readInt();
    } catch (const IOException& e) {
        throw ParsingException("DecimalParameter:unmarshalMetadata: " + e.reason(), "");
    }
    return reader;
}

Unmarshaller& DecimalParameter::unmarshalData(Unmarshaller& reader, bool asDefault) {
    const double value = reader.readDouble();
    if (asDefault) setDefaultValue(value);
    setCurrentValue(value);
    return reader;
}
