/*
 * Creates whole-number parameters and clones them behind the Parameter interface, leaving the
 * numeric work to the NumberParameter base.
 */
#include "src/foundation/kxcpplib/viewlib/IntegerParameter.h"

std::shared_ptr<IntegerParameter> IntegerParameter::createIntegerParameter(const std::string& key,
                                                                           const std::string& label,
                                                                           const std::string& description, bool visible,
                                                                           bool extraFlag) {
    return std::shared_ptr<IntegerParameter>(new IntegerParameter(key, label, description, visible, extraFlag));
}

std::shared_ptr<Parameter> IntegerParameter::createParameter() const {
    auto copy = createIntegerParameter(key(), label(), description(), visible(), extraFlag());
    // The new object starts from the descriptive fields alone; this call brings over the numeric
    // state.
    copyNumbersTo(*copy);
    return copy;
}
