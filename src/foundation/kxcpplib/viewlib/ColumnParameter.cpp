#include "src/foundation/kxcpplib/viewlib/ColumnParameter.h"

#include "src/foundation/kxcpplib/ParameterValidationException.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"

std::shared_ptr<ColumnParameter> ColumnParameter::createColumnParameter(const std::string& key, const std::string& label,
                                                            const std::string& description, bool visible,
                                                            bool extraFlag) {
    return std::shared_ptr<ColumnParameter>(new ColumnParameter(COLUMN_PARAMETER, key, label, description, visible, extraFlag));
}

int ColumnParameter::fromText(const std::string& text) {
    int value = 0;
    if (!parameterTextToInt(text, value)) {
        throw ParameterValidationException("ColumnParameter::setCurrentValue value is not an int");
    }
    return value;
}

void ColumnParameter::setCurrentValue(const std::string& text) { currentValue_ = fromText(text); }

void ColumnParameter::setDefaultValue(const std::string& text) { defaultValue_ = fromText(text); }

std::shared_ptr<Parameter> ColumnParameter::createParameter() const {
    std::shared_ptr<ColumnParameter> copy = createColumnParameter(key(), label(), description(), visible(), extraFlag());
    copy->currentValue_ = currentValue_;
    copy->defaultValue_ = defaultValue_;
    return copy;
}

Unmarshaller& ColumnParameter::unmarshalData(Unmarshaller& reader, bool asDefault) {
    const int value = reader.readInt();
    if (asDefault) defaultValue_ = value;
    currentValue_ = value;
    return reader;
}
