/*
 * Checks the simulated device: the defaults that go with each idiom, the idiom chosen from the
 * environment, the vendor identifier and orientation posts. Resetting the device stands for a
 * restart of the process, while switching the device home stands for another installation, and the
 * identifier tests combine the two. The identifier lives in a file under the home, so it outlasts
 * a reset.
 */
#include "platform/app/Device.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "AppTestFixture.h"
#include "platform/foundation/NotificationCenter.h"

namespace {

namespace fs = std::filesystem;
using platform::Device;

// Upper-case, version 4, variant 10xx: "XXXXXXXX-XXXX-4XXX-[89AB]XXX-XXXXXXXXXXXX".
bool isRandomUuid(const std::string& text) {
    // The length is tested first, so the fixed positions are in range. Position 14 is the first
    // digit of the third group and holds the version; position 19 is the first of the fourth group
    // and holds the variant.
    if (text.size() != 36 || text[14] != '4' || std::string("89AB").find(text[19]) == std::string::npos) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // Fails both ways: a dash missing from one of the four places, or one found anywhere else.
        if (dash != (text[i] == '-')) return false;
        if (!dash && std::string("0123456789ABCDEF").find(text[i]) == std::string::npos) return false;
    }
    return true;
}

class DeviceTest : public app_test::AppTestFixture {
protected:
    static Device& device() { return Device::current(); }
    // Names the file under the home that the fixture sets up, whichever home is in use at the
    // time.
    fs::path identifierFile() const { return temp.path() / "home" / "System" / "identifierForVendor"; }
};

TEST_F(DeviceTest, EachIdiomHasItsOwnDefaults) {
    struct Case {
        Device::Idiom idiom;
        const char* model;
        const char* hardware;
        double width, height;
    };
    for (const auto& c : {Case{Device::Idiom::Phone, "iPhone", "iPhone10,4", 320, 568},
                          Case{Device::Idiom::Pad, "iPad", "iPad7,5", 768, 1024}}) {
        SCOPED_TRACE(c.model);
        // Puts in values that match neither idiom, so the defaults read below must come from
        // setIdiom and not from the start.
        device().setScreenSize(1, 1);
        device().setHardwareModel("Other1,1");
        device().setIdiom(c.idiom);  // resets what depends on the idiom
        EXPECT_EQ(device().idiom(), c.idiom);
        EXPECT_EQ(device().model(), c.model);
        EXPECT_EQ(device().hardwareModel(), c.hardware);
        EXPECT_EQ(device().screenWidth(), c.width);
        EXPECT_EQ(device().screenHeight(), c.height);
        EXPECT_EQ(device().screenScale(), 2);
    }
    EXPECT_EQ(device().systemName(), "iOS");
    EXPECT_EQ(device().systemVersion(), "12.0");
    device().setSystemVersion("9.3");
    device().setName("Desk");
    EXPECT_EQ(device().systemVersion(), "9.3");
    EXPECT_EQ(device().name(), "Desk");
    // A scale of zero is rejected with an exception and not stored.
    EXPECT_THROW(device().setScreenScale(0), std::invalid_argument);
}

TEST_F(DeviceTest, IdiomComesFromTheEnvironmentAtStart) {
    struct Case {
        const char* value;
        Device::Idiom expected;
    };
    // An empty or unknown value falls back to Phone.
    for (const auto& c : {Case{"pad", Device::Idiom::Pad}, Case{"phone", Device::Idiom::Phone},
                          Case{"", Device::Idiom::Phone}, Case{"watch", Device::Idiom::Phone}}) {
        SCOPED_TRACE(c.value);
        ::setenv("KXA_IDIOM", c.value, 1);
        // The variable is read when the device starts afresh, so the reset has to follow the
        // change.
        Device::resetForTesting();
        EXPECT_EQ(device().idiom(), c.expected);
    }
    ::unsetenv("KXA_IDIOM");
}

TEST_F(DeviceTest, VendorIdentifierIsKeptPerHome) {
    const auto first = device().identifierForVendor();
    EXPECT_TRUE(isRandomUuid(first)) << first;
    struct stat info {};
    ASSERT_EQ(::stat(identifierFile().c_str(), &info), 0);
    // The mask leaves the permission bits only: the owner may read and write, nobody else has
    // access.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    Device::resetForTesting();  // a restart of the same installation
    EXPECT_EQ(device().identifierForVendor(), first);

    // The device is not reset here, so the identifier has to follow the current home and may not
    // be held from the earlier one.
    platform::DeviceHome::use(temp.path() / "other");
    const auto other = device().identifierForVendor();
    EXPECT_NE(other, first);
    platform::DeviceHome::use(temp.path() / "home");
    EXPECT_EQ(device().identifierForVendor(), first);
}

TEST_F(DeviceTest, DamagedVendorIdentifierIsReplaced) {
    const auto first = device().identifierForVendor();
    std::ofstream(identifierFile(), std::ios::trunc) << "not an identifier";
    Device::resetForTesting();
    const auto second = device().identifierForVendor();
    EXPECT_NE(second, first);
    EXPECT_EQ(second.size(), 36u);
    Device::resetForTesting();
    // The replacement was written back to the file; otherwise this restart would produce a third
    // identifier.
    EXPECT_EQ(device().identifierForVendor(), second);
}

TEST_F(DeviceTest, OrientationChangesPostOncePerChange) {
    int posts = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        Device::kOrientationDidChangeNotification, [&](const platform::Notification& n) {
            EXPECT_EQ(n.object.get(), &device());
            ++posts;
        });
    EXPECT_EQ(device().orientation(), platform::DeviceOrientation::Portrait);
    device().setOrientation(platform::DeviceOrientation::LandscapeLeft);
    // Setting the orientation it already has posts nothing, so three calls give two posts.
    device().setOrientation(platform::DeviceOrientation::LandscapeLeft);
    device().setOrientation(platform::DeviceOrientation::Portrait);
    EXPECT_EQ(posts, 2);
    EXPECT_EQ(device().orientation(), platform::DeviceOrientation::Portrait);
}

}  // namespace
