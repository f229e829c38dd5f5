#pragma once

#include <memory>
#include <string>

#include "src/foundation/kxcpplib/viewlib/NumberParameter.h"

// A whole-number parameter with optional inclusive limits.
class IntegerParameter : public NumberParameter<int> {
public:
    // Values 0 and no limits until the metadata and an argument list are read.
    static std::shared_ptr<IntegerParameter> createIntegerParameter(const std::string& key, const std::string& label,
                                                                    const std::string& description, bool visible,
                                                                    bool extraFlag);

    std::shared_ptr<Parameter> createParameter() const override;

private:
    IntegerParameter(const std::string& key, const std::string& label, const std::string& description, bool visible,
                     bool extraFlag)
        : NumberParameter("IntegerParameter", true, INTEGER_PARAMETER, key, label, description, visible, extraFlag) {}
};
