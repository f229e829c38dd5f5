#pragma once

#include "src/upload/cryptwrapper/X509Exception.h"

namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL {

// A failed library call: the message, ": ", then "|" and the text of every entry of the calling
// thread's error queue, oldest first. Building one empties that queue.
class X509ExceptionOpenSSL : public X509Exception {
public:
    explicit X509ExceptionOpenSSL(const std::string& message);

private:
    static std::string withErrorQueue(const std::string& message);
};

}  // namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL
