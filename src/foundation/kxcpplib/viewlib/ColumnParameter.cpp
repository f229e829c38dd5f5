/*
 * Creates column parameters with a fixed type name and type constant, and clones them behind the
 * Parameter interface.
 */
#include "src/foundation/kxcpplib/viewlib/ColumnParameter.h"

std::shared_ptr<ColumnParameter> ColumnParameter::createColumnParameter(const std::string& key,
                                                                        const std::string& label,
                                                                        const std::string& description, bool visible,
                                                                        bool extraFlag) {
    return std::shared_ptr<ColumnParameter>(
        new ColumnParameter("ColumnParameter", false, COLUMN_PARAMETER, key, label, description, visible, extraFlag));
}

std::shared_ptr<Parameter> ColumnParameter::createParameter() const {
    auto copy = createColumnParameter(key(), label(), description(), visible(), extraFlag());
    // The factory call above passes only the descriptive fields, so the numbers have to be carried
    // over separately.
    copyNumbersTo(*copy);
    return copy;
}
