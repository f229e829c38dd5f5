#pragma once

#include <memory>

namespace KestrolanLP::security::cryptwrapper::CMS {

class SignerInfo;

class SignerInfoCollection {
public:
    virtual unsigned long size() const = 0;
    virtual std::shared_ptr<SignerInfo> elementAt(unsigned long index) const = 0;
    virtual ~SignerInfoCollection() = default;
};

}  // namespace KestrolanLP::security::cryptwrapper::CMS
