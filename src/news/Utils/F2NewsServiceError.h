#pragma once

#include <string>

namespace platform {
struct Error;
}

// The texts the headline lists show for a news error: by code, and for a bad reply (code 0) by the
// "ErrorResponse" / "code" the request put in the error's user info.
class F2NewsServiceError {
public:
    static std::string errorMessage(const platform::Error& error);
};
