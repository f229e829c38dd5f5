#include "src/foundation/kxcpplib/viewlib/RowParameter.h"

#include "src/foundation/kxcpplib/ParameterValidationException.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"

std::shared_ptr<RowParameter> RowParameter::createRowParameter(const std::string& key, const std::string& label,
                                                            const std::string& description, bool visible,
                                                            bool extraFlag) {
    return std::shared_ptr<RowParameter>(new RowParameter(ROW_PARAMETER, key, label, description, visible, extraFlag));
}

int RowParameter::fromText(const std::string& text) {
    int value = 0;
    if (!parameterTextToInt(text, value)) {
        throw ParameterValidationException("RowParameter::setCurrentValue value is not an int");
    }
    return value;
}

void RowParameter::setCurrentValue(const std::string& text) { currentValue_ = fromText(text); }

void RowParameter::setDefaultValue(const std::string& text) { defaultValue_ = fromText(text); }

std::shared_ptr<Parameter> RowParameter::createParameter() const {
    std::shared_ptr<RowParameter> copy = createRowParameter(key(), label(), description(), visible(), extraFlag());
    copy->currentValue_ = currentValue_;
    copy->defaultValue_ = defaultValue_;
    return copy;
}

Unmarshaller& RowParameter::unmarshalData(Unmarshaller& reader, bool asDefault) {
    const int value = reader.readInt();
    if (asDefault) defaultValue_ = value;
    currentValue_ = value;
    return reader;
}
