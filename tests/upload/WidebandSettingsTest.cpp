#include <gtest/gtest.h>

#include "src/upload/TarvoWidebandSettings.h"
#include "src/upload/cryptwrapper/CertificateChain.h"
#include "src/upload/cryptwrapper/X509Certificate.h"
#include "src/upload/cryptwrapper/X509Factory.h"

namespace {

namespace cw = KestrolanLP::security::cryptwrapper;

TEST(WidebandSettings, TheBundleNamesHttpsEndpointsAndThreeRootsInTheirRoles) {
    TarvoWidebandSettings::resetForTesting();
    for (const auto& endpoint : {TarvoWidebandSettings::productionUploadEndpoint(), TarvoWidebandSettings::betaUploadEndpoint()}) {
        EXPECT_EQ(endpoint.rfind("https://", 0), 0u) << endpoint;
        EXPECT_EQ(endpoint.substr(endpoint.size() - 7), "/upload") << endpoint;
    }
    EXPECT_EQ(TarvoWidebandSettings::oidArc(), "1.3.6.1.4.1.32473");
    const auto pems = TarvoWidebandSettings::trustedRootPems();
    ASSERT_EQ(pems.size(), 3u);
    std::vector<std::shared_ptr<cw::X509::X509Certificate>> roots;
    for (const auto& pem : pems) roots.push_back(cw::X509::Factory::createX509Certificate(cw::PEMFormattedString{pem}));
    roots[0]->verifySelfSignature();
    roots[1]->verifySelfSignature();
    // The microsession authority is issued by the second root.
    auto chain = cw::X509::Factory::createX509CertificateChain(false);
    chain->setPrimaryCert(roots[2]);
    chain->setTrustedRootCerts({roots[1]});
    chain->verify(false);
}

}  // namespace
