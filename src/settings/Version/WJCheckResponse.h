#pragma once

#include <memory>

#include "src/settings/Version/WJResponse.h"

class WJCheckResponse : public WJResponse {
public:
    using WJResponse::WJResponse;
};
