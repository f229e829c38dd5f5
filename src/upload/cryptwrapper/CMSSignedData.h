#pragma once

#include "src/upload/cryptwrapper/SignedData.h"

namespace KestrolanLP::security::cryptwrapper::CMS {

// A CMS signed-data envelope with embedded content.
class CMSSignedData : public SignedData {
public:
    ~CMSSignedData() override = default;
};

}  // namespace KestrolanLP::security::cryptwrapper::CMS
