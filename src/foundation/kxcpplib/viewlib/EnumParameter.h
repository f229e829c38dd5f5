#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/foundation/kxcpplib/viewlib/Parameter.h"

// A choice among tags, each with a display name at the same position; the tag is what is sent.
class EnumParameter : public Parameter {
public:
    // Empty texts and lists, both flags false.
    static std::shared_ptr<EnumParameter> createEnumParameter(const std::string& key, const std::string& label,
                                                              const std::string& description, bool visible,
                                                              bool extraFlag);

    // The display name of the first tag equal to the current value, or the empty text.
    std::string currentValue() const;
    const std::string& currentTag() const { return currentValue_; }
    const std::string& defaultTag() const { return defaultValue_; }
    const std::vector<std::string>& tags() const { return tags_; }
    const std::vector<std::string>& names() const { return names_; }
    bool enumFlag() const { return enumFlag_; }
    bool restrictToTags() const { return restrictToTags_; }
    int numValues() const { return numValues_; }

    // With restrictToTags, the text must equal one of the tags; otherwise any text is kept.
    void setCurrentValue(const std::string& text) override;
    void setDefaultValue(const std::string& text) override;

    std::shared_ptr<Parameter> createParameter() const override;
    std::string currentValueString() const override { return currentValue_; }
    std::string defaultValueString() const override { return defaultValue_; }
    // enumFlag, restrictToTags, numValues, then numValues pairs of tag and name.
    Unmarshaller& unmarshalMetadata(Unmarshaller& reader) override;
    Unmarshaller& unmarshalData(Unmarshaller& reader, bool asDefault) override;

private:
    using Parameter::Parameter;
    const std::string& checked(const std::string& text) const;

    std::string currentValue_;
    std::string defaultValue_;
    bool enumFlag_ = false;
    bool restrictToTags_ = false;
    int numValues_ = 0;
    std::vector<std::string> tags_;
    std::vector<std::string> names_;
};
