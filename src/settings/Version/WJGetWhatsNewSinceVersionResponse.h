#pragma once

#include <memory>

#include "src/settings/Version/WJResponse.h"

class WJGetWhatsNewSinceVersionResponse : public WJResponse {
public:
    using WJResponse::WJResponse;
};
