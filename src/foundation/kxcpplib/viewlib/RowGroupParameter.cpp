#include "src/foundation/kxcpplib/viewlib/RowGroupParameter.h"

#include "src/foundation/kxcpplib/ParameterValidationException.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"

std::shared_ptr<RowGroupParameter> RowGroupParameter::createRowGroupParameter(const std::string& key, const std::string& label,
                                                            const std::string& description, bool visible,
                                                            bool extraFlag) {
    return std::shared_ptr<RowGroupParameter>(new RowGroupParameter(ROW_GROUP_PARAMETER, key, label, description, visible, extraFlag));
}

int RowGroupParameter::fromText(const std::string& text) {
    int value = 0;
    if (!parameterTextToInt(text, value)) {
        throw ParameterValidationException("RowGroupParameter::setCurrentValue value is not an int");
    }
    return value;
}

void RowGroupParameter::setCurrentValue(const std::string& text) { currentValue_ = fromText(text); }

void RowGroupParameter::setDefaultValue(const std::string& text) { defaultValue_ = fromText(text); }

std::shared_ptr<Parameter> RowGroupParameter::createParameter() const {
    std::shared_ptr<RowGroupParameter> copy = createRowGroupParameter(key(), label(), description(), visible(), extraFlag());
    copy->currentValue_ = currentValue_;
    copy->defaultValue_ = defaultValue_;
    return copy;
}

Unmarshaller& RowGroupParameter::unmarshalData(Unmarshaller& reader, bool asDefault) {
    const int value = reader.readInt();
    if (asDefault) defaultValue_ = value;
    currentValue_ = value;
    return reader;
}
