#pragma once

#include <memory>
#include <string>

#include "src/upload/cryptwrapper/CryptTypes.h"

namespace KestrolanLP::security::cryptwrapper::CMS {

class SignerInfoCollection;

class SignedData {
public:
    virtual std::shared_ptr<SignerInfoCollection> getSignerInfos() = 0;
    virtual void verify() const = 0;
    virtual void getContent(Plaintext& content) const = 0;
    virtual void emitPEMOutput(std::string& output) const = 0;
    virtual void emitPEMOutput(const FilePathString& path) const = 0;
    virtual ~SignedData() = default;
};

}  // namespace KestrolanLP::security::cryptwrapper::CMS
