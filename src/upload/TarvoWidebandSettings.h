#pragma once

#include <string>
#include <vector>

// The upload channel's settings: values a deployment may change without a new build. Read from the
// bundle's configuration "config-wideband" (with its ".local" override) the first time one is asked
// for; a test may override each. Thread-safe.
class TarvoWidebandSettings {
public:
    TarvoWidebandSettings() = delete;

    // HTTPS URLs whose path ends in "/upload" ("productionUploadEndpoint", "betaUploadEndpoint").
    static std::string productionUploadEndpoint();
    static std::string betaUploadEndpoint();
    // PEM file of the authorities the upload server's TLS chain must lead to ("uploadCaFile");
    // empty: the gateway's (TarvoTransportSettings::gatewayCaFile).
    static std::string uploadCaFile();
    // The three trusted roots of certificate chains, in their order: two self-signed roots, then
    // the microsession authority issued by the second ("trustedRootFiles"; bundle-relative or
    // absolute PEM files).
    static std::vector<std::string> trustedRootFiles();
    // The organisation's private-enterprise object-identifier arc ("oidArc").
    static std::string oidArc();

    // The trusted roots' PEM texts, read now; a file that cannot be read gives an empty text.
    static std::vector<std::string> trustedRootPems();

    static void setProductionUploadEndpoint(std::string url);
    static void setBetaUploadEndpoint(std::string url);
    static void setUploadCaFile(std::string path);
    static void setTrustedRootFiles(std::vector<std::string> files);
    static void setOidArc(std::string arc);
    // Applies the keys a property-list file holds (as kxa-gateway writes them); false when the
    // file cannot be read.
    static bool applyConfigurationFile(const std::string& path);
    // Back to the configuration's values.
    static void resetForTesting();
};
