#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testgateway {

// The certification authorities of the upload channel's test peers: two self-signed roots and a
// "microsession CA" issued by the second. The three are the client's trusted roots; the CA issues
// the per-request device certificates (CertificateService) and the upload server checks signers
// against it (UploadServer). It records every certificate it issued. Thread-safe.
class MicrosessionAuthority {
public:
    // Extension sub-arcs of the organisation's arc.
    struct Oids {
        std::string subscriberUuid, microsessionName, deviceId, applicationId;
    };
    struct Issued {
        std::string serialHex;  // upper-case hex, as the library writes it
        std::string user;
        std::int64_t uuid = 0;
        std::string deviceId;
        std::string applicationId;
        std::string microsessionName;
        std::string publicKeyDer;  // SubjectPublicKeyInfo
    };

    static std::shared_ptr<MicrosessionAuthority> create(std::string oidArc = "1.3.6.1.4.1.32473");
    ~MicrosessionAuthority();

    const Oids& oids() const;
    // Root 1, root 2, microsession CA (PEM), in the client's order.
    std::vector<std::string> trustedRootPems() const;
    std::string caCertificatePem() const;
    // Writes the three as "wideband-root-1.pem", "wideband-root-2.pem", "wideband-microsession-ca.pem"
    // into `folder`; returns their paths.
    std::vector<std::string> writeTrustedRoots(const std::string& folder) const;

    struct IssueOptions {
        long notBeforeOffset = -60;   // seconds from now
        long lifetime = 600;          // seconds from notBefore
        bool unknownAuthority = false;  // signed by an authority none of the roots knows
        bool anotherKey = false;        // certifies a key other than the request's
    };
    // Issues a leaf for the request's key carrying `extensions` (object identifier → value) and
    // records it. Returns the leaf's PEM.
    std::string issue(const std::string& subjectCommonName, const std::string& requestPublicKeyDer,
                      const std::vector<std::pair<std::string, std::string>>& extensions, Issued record,
                      const IssueOptions& options);

    std::optional<Issued> issued(const std::string& serialHex) const;
    std::size_t issuedCount() const;
    // Marks a serial as used by a completed upload; false when it was used before.
    bool markUsed(const std::string& serialHex);

    // For the upload server: whether `leafDer` was issued by the microsession CA and is valid now.
    bool chainsToMicrosessionCa(const std::string& leafDer, std::string& reason) const;

    struct Impl;
    explicit MicrosessionAuthority(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace testgateway
