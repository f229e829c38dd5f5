/*
 * Gives a stack of OpenSSL extensions bounds-checked reading and appending, and releases it
 * according to the ownership flag.
 */
#include "src/upload/cryptwrapper/openssl/X509ExtensionCollectionOpenSSL.h"

#include "src/upload/cryptwrapper/CryptDiagnostics.h"
#include "src/upload/cryptwrapper/openssl/X509ExceptionOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/X509ExtensionOpenSSL.h"

namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL {

X509ExtensionCollectionOpenSSL::X509ExtensionCollectionOpenSSL(STACK_OF(X509_EXTENSION) * extensions, bool owned)
    : mExtensions(extensions), owned_(owned) {
    if (!mExtensions) {
        cryptProgressLine("Allocating sk_X509_EXTENSION_new_null");
        // This stack is released by the destructor whatever the flag says; the flag decides only
        // about the elements.
        mExtensions = sk_X509_EXTENSION_new_null();
        if (!mExtensions) throw X509ExceptionOpenSSL("Could not allocate STACK_OF_EXTENSIONS");
    }
}

X509ExtensionCollectionOpenSSL::~X509ExtensionCollectionOpenSSL() {
    if (owned_)
        sk_X509_EXTENSION_pop_free(mExtensions, X509_EXTENSION_free);
    else
        sk_X509_EXTENSION_free(mExtensions);
}

unsigned long X509ExtensionCollectionOpenSSL::size() const {
    const int count = sk_X509_EXTENSION_num(mExtensions);
    // OpenSSL reports -1 for a null stack, which would turn into a huge unsigned count.
    if (count < 0) throw X509Exception("Invalid number of extensions");
    return static_cast<unsigned long>(count);
}

std::shared_ptr<X509Extension> X509ExtensionCollectionOpenSSL::elementAt(unsigned long index) const {
    if (index >= size()) throw X509Exception("Index requested greater than size");
    // The wrapper doesn't own the element, so it is usable only while the extension itself lives.
    return std::make_shared<X509ExtensionOpenSSL>(sk_X509_EXTENSION_value(mExtensions, static_cast<int>(index)), false);
}

void X509ExtensionCollectionOpenSSL::addExtension(const X509Extension& extension) {
    const auto& native = dynamic_cast<const X509ExtensionOpenSSL&>(extension);
    // The stack stores the pointer, not a copy. In an owning collection the pushed extension must
    // therefore not be owned by its wrapper too, or it would be freed twice. The result is the new
    // element count, so a third push gives 3, and 0 means failure.
    const int pushed = sk_X509_EXTENSION_push(mExtensions, native.mX509_EXTENSION);
    cryptProgressLine("ExtensionStack::addExtension sk_X509_EXTENSION_push returnValue " + std::to_string(pushed));
    if (pushed < 1) throw X509ExceptionOpenSSL("Error pushing extension on STACK");
}

}  // namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL
