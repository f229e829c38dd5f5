#pragma once

#include <memory>

namespace KestrolanLP::security::cryptwrapper::X509 {

class X509Extension;

// An ordered set of extensions (the handles pushed, not copies).
class X509ExtensionCollection {
public:
    virtual unsigned long size() const = 0;
    virtual std::shared_ptr<X509Extension> elementAt(unsigned long index) const = 0;
    virtual void addExtension(const X509Extension& extension) = 0;
    virtual ~X509ExtensionCollection() = default;
};

}  // namespace KestrolanLP::security::cryptwrapper::X509
