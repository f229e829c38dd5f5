// The engine's platform layer: its configuration texts, the session window record, the pacing of
// its yields and flushes, what it reports of the connection and the scrolling of its window.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "src/terminal/Session/EnginePlatform.h"

namespace {

std::vector<std::string> linesOf(const char* const* lines) {
    std::vector<std::string> out;
    for (; *lines; ++lines) out.emplace_back(*lines);
    return out;
}

// The lines of one section, up to the empty line that ends it.
std::vector<std::string> section(const std::vector<std::string>& lines, const std::string& name) {
    std::vector<std::string> out;
    bool in = false;
    for (const auto& line : lines) {
        if (in && line.empty()) break;
        if (in) out.push_back(line);
        if (line == name) in = true;
    }
    return out;
}

class EnginePlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineKitOperations kit;
        kit.currentSeconds = [this] { return now; };
        kit.tcpNetworkIsIdle = [this] { return idle; };
        kit.isFrontProcess = [this] { return front; };
        kit.threadsYield = [this] { ++yields; };
        kit.flushChanges = [this](PALScreenBuffer* buffer) { flushes.push_back(buffer); };
        kit.redrawWindow = [this](PALWindowRecord*, const PALRect* rects, int count) {
            ASSERT_EQ(count, 1);
            redraws.push_back(rects[0]);
        };
        kit.destroyScreenBuffer = [this](PALScreenBuffer* buffer) { destroyed.push_back(buffer); };
        kit.cachedSessionStrength = [this] { return strength; };
        kit.screenBounds = [] { return PALRect{20, 0, 788, 1024}; };
        kit.windowState = [this] { return windowState; };
        PALInstallKitOperations(std::move(kit));
    }
    void TearDown() override { PALInstallKitOperations({}); }

    double now = 100;
    bool idle = false;
    bool front = true;
    int yields = 0;
    int strength = 0;
    std::uint8_t windowState = 0x10;
    std::vector<PALScreenBuffer*> flushes;
    std::vector<PALRect> redraws;
    std::vector<PALScreenBuffer*> destroyed;
};

TEST_F(EnginePlatformTest, TheConfigurationTextsLoadThePrivateChannelAndEndWithANullLine) {
    const auto module = linesOf(GetModuleFileContents());
    ASSERT_GE(module.size(), 8u);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(module[i].front(), ';') << i;
    EXPECT_EQ(module[7], "[WFClient]");
    const auto ica = section(module, "[ICA 3.0]");
    ASSERT_FALSE(ica.empty());
    EXPECT_NE(ica[0].find(", Kestrolan, "), std::string::npos);
    EXPECT_NE(std::find(ica.begin(), ica.end(), "Kestrolan = On"), ica.end());
    const auto tcp = section(module, "[TCP/IP]");
    EXPECT_NE(std::find(tcp.begin(), tcp.end(), "OutBufLength\t= 530"), tcp.end());
    const auto layouts = section(module, "[KeyboardLayout]");
    ASSERT_EQ(layouts.size(), 43u);
    EXPECT_EQ(layouts.front(), "(User Profile)=0x00000000");
    for (const char* wanted : {"US=0x00000409", "British=0x00000809", "Canadian French (Multilingual)=0x00010C0C", "Japanese (JIS)=0xe0010411",
                               "Korean=0xe0010412"})
        EXPECT_NE(std::find(layouts.begin(), layouts.end(), wanted), layouts.end()) << wanted;
    for (const auto& line : layouts) EXPECT_EQ(line.size() - line.find("=0x"), 11u) << line;
    const auto types = section(module, "[KeyboardType]");
    ASSERT_EQ(types.size(), 12u);
    for (std::size_t i = 3; i < types.size(); ++i) EXPECT_EQ(types[i].front(), ';') << types[i];
    EXPECT_EQ(section(module, "[Hotkey Keys]").size(), 28u);
    EXPECT_TRUE(section(module, "[RFrame]").empty());
    EXPECT_EQ(section(module, "[ClientComm]"), std::vector<std::string>{"CommPollSize=On"});

    const auto config = linesOf(GetConfigFileContents());
    EXPECT_EQ(config[7], "[WFClient]");
    const auto client = section(config, "[WFClient]");
    EXPECT_EQ(client.size(), 27u);
    EXPECT_EQ(client.front(), "DrivePathC=");
    EXPECT_EQ(client.back(), "UseKotoeriShortcuts=False");
    EXPECT_EQ(section(config, "[Thinwire3.0]"), (std::vector<std::string>{"DesiredColor=4", "PersistentCacheEnabled=Off"}));
    EXPECT_EQ(config.back(), "");
}

TEST_F(EnginePlatformTest, TheSessionWindowIsGivenOutOnlyWhileItsStateBitIsSet) {
    auto* window = new PALWindowRecord;
    PALWindowRecord other;
    EXPECT_EQ(PALSetSessionHwnd(window), window);
    EXPECT_EQ(PALGetSessionHWnd(), window);
    windowState = 0xEF;
    EXPECT_EQ(PALGetSessionHWnd(), nullptr) << "bit 4 clear, though a record is kept";
    windowState = 0x10;
    EXPECT_EQ(PALRemoveSessionHwnd(&other), 0);
    EXPECT_EQ(PALGetSessionHWnd(), window) << "another record leaves the kept one";
    EXPECT_EQ(PALGetSessionBackbuffer(), nullptr) << "no screen buffer";
    PALScreenBuffer buffer;
    window->screenBuffer = &buffer;
    EXPECT_EQ(PALGetSessionBackbuffer(), nullptr) << "a buffer without pixels";
    const std::uint8_t pixels[4] = {};
    buffer.pixels = pixels;
    EXPECT_EQ(PALGetSessionBackbuffer(), &buffer);
    EXPECT_EQ(PALRemoveSessionHwnd(window), 1);
    EXPECT_EQ(PALGetSessionHWnd(), nullptr);
    PALSetSessionHwnd(window);
    PALDestroyWindow(window);
    EXPECT_EQ(destroyed, std::vector<PALScreenBuffer*>{&buffer});
    EXPECT_EQ(PALGetSessionHWnd(), nullptr) << "a destroyed record is not given out";
}

TEST_F(EnginePlatformTest, FlushesKeepTheirMinimumInterval) {
    PALWindowRecord window;
    PALScreenBuffer buffer;
    const std::uint8_t pixels[4] = {};
    buffer.pixels = pixels;
    window.screenBuffer = &buffer;
    PALSetSessionHwnd(&window);
    PALFlushToScreen(50);
    ASSERT_EQ(flushes.size(), 1u);
    EXPECT_EQ(flushes[0], &buffer);
    now += 0.020;
    PALFlushToScreen(50);
    EXPECT_EQ(flushes.size(), 1u) << "20 ms after the last flush";
    now += 0.040;
    PALFlushToScreen(50);
    EXPECT_EQ(flushes.size(), 2u) << "60 ms after it";
    windowState = 0;
    now += 1;
    PALFlushToScreen(50);
    ASSERT_EQ(flushes.size(), 3u);
    EXPECT_EQ(flushes[2], nullptr) << "without a session window the flush has no buffer";
}

TEST_F(EnginePlatformTest, YieldsAreSpacedWhileTheNetworkIsBusy) {
    PALSetPollThreadActive(1);
    // Seconds after the previous call, and whether that call yields.
    const auto yieldAfter = [&](double seconds, std::uint8_t noWait = 0) {
        now += seconds;
        const int before = yields;
        PALYield(noWait);
        return yields > before;
    };
    EXPECT_TRUE(yieldAfter(0));
    EXPECT_FALSE(yieldAfter(0.12)) << "in front: at most once every 0.13 s";
    EXPECT_TRUE(yieldAfter(0.02));
    front = false;
    EXPECT_FALSE(yieldAfter(0.02)) << "in the background: at most once every 0.03 s";
    EXPECT_TRUE(yieldAfter(0.02));
    EXPECT_TRUE(yieldAfter(0.01, 1)) << "no waiting asked: it yields";
    EXPECT_FALSE(yieldAfter(0.01)) << "and the spacing still counts from the last spaced yield";

    EXPECT_FALSE(PALSetHighestPriorityTime(0.5));
    EXPECT_FALSE(yieldAfter(0.2)) << "not during a highest-priority period";
    EXPECT_FALSE(yieldAfter(0.01, 1));
    PALRestartHighestPriority();
    EXPECT_FALSE(yieldAfter(0.4, 1)) << "restarted: 0.4 s of its 0.5";
    EXPECT_TRUE(yieldAfter(0.2, 1)) << "the period has lasted its length";
    PALSetHighestPriorityTime(10);
    EXPECT_TRUE(PALSetHighestPriorityTime(0)) << "a period was on; 0 switches it off";
    EXPECT_TRUE(yieldAfter(0.01, 1));

    // Without a poll thread, or with the network idle, every call yields.
    PALSetPollThreadActive(0);
    EXPECT_TRUE(yieldAfter(0.001));
    EXPECT_TRUE(yieldAfter(0.001));
    PALSetPollThreadActive(1);
    idle = true;
    EXPECT_TRUE(yieldAfter(0.001));
    EXPECT_TRUE(yieldAfter(0.001));
}

TEST_F(EnginePlatformTest, TheConnectionReportsItsEncryptionDepthAndSize) {
    int width = 0, height = 0;
    EXPECT_EQ(PAL_GetSSLEncryptionStrength(), 0);
    EXPECT_EQ(PAL_GetConnectionDepth(), 0);
    EXPECT_EQ(PAL_GetConnectionWidthAndHeight(&width, &height), 768) << "the screen bounds without a window";
    EXPECT_EQ(width, 1024);
    PALWindowRecord window;
    PALSetSessionHwnd(&window);
    EXPECT_EQ(PAL_GetSSLEncryptionStrength(), 0) << "no TLS";
    window.tls = true;
    EXPECT_EQ(PAL_GetSSLEncryptionStrength(), 128) << "no cached strength";
    strength = 256;
    EXPECT_EQ(PAL_GetSSLEncryptionStrength(), 256);
    PALScreenBuffer buffer{nullptr, 16, 800, 600};
    window.screenBuffer = &buffer;
    EXPECT_EQ(PAL_GetConnectionDepth(), 16);
    EXPECT_EQ(PAL_GetConnectionWidthAndHeight(&width, &height), 600);
    EXPECT_EQ(width, 800);
}

TEST_F(EnginePlatformTest, ScrollingStaysWithinTheBufferAndRedrawsTheVisibleRectangle) {
    PALWindowRecord window;
    window.bufferWidth = 1024;
    window.bufferHeight = 768;
    window.viewWidth = 768;
    window.viewHeight = 500;
    window.horizontalOffset = 200;
    PAL_ScrollTheWindow(&window, 100, 0);
    EXPECT_EQ(window.horizontalOffset, 256) << "not 300";
    ASSERT_EQ(redraws.size(), 1u);
    EXPECT_EQ(redraws[0].left, 256);
    EXPECT_EQ(redraws[0].right, 256 + 768);
    EXPECT_EQ(redraws[0].top, 0);
    EXPECT_EQ(redraws[0].bottom, 500);
    PAL_ScrollTheWindow(&window, 50, -10);
    EXPECT_EQ(redraws.size(), 1u) << "nothing changed";
    // Both axes: the horizontal move first, then the vertical one.
    PAL_ScrollTheWindow(&window, -56, 300);
    EXPECT_EQ(window.horizontalOffset, 200);
    EXPECT_EQ(window.verticalOffset, 268);
    ASSERT_EQ(redraws.size(), 3u);
    EXPECT_EQ(redraws[1].left, 200);
    EXPECT_EQ(redraws[1].top, 0);
    EXPECT_EQ(redraws[2].top, 268);
    window.scrollLock = true;
    PAL_ScrollTheWindow(&window, -100, -100);
    EXPECT_EQ(window.horizontalOffset, 200);
    EXPECT_EQ(redraws.size(), 3u);
}

TEST_F(EnginePlatformTest, TheSessionFileLinesAreKeptForTheEngineUntilFreed) {
    EXPECT_EQ(ica_lines_to_c_strings(std::nullopt), 1);
    EXPECT_EQ(GetConnectionFileContents(), nullptr);
    EXPECT_EQ(ica_lines_to_c_strings(std::string("[Other]\nA=1\n")), 2);
    EXPECT_EQ(GetConnectionFileContents(), nullptr);
    ASSERT_EQ(ica_lines_to_c_strings(std::string("[WFClient]\r\nClientName=demo\r\nAddress=host:1\ncut")), 0);
    const auto* lines = GetConnectionFileContents();
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(linesOf(lines), (std::vector<std::string>{"[WFClient]", "ClientName=IPAD_demo", "Address=host:1"}));
    ica_free_c_strings();
    EXPECT_EQ(GetConnectionFileContents(), nullptr);
}

}  // namespace
