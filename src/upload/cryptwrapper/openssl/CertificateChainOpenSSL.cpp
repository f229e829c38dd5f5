#include "src/upload/cryptwrapper/openssl/CertificateChainOpenSSL.h"

#include <openssl/err.h>
#include <openssl/x509.h>

#include "src/upload/cryptwrapper/CryptDiagnostics.h"
#include "src/upload/cryptwrapper/openssl/BigNumber.h"
#include "src/upload/cryptwrapper/openssl/X509CertificateOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/X509ExceptionOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/X509NameOpenSSL.h"

namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL {

namespace {

::X509* nativeCertificate(const std::shared_ptr<X509Certificate>& certificate) {
    return std::dynamic_pointer_cast<X509CertificateOpenSSL>(certificate)->getX509();
}

std::string firstCommonName(X509_NAME* name) {
    if (!name) return {};
    int position = -1;
    return X509NameOpenSSL(name, false).getCommonNameEntry(position);
}

struct StackRelease {
    STACK_OF(X509) * stack = nullptr;
    ~StackRelease() { sk_X509_pop_free(stack, X509_free); }
};

}  // namespace

CertificateChainOpenSSL::CertificateChainOpenSSL(bool acceptNotYetValid) : store_(X509_STORE_new()) {
    if (!store_) throw X509ExceptionOpenSSL("Unable to X509_STORE_new");
    if (acceptNotYetValid) X509_STORE_set_verify_cb(store_, &CertificateChainOpenSSL::verificationCallback);
}

CertificateChainOpenSSL::~CertificateChainOpenSSL() { X509_STORE_free(store_); }

int CertificateChainOpenSSL::verificationCallback(int verdict, X509_STORE_CTX* context) {
    if (X509_STORE_CTX_get_error(context) == X509_V_ERR_CERT_NOT_YET_VALID) {
        ERR_clear_error();
        return 1;
    }
    return verdict;
}

void CertificateChainOpenSSL::setPrimaryCert(const std::shared_ptr<X509Certificate>& certificate) {
    if (primaryAndIntermediates_.empty())
        primaryAndIntermediates_.push_back(certificate);
    else
        primaryAndIntermediates_[0] = certificate;
}

std::shared_ptr<X509Certificate> CertificateChainOpenSSL::getPrimaryCert() const {
    if (primaryAndIntermediates_.empty())
        throw X509Exception("Attempting to call getPrimaryCert when no primary cert has been added");
    return primaryAndIntermediates_.front();
}

void CertificateChainOpenSSL::setPrimaryAndIntermediateCerts(const Certificates& certificates) {
    primaryAndIntermediates_ = certificates;
}

void CertificateChainOpenSSL::setTrustedRootCerts(const Certificates& roots) { trustedRoots_ = roots; }

std::pair<CertificateChain::Certificates::const_iterator, CertificateChain::Certificates::const_iterator>
CertificateChainOpenSSL::getBeginEnd() const {
    return {primaryAndIntermediates_.cbegin(), primaryAndIntermediates_.cend()};
}

STACK_OF(X509) * CertificateChainOpenSSL::createStackFromVector(const Certificates& certificates) {
    StackRelease made{sk_X509_new_null()};
    if (!made.stack) throw X509ExceptionOpenSSL("Error creating stack sk_X509_new_null");
    for (const auto& certificate : certificates) {
        ::X509* handle = nativeCertificate(certificate);
        X509_up_ref(handle);
        if (sk_X509_push(made.stack, handle) <= 0) {
            X509_free(handle);
            throw X509ExceptionOpenSSL("Error pushing X509 on STACK");
        }
    }
    auto* stack = made.stack;
    made.stack = nullptr;
    return stack;
}

void CertificateChainOpenSSL::verify(bool ignoreUnknownCriticalExtensions) const {
    if (primaryAndIntermediates_.empty()) throw X509Exception("Error verifying - no primary cert");
    if (trustedRoots_.empty())
        throw X509Exception(
            "Error verifying - no trusted root certs -- you must call setTrustedRootCerts() with your client's hardcoded "
            "root certs");
    std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> context(X509_STORE_CTX_new(), X509_STORE_CTX_free);
    if (!context) throw X509ExceptionOpenSSL("Unable to X509_STORE_CTX_new");
    StackRelease untrusted{createStackFromVector(primaryAndIntermediates_)};
    StackRelease trusted{createStackFromVector(trustedRoots_)};
    if (X509_STORE_CTX_init(context.get(), store_, nullptr, nullptr) != 1)
        throw X509ExceptionOpenSSL("Error X509_STORE_CTX_init");
    if (ignoreUnknownCriticalExtensions) {
        X509_VERIFY_PARAM* parameters = X509_STORE_CTX_get0_param(context.get());
        if (X509_VERIFY_PARAM_set_flags(parameters, X509_VERIFY_PARAM_get_flags(parameters) | X509_V_FLAG_IGNORE_CRITICAL) != 1) {
            X509_STORE_CTX_cleanup(context.get());
            throw X509ExceptionOpenSSL("Error verifying certificate chain, creating verify param: ");
        }
    }
    X509_STORE_CTX_set_cert(context.get(), nativeCertificate(getPrimaryCert()));
    X509_STORE_CTX_set0_untrusted(context.get(), untrusted.stack);
    X509_STORE_CTX_set0_trusted_stack(context.get(), trusted.stack);
    if (X509_verify_cert(context.get()) == 1) {
        X509_STORE_CTX_cleanup(context.get());
        cryptProgressLine("CertificateChainOpenSSL::verify succeeded");
        return;
    }
    const int error = X509_STORE_CTX_get_error(context.get());
    const int depth = X509_STORE_CTX_get_error_depth(context.get());
    const std::string errorText = X509_verify_cert_error_string(error);
    std::string serial;
    std::string subjectCN;
    std::string issuerCN;
    if (::X509* failed = X509_STORE_CTX_get_current_cert(context.get())) {
        try {
            serial = BigNumber(X509_get_serialNumber(failed)).getHexEncoded().value;
        } catch (const CryptException&) {
        }
        subjectCN = firstCommonName(X509_get_subject_name(failed));
        issuerCN = firstCommonName(X509_get_issuer_name(failed));
    }
    X509_STORE_CTX_cleanup(context.get());
    cryptTroubleLine("CertificateChainOpenSSL::verify failed: errorNumber[" + std::to_string(error) + "] errorDepth[" +
                     std::to_string(depth) + "] errorString[" + errorText + "] errorCert serial[" + serial +
                     "] subjectCN[" + subjectCN + "] issuerCN[" + issuerCN + "]");
    throw X509ExceptionOpenSSL("Error verifying certificate chain: " + errorText);
}

}  // namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL
