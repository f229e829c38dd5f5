#pragma once

#include <memory>
#include <string>

#include "src/foundation/kxcpplib/viewlib/Parameter.h"

// A free-text parameter limited by byte length and, optionally, by a set of legal bytes.
class TextParameter : public Parameter {
public:
    // Empty texts, minLength 0, maxLength -1 (no upper limit), any byte allowed.
    static std::shared_ptr<TextParameter> createTextParameter(const std::string& key, const std::string& label,
                                                              const std::string& description, bool visible,
                                                              bool extraFlag);

    const std::string& currentValue() const { return currentValue_; }
    const std::string& defaultValue() const { return defaultValue_; }
    int minLength() const { return minLength_; }
    int maxLength() const { return maxLength_; }
    const std::string& legalCharacters() const { return legalCharacters_; }

    // Lengths in UTF-8 bytes; with legal characters, every byte of the text must be one of them.
    void setCurrentValue(const std::string& text) override;
    void setDefaultValue(const std::string& text) override;

    std::shared_ptr<Parameter> createParameter() const override;
    std::string currentValueString() const override { return currentValue_; }
    std::string defaultValueString() const override { return defaultValue_; }
    // minLength, maxLength, legalCharacters, kept as received.
    Unmarshaller& unmarshalMetadata(Unmarshaller& reader) override;
    Unmarshaller& unmarshalData(Unmarshaller& reader, bool asDefault) override;

private:
    using Parameter::Parameter;
    const std::string& checked(const std::string& text) const;

    std::string currentValue_;
    std::string defaultValue_;
    int minLength_ = 0;
    int maxLength_ = -1;
    std::string legalCharacters_;
};
