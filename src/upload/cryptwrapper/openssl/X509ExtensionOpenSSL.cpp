/*
 * Creates an X509 extension from an OID and octets, or wraps an existing one, and reads back its
 * type and content. The readers work on the handle without changing it, and the destructor frees
 * it only when the wrapper owns it.
 */
#include "src/upload/cryptwrapper/openssl/X509ExtensionOpenSSL.h"

#include <openssl/objects.h>

#include "src/upload/cryptwrapper/CryptDiagnostics.h"
#include "src/upload/cryptwrapper/openssl/ASN1OctetString.h"
#include "src/upload/cryptwrapper/openssl/GlobalResourceManagerOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/X509ExceptionOpenSSL.h"

namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL {

X509ExtensionOpenSSL::X509ExtensionOpenSSL(const OIDString& oid, const std::string& value, bool critical, bool owned)
    : owned_(owned) {
    const ASN1OctetString octets(value);
    const int nid = GlobalResourceManagerOpenSSL::getExtensionNIDForOID(oid);
    // The null first argument asks for a newly allocated extension. OpenSSL copies the octets into
    // it, so the local octet string may end with this constructor.
    mX509_EXTENSION = X509_EXTENSION_create_by_NID(nullptr, nid, critical ? 1 : 0, octets.get());
    if (!mX509_EXTENSION) throw X509ExceptionOpenSSL("Error creating X509Extension");
}

X509ExtensionOpenSSL::X509ExtensionOpenSSL(X509_EXTENSION* extension, bool owned)
    : mX509_EXTENSION(extension), owned_(owned) {
    if (!mX509_EXTENSION) throw X509Exception("Attempt to initialize with null mX509_EXTENSION pointer");
}

X509ExtensionOpenSSL::~X509ExtensionOpenSSL() {
    if (owned_) X509_EXTENSION_free(mX509_EXTENSION);
}

int X509ExtensionOpenSSL::getNID() const {
    const int nid = OBJ_obj2nid(X509_EXTENSION_get_object(mX509_EXTENSION));
    // OpenSSL has no NID for this object. X509CertificateSigningRequestOpenSSL::getExtensionByOID
    // catches the exception and moves on to the next extension.
    if (nid == NID_undef) {
        cryptProgressLine("getNID: just asked to return nid for an ASN1_OBJECT which we haven't added to our table yet");
        throw X509ExceptionOpenSSL(
            "Error getNID: just asked OBJ_obj2nid to look up a nid for an ASN1_OBJECT which we haven't added to our "
            "table yet");
    }
    return nid;
}

OIDString X509ExtensionOpenSSL::getOID() const {
    char buffer[200] = {};
    // With 0 as the last argument the text is the registered name where OpenSSL knows one, and the
    // dotted number otherwise.
    const int length = OBJ_obj2txt(buffer, sizeof buffer, X509_EXTENSION_get_object(mX509_EXTENSION), 0);
    // The returned length leaves out the terminator and can exceed the buffer, so 199 characters
    // fit and 200 are refused.
    if (length < 0 || length >= static_cast<int>(sizeof buffer))
        throw X509Exception("Didn't allocate a big enough buffer to receive the OID string");
    return OIDString{std::string(buffer)};
}

std::string X509ExtensionOpenSSL::value() const {
    const ASN1_OCTET_STRING* data = X509_EXTENSION_get_data(mX509_EXTENSION);
    if (!data) throw X509Exception("X509_EXTENSION->value is null");
    // Building from pointer and length keeps zero bytes inside the binary content, and the copy
    // outlives the extension.
    return std::string(reinterpret_cast<const char*>(ASN1_STRING_get0_data(data)),
                       static_cast<std::size_t>(ASN1_STRING_length(data)));
}

}  // namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL
