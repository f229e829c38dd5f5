#include "src/foundation/kxcpplib/viewlib/RowGroupParameter.h"

std::shared_ptr<RowGroupParameter> RowGroupParameter::createRowGroupParameter(const std::string& key,
                                                                              const std::string& label,
                                                                              const std::string& description,
                                                                              bool visible, bool extraFlag) {
    return std::shared_ptr<RowGroupParameter>(new RowGroupParameter("RowGroupParameter", false, ROW_GROUP_PARAMETER,
                                                                    key, label, description, visible, extraFlag));
}

std::shared_ptr<Parameter> RowGroupParameter::createParameter() const {
    auto copy = createRowGroupParameter(key(), label(), description(), visible(), extraFlag());
    copyNumbersTo(*copy);
    return copy;
}
