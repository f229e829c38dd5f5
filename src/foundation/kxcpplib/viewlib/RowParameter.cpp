#include "src/foundation/kxcpplib/viewlib/RowParameter.h"

std::shared_ptr<RowParameter> RowParameter::createRowParameter(const std::string& key, const std::string& label,
                                                               const std::string& description, bool visible,
                                                               bool extraFlag) {
    return std::shared_ptr<RowParameter>(
        new RowParameter("RowParameter", false, ROW_PARAMETER, key, label, description, visible, extraFlag));
}

std::shared_ptr<Parameter> RowParameter::createParameter() const {
    auto copy = createRowParameter(key(), label(), description(), visible(), extraFlag());
    copyNumbersTo(*copy);
    return copy;
}
