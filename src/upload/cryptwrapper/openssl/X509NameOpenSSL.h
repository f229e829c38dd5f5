/*
 * Declares the wrapper for an X509 distinguished name that signing requests take as their subject
 * and hand back.
 */
#pragma once

#include <openssl/x509.h>

#include "src/upload/cryptwrapper/X509Name.h"

namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL {

class X509NameOpenSSL : public X509Name {
public:
    X509NameOpenSSL();  // a new empty name, owned
    // A wrapper over an existing name; throws X509Exception on a null handle.
    X509NameOpenSSL(X509_NAME* name, bool owned);
    ~X509NameOpenSSL() override;
    // Copying is barred because two owning wrappers would free the same handle twice.
    X509NameOpenSSL(const X509NameOpenSSL&) = delete;
    X509NameOpenSSL& operator=(const X509NameOpenSSL&) = delete;

    void addCommonNameEntry(const std::string& text) override;
    void addSurnameNameEntry(const std::string& text) override;
    void addCountryNameEntry(const std::string& text) override;
    void addLocalityNameEntry(const std::string& text) override;
    void addStateOrProvinceNameEntry(const std::string& text) override;
    void addOrganizationNameEntry(const std::string& text) override;
    void addOrganizationalUnitNameEntry(const std::string& text) override;
    // In the getters, position goes in as the index to search after, -1 at the start, and comes
    // out as the index found or a negative number when there is none.
    std::string getCommonNameEntry(int& position) const override;
    std::string getSurnameNameEntry(int& position) const override;
    std::string getCountryNameEntry(int& position) const override;
    std::string getLocalityNameEntry(int& position) const override;
    std::string getStateOrProvinceNameEntry(int& position) const override;
    std::string getOrganizationNameEntry(int& position) const override;
    std::string getOrganizationalUnitNameEntry(int& position) const override;
    std::string toString() const override;

    void addNameEntry(int nid, const std::string& text);
    std::string getNameEntry(int nid, unsigned long limit, int& position) const;

    // Never null after construction. It is public because X509CertificateSigningRequestOpenSSL
    // passes it straight to OpenSSL.
    X509_NAME* mX509_NAME = nullptr;

private:
    // When false, the object that lent the handle must outlive this wrapper.
    bool owned_ = true;
};

}  // namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL
