// The main() of every benchmark program: Google Benchmark's own, after the one set-up every
// program of the system makes first.
#include <benchmark/benchmark.h>

#include "platform/security/CryptoLifetime.h"

int main(int argc, char** argv) {
    // Work on dispatch threads (a key pair being made, a page being encrypted) may still be going
    // when a program ends: OpenSSL must not free its state under it.
    platform::security::keepCryptoLibraryUntilExit();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
