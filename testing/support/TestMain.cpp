#include <gtest/gtest.h>

#include "platform/security/CryptoLifetime.h"

int main(int argc, char** argv) {
    platform::security::keepCryptoLibraryUntilExit();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
