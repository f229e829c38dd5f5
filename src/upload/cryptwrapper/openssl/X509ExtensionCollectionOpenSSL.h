#pragma once

#include <openssl/x509.h>

#include "src/upload/cryptwrapper/X509ExtensionCollection.h"

namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL {

// Owned: frees the stack and every extension on it; otherwise the stack alone.
class X509ExtensionCollectionOpenSSL : public X509ExtensionCollection {
public:
    // Over an existing stack; a null stack makes a new empty one.
    X509ExtensionCollectionOpenSSL(STACK_OF(X509_EXTENSION) * extensions, bool owned);
    ~X509ExtensionCollectionOpenSSL() override;
    X509ExtensionCollectionOpenSSL(const X509ExtensionCollectionOpenSSL&) = delete;
    X509ExtensionCollectionOpenSSL& operator=(const X509ExtensionCollectionOpenSSL&) = delete;

    unsigned long size() const override;
    std::shared_ptr<X509Extension> elementAt(unsigned long index) const override;
    void addExtension(const X509Extension& extension) override;

    STACK_OF(X509_EXTENSION) * mExtensions = nullptr;

private:
    bool owned_ = false;
};

}  // namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL
