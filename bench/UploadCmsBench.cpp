// CMS signing of a request body against the physical limit of the same bytes in the same run.
//
// BM_UploadCmsSign: the crypt wrapper signs a 50 MiB content file (embedded content, the signer's
// certificate, S/MIME output to a file), as a wideband request's body is signed. The limit is one
// SHA-256 pass plus Base64 of the same bytes. Counters: "ours_ms", "raw_ms" and "ratio" = raw /
// ours (goal: at least 0.4).
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "src/upload/cryptwrapper/CMSFactory.h"
#include "src/upload/cryptwrapper/CMSSignedData.h"
#include "src/upload/cryptwrapper/RSAFactory.h"
#include "src/upload/cryptwrapper/RSAKeyPair.h"
#include "src/upload/cryptwrapper/RSAPrivateKey.h"
#include "src/upload/cryptwrapper/RSAPublicKey.h"
#include "src/upload/cryptwrapper/X509Factory.h"
#include "src/upload/cryptwrapper/X509Name.h"
#include "src/upload/cryptwrapper/openssl/X509CertificateOpenSSL.h"

namespace {

namespace cw = KestrolanLP::security::cryptwrapper;
// The raw side passes this size to OpenSSL as an int, so it must stay below 2 GiB; 50 MiB is
// 52,428,800.
const std::size_t kBodySize = bench_support::scaled<std::size_t>(50u * 1024 * 1024, 1024 * 1024);

void BM_UploadCmsSign(benchmark::State& state) {
    // The process id in the name keeps two runs on one machine from writing to, or removing, each
    // other's files.
    const auto folder = std::filesystem::temp_directory_path() / ("kxa-cms-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto content = (folder / "content").string();
    std::vector<unsigned char> bytes(kBodySize);
    // The first term alone repeats every 256 bytes; the shift adds one more for each 512-byte
    // block, so byte 0 is 0 and byte 512 is 1.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 131 + (i >> 9));
    // The stream is a temporary, closed at the end of this statement, so the content is out of its
    // buffer before signing reads it by path.
    std::ofstream(content, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    const auto pair = cw::RSA::Factory::createRSAKeyPair(2048);
    auto certificate = std::make_shared<cw::X509::OpenSSL::X509CertificateOpenSSL>(X509_new());
    auto name = cw::X509::Factory::createX509Name(true);
    name->addCommonNameEntry("bench");
    certificate->setVersion(2);
    certificate->generateAndAssignSerialNumber(64);
    certificate->setSubjectName(*name);
    // Issuer and subject are the same name and the key pair signs its own certificate, so no
    // separate issuer is needed.
    certificate->setIssuerName(*name);
    certificate->setValidityNotBefore(static_cast<long>(std::time(nullptr)) - 60);
    certificate->setValidityNotAfter(static_cast<long>(std::time(nullptr)) + 600);
    certificate->setPublicKey(*pair->getRSAPublicKey());
    // Signing comes last because the signature covers the fields set above; changing one
    // afterwards would invalidate it.
    certificate->sign(*pair->getRSAPrivateKey(), cw::HashAlgorithm::SHA256);
    const auto privateKey = pair->getRSAPrivateKey();

    double oursMs = 0;
    double rawMs = 0;
    // Base64 turns each 3 bytes, or the rest of them, into 4 characters, and EVP_EncodeBlock adds
    // a NUL. For 52,428,800 bytes that takes 69,905,069, and this gives 69,905,072. Allocated
    // once, outside the timed part.
    std::vector<unsigned char> encoded(kBodySize / 3 * 4 + 8);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto envelope = cw::CMS::Factory::createCMSSignedData(*certificate, *privateKey, cw::FilePathString{content},
                                                              cw::HashAlgorithm::SHA256);
        envelope->emitPEMOutput(cw::FilePathString{(folder / "content-CMS").string()});
        // This one reading ends our side and starts the raw side, which works from memory while
        // ours also includes the file input and output.
        const auto signedAt = std::chrono::steady_clock::now();
        unsigned char digest[32];
        unsigned int size = 0;
        EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr);
        benchmark::DoNotOptimize(EVP_EncodeBlock(encoded.data(), bytes.data(), static_cast<int>(bytes.size())));
        const auto rawAt = std::chrono::steady_clock::now();
        oursMs += std::chrono::duration<double, std::milli>(signedAt - start).count();
        rawMs += std::chrono::duration<double, std::milli>(rawAt - signedAt).count();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursMs / runs;
    state.counters["raw_ms"] = rawMs / runs;
    // Higher is better here: 100 ms raw against 250 ms ours gives 0.4. The totals serve as well as
    // the averages, since the run count cancels out.
    state.counters["ratio"] = rawMs / oursMs;
    std::filesystem::remove_all(folder);
}
// The time the library itself reports spans both sides of an iteration; only the counters tell
// them apart.
BENCHMARK(BM_UploadCmsSign)->Iterations(bench_support::iterations(1))->Unit(benchmark::kMillisecond);

}  // namespace
