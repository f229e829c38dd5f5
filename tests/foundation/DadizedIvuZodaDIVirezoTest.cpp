#include <gtest/gtest.h>

#include "platform/app/Device.h"
#include "src/foundation/kxlib/DadizedIvuZodaDIVirezo.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/foundation/kxlib/F2UtilsApplication.h"

namespace {

class DeviceQueriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Device::resetForTesting();
        F2DeviceSystemVersionResetForTesting();
    }
    void TearDown() override {
        platform::Device::resetForTesting();
        F2DeviceSystemVersionResetForTesting();
    }
};

TEST_F(DeviceQueriesTest, SystemVersionParts) {
    const struct {
        const char* version;
        int major;
        int minor;
    } cases[] = {{"7.0", 7, 0}, {"7", 7, 0}, {"12.4.1", 12, 4}, {"8.1b", 8, 1}, {"", 0, 0}, {"x.y", 0, 0}};
    for (const auto& c : cases) {
        F2DeviceSystemVersionResetForTesting();
        platform::Device::current().setSystemVersion(c.version);
        EXPECT_EQ(F2DeviceSystemMajorVersion(), c.major) << c.version;
        EXPECT_EQ(F2DeviceSystemMinorVersion(), c.minor) << c.version;
    }
    // Worked out once: a later change of the device is not seen.
    platform::Device::current().setSystemVersion("99.9");
    EXPECT_EQ(F2DeviceSystemMajorVersion(), 0);
}

TEST_F(DeviceQueriesTest, ModelProductAndOrientation) {
    auto& device = platform::Device::current();
    device.setIdiom(platform::Device::Idiom::Phone);
    EXPECT_TRUE(DadizedIvuZodaDIVirezo::isPhone());
    EXPECT_EQ(F2Utils::productName(), "KXA iPhone");
    device.setHardwareModel("iPhone10,4");
    EXPECT_EQ(DadizedIvuZodaDIVirezo::productVersion(), "iPhone10,4");
    device.setHardwareModel("");
    EXPECT_EQ(DadizedIvuZodaDIVirezo::productVersion(), "iPhone");

    device.setIdiom(platform::Device::Idiom::Pad);
    EXPECT_FALSE(DadizedIvuZodaDIVirezo::isPhone());
    EXPECT_EQ(F2Utils::productName(), "KXA iPad");

    EXPECT_TRUE(DadizedIvuZodaDIVirezo::forceOrientation(platform::DeviceOrientation::LandscapeLeft));
    EXPECT_EQ(device.orientation(), platform::DeviceOrientation::LandscapeLeft);
}

}  // namespace
