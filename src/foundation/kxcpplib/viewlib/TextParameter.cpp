#include "src/foundation/kxcpplib/viewlib/TextParameter.h"

#include "src/foundation/kxcpplib/IOException.h"
#include "src/foundation/kxcpplib/ParameterValidationException.h"
#include "src/foundation/kxcpplib/ParsingException.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"

std::shared_ptr<TextParameter> TextParameter::createTextParameter(const std::string& key, const std::string& label,
                                                                  const std::string& description, bool visible,
                                                                  bool extraFlag) {
    return std::shared_ptr<TextParameter>(new TextParameter(TEXT_PARAMETER, key, label, description, visible, extraFlag));
}

const std::string& TextParameter::checked(const std::string& text) const {
    const long long length = static_cast<long long>(text.size());
    if (length < minLength_) {
        throw ParameterValidationException("TextParameter: length of input value is smaller than min length");
    }
    if (maxLength_ != -1 && length > maxLength_) {
        throw ParameterValidationException("TextParameter: length of input value is greater than max length");
    }
    if (!legalCharacters_.empty() && text.find_first_not_of(legalCharacters_) != std::string::npos) {
        throw ParameterValidationException("TextParameter: input value contains a character that is not a legal character");
    }
    return text;
}

void TextParameter::setCurrentValue(const std::string& text) { currentValue_ = checked(text); }

void TextParameter::setDefaultValue(const std::string& text) { defaultValue_ = checked(text); }

std::shared_ptr<Parameter> TextParameter::createParameter() const {
    std::shared_ptr<TextParameter> copy = createTextParameter(key(), label(), description(), visible(), extraFlag());
    copy->currentValue_ = currentValue_;
    copy->defaultValue_ = defaultValue_;
    copy->minLength_ = minLength_;
    copy->maxLength_ = maxLength_;
    copy->legalCharacters_ = legalCharacters_;
    return copy;
}

Unmarshaller& TextParameter::unmarshalMetadata(Unmarshaller& reader) {
    try {
        minLength_ = reader.readInt();
        maxLength_ = reader.readInt();
        legalCharacters_ = reader.readUTF();
    } catch (const IOException& e) {
        throw ParsingException("TextParameter:unmarshalMetadata: " + e.reason(), "");
    }
    return reader;
}

Unmarshaller& TextParameter::unmarshalData(Unmarshaller& reader, bool asDefault) {
    const std::string value = reader.readUTF();
    if (asDefault) setDefaultValue(value);
    setCurrentValue(value);
    return reader;
}
