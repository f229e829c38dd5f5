#pragma once

#include <stdexcept>
#include <string>

namespace KestrolanLP::security::cryptwrapper {

// The base of every failure of the crypt wrapper: "Crypt: " followed by the message.
class CryptException : public std::runtime_error {
public:
    explicit CryptException(const std::string& message);
};

}  // namespace KestrolanLP::security::cryptwrapper
