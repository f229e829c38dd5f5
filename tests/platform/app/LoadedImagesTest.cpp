/*
 * Checks the list of loaded images, the lookup of a symbol by address, and the exception type that
 * carries a call stack. A function compiled into this executable serves as an address known to lie
 * inside one of the images.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/app/Exception.h"
#include "platform/app/LoadedImages.h"

namespace kxa_loaded_images_test {

// A function of this executable with a C++ name, to look up by address.
__attribute__((noinline)) int lookedUpFunction(int value) { return value * 3 + 1; }

TEST(LoadedImagesTest, TheExecutableComesFirstWithItsBuildId) {
    const auto images = platform::loadedImages();
    ASSERT_FALSE(images.empty());
    EXPECT_EQ(images.front().name, "test_platform_app");
    // An even length of at least 16 fits eight or more bytes written as two digits each.
    EXPECT_EQ(images.front().buildId.size() % 2, 0u);
    EXPECT_GE(images.front().buildId.size(), 16u);
    const auto address = reinterpret_cast<std::uintptr_t>(&lookedUpFunction);
    bool inside = false;
    // The lower bound is tested first, so the unsigned subtraction cannot wrap around, and no sum
    // of base and size is needed.
    for (const auto& image : images) inside = inside || (address >= image.base && address - image.base < image.size);
    EXPECT_TRUE(inside);
}

TEST(LoadedImagesTest, SymbolsAreDemangledAndUnknownAddressesGiveNothing) {
    const auto symbol = platform::symbolForAddress(reinterpret_cast<std::uintptr_t>(&lookedUpFunction));
    // Executables export their symbols only when linked so; a found name is demangled.
    if (symbol) {
        EXPECT_EQ(*symbol, "kxa_loaded_images_test::lookedUpFunction(int)");
    }
    // An address this low belongs to no function, so the lookup returns an empty result.
    EXPECT_FALSE(platform::symbolForAddress(16));
}

TEST(PlatformExceptionTest, CarriesNameReasonAndTheStackOfTheThrow) {
    try {
        throw platform::Exception("NSInvalidArgumentException", "bad index", platform::Value::dictionary({{"i", 3}}));
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.name(), "NSInvalidArgumentException");
        EXPECT_EQ(e.reason(), "bad index");
        EXPECT_EQ(e.userInfo()["i"].intValue(), 3);
        // Only presence is checked, as the frames and their names depend on the build.
        EXPECT_FALSE(e.callStackSymbols().empty());
    }
}

}  // namespace kxa_loaded_images_test
