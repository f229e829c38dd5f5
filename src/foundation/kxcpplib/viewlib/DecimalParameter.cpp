/*
 * Adds one trailing metadata integer to the number parameter, and carries it along when the
 * parameter is cloned.
 */
#include "src/foundation/kxcpplib/viewlib/DecimalParameter.h"

#include "src/foundation/kxcpplib/Unmarshaller.h"

std::shared_ptr<DecimalParameter> DecimalParameter::createDecimalParameter(const std::string& key,
                                                                           const std::string& label,
                                                                           const std::string& description, bool visible,
                                                                           bool extraFlag) {
    return std::shared_ptr<DecimalParameter>(new DecimalParameter(key, label, description, visible, extraFlag));
}

std::shared_ptr<Parameter> DecimalParameter::createParameter() const {
    auto copy = createDecimalParameter(key(), label(), description(), visible(), extraFlag());
    copyNumbersTo(*copy);
    // Copied here because extraInt_ belongs to this class and is not among the factory's
    // arguments.
    copy->extraInt_ = extraInt_;
    return copy;
}

// Overrides the base's hook for extra metadata; reader errors are not converted here.
void DecimalParameter::unmarshalMoreMetadata(Unmarshaller& reader) { extraInt_ = reader.readInt(); }
