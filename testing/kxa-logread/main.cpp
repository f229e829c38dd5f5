// kxa-logread: prints a general log file of the client decrypted with the log service's private
// key, one line per entry: "<ms since 1970> <level letter> <text>".
//
//   kxa-logread [--key FILE] [--marker XXXX] FILE...
//
// Without --key the demo key of the test gateway is used; the marker defaults to the bundle's.

#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/security/CryptoLifetime.h"
#include "testing/gateway/diagnostics/GeneralLogDecoder.h"

int main(int argc, char** argv) {
    platform::security::keepCryptoLibraryUntilExit();
    std::string keyFile;
    std::array<std::uint8_t, 4> marker{'K', 'X', 'L', 'M'};
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if ((option == "--key" || option == "--marker") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (option == "--key") {
                keyFile = value;
            } else if (value.size() == 4) {
                for (std::size_t b = 0; b < 4; ++b) marker[b] = static_cast<std::uint8_t>(value[b]);
            } else {
                std::cerr << "kxa-logread: the marker has four bytes\n";
                return 2;
            }
        } else if (option == "--help" || option == "-h" || option.rfind("--", 0) == 0) {
            std::cerr << "usage: kxa-logread [--key FILE] [--marker XXXX] FILE...\n";
            return 2;
        } else {
            files.push_back(option);
        }
    }
    if (files.empty()) {
        std::cerr << "usage: kxa-logread [--key FILE] [--marker XXXX] FILE...\n";
        return 2;
    }
    const auto decoder = keyFile.empty() ? testgateway::GeneralLogDecoder::demo()
                                         : testgateway::GeneralLogDecoder::fromKeyFile(keyFile, marker);
    if (!decoder) {
        std::cerr << "kxa-logread: cannot read the private key\n";
        return 1;
    }
    int status = 0;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::cerr << "kxa-logread: cannot read " << file << "\n";
            status = 1;
            continue;
        }
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto result = decoder->decode(content);
        std::cout << testgateway::GeneralLogDecoder::readable(result);
        if (!result.error.empty()) status = 1;
    }
    return status;
}
