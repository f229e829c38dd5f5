/*
 * Builds and reads X509 distinguished names. The typed adders and getters pass their NID to
 * addNameEntry and getNameEntry, which do the work; each getter also sets a limit on the bytes
 * returned. The handle is either owned and freed here, or borrowed from an object such as a
 * signing request.
 */
#include "src/upload/cryptwrapper/openssl/X509NameOpenSSL.h"

#include <openssl/objects.h>

#include <algorithm>

#include "src/upload/cryptwrapper/openssl/X509ExceptionOpenSSL.h"

namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL {

X509NameOpenSSL::X509NameOpenSSL() : mX509_NAME(X509_NAME_new()), owned_(true) {
    if (!mX509_NAME) throw X509ExceptionOpenSSL("Unable to X509_NAME_new");
}

X509NameOpenSSL::X509NameOpenSSL(X509_NAME* name, bool owned) : mX509_NAME(name), owned_(owned) {
    if (!mX509_NAME) throw X509Exception("Attempt to initialize with null mX509_NAME pointer");
}

X509NameOpenSSL::~X509NameOpenSSL() {
    if (owned_) X509_NAME_free(mX509_NAME);
}

void X509NameOpenSSL::addNameEntry(int nid, const std::string& text) {
    // The -1 appends the entry at the end and the 0 puts it in a new set of its own, so entries
    // keep the order of the calls. OpenSSL checks the length for known types: a country that isn't
    // two characters long fails.
    if (X509_NAME_add_entry_by_NID(mX509_NAME, nid, MBSTRING_ASC, reinterpret_cast<const unsigned char*>(text.data()),
                                   static_cast<int>(text.size()), -1, 0) != 1)
        throw X509ExceptionOpenSSL("Error setting X509NameOpenSSL " + std::to_string(nid));
}

// The search starts after position, so the caller passes -1 for the first match and the returned
// position for the next. In a name holding C, CN, CN, asking for CN from -1 yields positions 1, 2
// and then -1.
std::string X509NameOpenSSL::getNameEntry(int nid, unsigned long limit, int& position) const {
    position = X509_NAME_get_index_by_NID(mX509_NAME, nid, position);
    if (position < 0) return {};
    const X509_NAME_ENTRY* entry = X509_NAME_get_entry(mX509_NAME, position);
    const ASN1_STRING* data = entry ? X509_NAME_ENTRY_get_data(entry) : nullptr;
    if (!data) return {};
    const int length = ASN1_STRING_length(data);
    // An empty entry also returns an empty string but leaves position at 0 or above, so position,
    // not the text, tells when the entries are used up.
    if (length <= 0) return {};
    // The limit counts bytes: a 70-byte common name read with limit 64 gives its first 64.
    const auto take = std::min<unsigned long>(static_cast<unsigned long>(length), limit);
    return std::string(reinterpret_cast<const char*>(ASN1_STRING_get0_data(data)), take);
}

void X509NameOpenSSL::addCommonNameEntry(const std::string& text) { addNameEntry(NID_commonName, text); }
void X509NameOpenSSL::addSurnameNameEntry(const std::string& text) { addNameEntry(NID_surname, text); }
void X509NameOpenSSL::addCountryNameEntry(const std::string& text) { addNameEntry(NID_countryName, text); }
void X509NameOpenSSL::addLocalityNameEntry(const std::string& text) { addNameEntry(NID_localityName, text); }
void X509NameOpenSSL::addStateOrProvinceNameEntry(const std::string& text) {
    addNameEntry(NID_stateOrProvinceName, text);
}
void X509NameOpenSSL::addOrganizationNameEntry(const std::string& text) { addNameEntry(NID_organizationName, text); }
void X509NameOpenSSL::addOrganizationalUnitNameEntry(const std::string& text) {
    addNameEntry(NID_organizationalUnitName, text);
}

std::string X509NameOpenSSL::getCommonNameEntry(int& position) const { return getNameEntry(NID_commonName, 64, position); }
std::string X509NameOpenSSL::getSurnameNameEntry(int& position) const { return getNameEntry(NID_surname, 40, position); }
std::string X509NameOpenSSL::getCountryNameEntry(int& position) const { return getNameEntry(NID_countryName, 3, position); }
std::string X509NameOpenSSL::getLocalityNameEntry(int& position) const {
    return getNameEntry(NID_localityName, 128, position);
}
std::string X509NameOpenSSL::getStateOrProvinceNameEntry(int& position) const {
    return getNameEntry(NID_stateOrProvinceName, 128, position);
}
std::string X509NameOpenSSL::getOrganizationNameEntry(int& position) const {
    return getNameEntry(NID_organizationName, 64, position);
}
std::string X509NameOpenSSL::getOrganizationalUnitNameEntry(int& position) const {
    return getNameEntry(NID_organizationalUnitName, 64, position);
}

std::string X509NameOpenSSL::toString() const {
    char buffer[1025] = {};
    // Writes the form /C=US/CN=name, cut to 1023 characters plus the terminator when the name is
    // longer.
    X509_NAME_oneline(mX509_NAME, buffer, 1024);
    return buffer;
}

}  // namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL
