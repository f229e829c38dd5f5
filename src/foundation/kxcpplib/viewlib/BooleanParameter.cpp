/*
 * Keeps a yes/no parameter's current and default values and moves them between text, copies and
 * the wire. Both text setters share one strict parser, and the string getters return the words it
 * accepts, so a value written out can be read in again.
 */
#include "src/foundation/kxcpplib/viewlib/BooleanParameter.h"

#include "src/foundation/kxcpplib/ParameterValidationException.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"

namespace {

// The match is exact: "True", "1" and an empty text all throw. The throw comes before the setter's
// assignment, so the stored value survives a bad text.
bool booleanParameterFromText(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    throw ParameterValidationException("BooleanParameter::setCurrentValue: value is not a boolean");
}

}  // namespace

std::shared_ptr<BooleanParameter> BooleanParameter::createBooleanParameter(const std::string& key,
                                                                           const std::string& label,
                                                                           const std::string& description,
                                                                           bool visible, bool extraFlag) {
    return std::shared_ptr<BooleanParameter>(
        new BooleanParameter(BOOLEAN_PARAMETER, key, label, description, visible, extraFlag));
}

void BooleanParameter::setCurrentValue(const std::string& text) { currentValue_ = booleanParameterFromText(text); }

void BooleanParameter::setDefaultValue(const std::string& text) { defaultValue_ = booleanParameterFromText(text); }

std::shared_ptr<Parameter> BooleanParameter::createParameter() const {
    // The factory starts both values at false, so they are carried over separately.
    std::shared_ptr<BooleanParameter> copy = createBooleanParameter(key(), label(), description(), visible(), extraFlag());
    copy->currentValue_ = currentValue_;
    copy->defaultValue_ = defaultValue_;
    return copy;
}

std::string BooleanParameter::currentValueString() const { return currentValue_ ? "true" : "false"; }

std::string BooleanParameter::defaultValueString() const { return defaultValue_ ? "true" : "false"; }

Unmarshaller& BooleanParameter::unmarshalData(Unmarshaller& reader, bool asDefault) {
    const bool value = reader.readBool();
    // A default also becomes the current value, while a plain read leaves the default alone: from
    // false and false, reading true with asDefault unset gives current true, default false.
    if (asDefault) defaultValue_ = value;
    currentValue_ = value;
    return reader;
}
