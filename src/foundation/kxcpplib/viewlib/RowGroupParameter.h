#pragma once

#include <memory>
#include <string>

#include "src/foundation/kxcpplib/viewlib/NumberParameter.h"

// A parameter naming a row group of a table by number; no limits, no metadata.
class RowGroupParameter : public NumberParameter<int> {
public:
    // Values 0 until an argument list sets them.
    static std::shared_ptr<RowGroupParameter> createRowGroupParameter(const std::string& key, const std::string& label,
                                                                      const std::string& description, bool visible,
                                                                      bool extraFlag);
    std::shared_ptr<Parameter> createParameter() const override;

private:
    using NumberParameter::NumberParameter;
};
