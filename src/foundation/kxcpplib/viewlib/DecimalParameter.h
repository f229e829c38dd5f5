#pragma once

#include <memory>
#include <string>

#include "src/foundation/kxcpplib/viewlib/NumberParameter.h"

// A real-number parameter with optional inclusive limits; sent back in the %g
// form. Its metadata ends with one more integer after the limits (`extraInt`).
class DecimalParameter : public NumberParameter<double> {
public:
    // Values 0 and no limits until the metadata and an argument list are read.
    static std::shared_ptr<DecimalParameter> createDecimalParameter(const std::string& key, const std::string& label,
                                                                    const std::string& description, bool visible,
                                                                    bool extraFlag);

    int extraInt() const { return extraInt_; }
    std::shared_ptr<Parameter> createParameter() const override;

protected:
    void unmarshalMoreMetadata(Unmarshaller& reader) override;

private:
    DecimalParameter(const std::string& key, const std::string& label, const std::string& description, bool visible,
                     bool extraFlag)
        : NumberParameter("DecimalParameter", true, DECIMAL_PARAMETER, key, label, description, visible, extraFlag) {}

    int extraInt_ = 0;
};
