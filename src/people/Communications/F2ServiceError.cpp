#include "src/people/Communications/F2ServiceError.h"

platform::Error F2ServiceError::make(const std::string& domain, std::int64_t code, const std::string& message) {
    return platform::Error(domain, code,
                           platform::Value::dictionary({{std::string(platform::Error::kLocalizedDescriptionKey), message}}));
}

platform::Error F2TransportError::make(const std::string& domain, std::int64_t code) {
    return platform::Error(domain, code,
                           platform::Value::dictionary({{std::string(platform::Error::kLocalizedDescriptionKey), kText}}));
}
