/*
 * Keeps a choice as a tag and looks up its display name by position in a parallel list. The
 * metadata must be read before the data, because it brings the tags and the flag that decide
 * whether a value is accepted. Values set by callers and values read from the wire pass through
 * the same check.
 */
#include "src/foundation/kxcpplib/viewlib/EnumParameter.h"

#include <algorithm>

#include "src/foundation/kxcpplib/IOException.h"
#include "src/foundation/kxcpplib/ParameterValidationException.h"
#include "src/foundation/kxcpplib/ParsingException.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"

std::shared_ptr<EnumParameter> EnumParameter::createEnumParameter(const std::string& key, const std::string& label,
                                                                  const std::string& description, bool visible,
                                                                  bool extraFlag) {
    return std::shared_ptr<EnumParameter>(new EnumParameter(ENUM_PARAMETER, key, label, description, visible, extraFlag));
}

// With tags "a", "b" and names "Alpha", "Beta", a current value of "b" is found at index 1 and
// gives "Beta". An unrestricted value that matches no tag has no display name.
std::string EnumParameter::currentValue() const {
    const auto found = std::find(tags_.begin(), tags_.end(), currentValue_);
    if (found == tags_.end()) return std::string();
    const auto index = static_cast<std::size_t>(found - tags_.begin());
    return index < names_.size() ? names_[index] : std::string();
}

// Returns its argument by reference, so the setters can check and assign in one expression.
const std::string& EnumParameter::checked(const std::string& text) const {
    if (restrictToTags_ && std::find(tags_.begin(), tags_.end(), text) == tags_.end()) {
        throw ParameterValidationException("EnumParameter: Invalid tag entered");
    }
    return text;
}

// The check throws before the assignment, so a refused text leaves the earlier value in place.
void EnumParameter::setCurrentValue(const std::string& text) { currentValue_ = checked(text); }

void EnumParameter::setDefaultValue(const std::string& text) { defaultValue_ = checked(text); }

// Fields are assigned directly instead of through the setters, so a value that is not among the
// tags is copied as it stands.
std::shared_ptr<Parameter> EnumParameter::createParameter() const {
    std::shared_ptr<EnumParameter> copy = createEnumParameter(key(), label(), description(), visible(), extraFlag());
    copy->currentValue_ = currentValue_;
    copy->defaultValue_ = defaultValue_;
    copy->enumFlag_ = enumFlag_;
    copy->restrictToTags_ = restrictToTags_;
    copy->numValues_ = numValues_;
    copy->tags_ = tags_;
    copy->names_ = names_;
    return copy;
}

Unmarshaller& EnumParameter::unmarshalMetadata(Unmarshaller& reader) {
    try {
        enumFlag_ = reader.readBool();
        restrictToTags_ = reader.readBool();
        numValues_ = reader.readInt();
        // Zero is accepted and leaves the lists as they are.
        if (numValues_ < 0) {
            throw ParsingException("EnumParameter:unmarshalMetadata: negative number of values recieved", "");
        }
        // Appended pairwise, so the two lists always have the same length; nothing is reserved
        // from the count, which only the data behind it can confirm.
        for (int i = 0; i < numValues_; ++i) {
            // Both texts are read before either is stored; a failure between them leaves no tag
            // without a name.
            std::string tag = reader.readUTF();
            std::string name = reader.readUTF();
            tags_.push_back(std::move(tag));
            names_.push_back(std::move(name));
        }
    } catch (const IOException& e) {
        throw ParsingException("EnumParameter:unmarshalMetadata: " + e.reason(), "");
    }
    return reader;
}

// A default also becomes the current value; otherwise the default stays untouched. A refused value
// throws at the first setter, so neither field changes.
Unmarshaller& EnumParameter::unmarshalData(Unmarshaller& reader, bool asDefault) {
    const std::string value = reader.readUTF();
    if (asDefault) setDefaultValue(value);
    setCurrentValue(value);
    return reader;
}
