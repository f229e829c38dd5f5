#include <gtest/gtest.h>

#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/remotedesktop/Wire.h"
#include "src/terminal/Keys/KXAMacKeyCodes.h"
#include "src/terminal/Session/KXAIcaFile.h"
#include "testing/gateway/terminal/RemoteDesktopHost.h"
#include "testing/support/TempDir.h"

namespace {

const std::string kFile = "[WFClient]\r\nclientname=DESK01\r\nVersion=2\r\n[KestrolanDesktop]\r\nAddress=localhost:1\r\n"
                          "DesiredHRES=1024\r\nDesiredVRES=768\r\nTWIMode=On\r\nInitialProgram=#Desk\r\nlast line";

TEST(IcaFileTest, PreparationRenamesTheClientAsksForAnySizeAndCutsLines) {
    const auto prepared = KXAIcaFile::prepare(kFile);
    ASSERT_EQ(prepared.status, KXAIcaFile::kOk);
    EXPECT_EQ(prepared.lines.size(), 9u) << "the line without a line feed is left out";
    EXPECT_EQ(prepared.lines[1], "clientname=IPAD_DESK01");
    EXPECT_EQ(prepared.lines[5], "DesiredHRES=4294967295");
    EXPECT_EQ(prepared.lines[6], "DesiredVRES=4294967295");
    for (const auto& line : prepared.lines) EXPECT_EQ(line.find('\r'), std::string::npos);

    EXPECT_EQ(KXAIcaFile::prepare(std::nullopt).status, KXAIcaFile::kMissing);
    EXPECT_EQ(KXAIcaFile::prepare(std::string("[Other]\nA=1\n")).status, KXAIcaFile::kNoClientSection);
    // Without the keys the text passes unchanged; an empty client name stays empty.
    EXPECT_EQ(KXAIcaFile::prepare(std::string("[wfclient]\nClientName=\nA=1\n")).text, "[wfclient]\nClientName=\nA=1\n");
}

TEST(IcaFileTest, KeyReaders) {
    const struct {
        std::optional<std::string> text;
        int twiStatus;
        int twiFlag;
        int programStatus;
        std::string program;
    } cases[] = {
        {kFile, KXAIcaFile::kOk, 1, KXAIcaFile::kOk, "#Desk"},
        {std::string("[WFClient]\nTWIMode=on\n"), KXAIcaFile::kOk, 0, KXAIcaFile::kMissing, ""},
        {std::string("[WFClient]\nTWIMode=\nInitialProgram=\n"), KXAIcaFile::kMissing, -1, KXAIcaFile::kMissing, ""},
        {std::string("[Server]\nTWIMode=On\n"), KXAIcaFile::kNoClientSection, -1, KXAIcaFile::kNoClientSection, ""},
        {std::nullopt, KXAIcaFile::kMissing, -1, KXAIcaFile::kMissing, ""},
    };
    for (const auto& c : cases) {
        int flag = -1;
        std::string program;
        EXPECT_EQ(KXAIcaFile::getTWIMode(c.text, flag), c.twiStatus) << c.text.value_or("(none)");
        EXPECT_EQ(flag, c.twiFlag);
        EXPECT_EQ(KXAIcaFile::getInitialProgram(c.text, program), c.programStatus);
        EXPECT_EQ(program, c.program);
    }
}

TEST(IcaFileTest, DisplayRequestIsClampedAndFallsBack) {
    // Lines as the engine's profile holds them (the sizes as the file gives them).
    const auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        std::size_t at = 0;
        for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) out.push_back(text.substr(at, end - at));
        out.push_back(text.substr(at));
        return out;
    };
    const auto fixed = KXAIcaFile::readDisplayConfig(lines("[Server]\nDesiredHRES=9000\nDesiredVRES=50"), false, 1024, 768);
    EXPECT_EQ(fixed.fixedSize, 1);
    EXPECT_EQ(fixed.width, 8000);
    EXPECT_EQ(fixed.height, 80);
    const auto full = KXAIcaFile::readDisplayConfig(lines("[Thinwire3.0]\nUseFullScreen=On"), false, 1024, 724);
    EXPECT_EQ(full.fullScreen, 1);
    EXPECT_EQ(full.width, 1024);
    EXPECT_EQ(full.height, 724);
    const auto none = KXAIcaFile::readDisplayConfig(lines(""), true, 1024, 768);
    EXPECT_EQ(none.seamless, 1);
    EXPECT_EQ(none.width, 640);
    EXPECT_EQ(none.height, 480);
    EXPECT_EQ(KXAIcaFile::profileString(lines("[Server]\n Address = h:1 "), "server", "ADDRESS"), std::optional<std::string>("h:1"));
    EXPECT_EQ(KXAIcaFile::firstValue(lines("[A]\nHttpBrowserAddress=web:80\n[B]\naddress=h:2"), "Address"), std::optional<std::string>("h:2"));
    EXPECT_FALSE(KXAIcaFile::firstValue(lines("[A]\nAddressX=1"), "Address"));
}

// Every character the client types comes out as the same character at the demo host.
TEST(KeyCodesTest, PrintableAsciiRoundTripsThroughTheHost) {
    for (char32_t c = 0x20; c < 0x7F; ++c) {
        const auto stroke = KXAMacKeyCodes::strokeForCharacter(c);
        ASSERT_TRUE(stroke) << static_cast<int>(c);
        EXPECT_EQ(testgateway::RemoteDesktopHost::characterForKey(stroke->keyCode, stroke->modifiers), static_cast<char>(c));
    }
    EXPECT_EQ(KXAMacKeyCodes::strokeForCharacter('\n')->keyCode, KXAMacKeyCodes::kReturn);
    EXPECT_FALSE(KXAMacKeyCodes::strokeForCharacter(U'\u00E9'));
}

TEST(RemoteDesktopWireTest, MessagesSplitWholeAndRefuseFaults) {
    namespace rd = platform::remotedesktop;
    platform::Data stream = rd::Wire::encode(rd::MessageType::Key, rd::Wire::key(0x24, 0x200, true));
    const auto second = rd::Wire::encode(rd::MessageType::Channel, rd::Wire::channel("VCKXG", {1, 2, 3}));
    stream.insert(stream.end(), second.begin(), second.end() - 1);
    auto first = rd::Wire::take(stream);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->type, rd::MessageType::Key);
    EXPECT_EQ(rd::Wire::getU16(first->payload, 0), 0x24);
    EXPECT_EQ(rd::Wire::getU16(first->payload, 2), 0x200);
    EXPECT_FALSE(rd::Wire::take(stream)) << "incomplete";
    stream.push_back(second.back());
    const auto channel = rd::Wire::take(stream);
    ASSERT_TRUE(channel);
    const auto split = rd::Wire::splitChannel(channel->payload);
    ASSERT_TRUE(split);
    EXPECT_EQ(split->first, "VCKXG");
    EXPECT_EQ(split->second, (platform::Data{1, 2, 3}));
    EXPECT_TRUE(stream.empty());
    EXPECT_FALSE(rd::Wire::splitChannel({9, 'a'}));
    platform::Data unknown{0x7F, 0, 0, 0, 0};
    EXPECT_THROW(rd::Wire::take(unknown), std::runtime_error);
    platform::Data huge{2, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_THROW(rd::Wire::take(huge), std::runtime_error);
}

}  // namespace

#include "src/terminal/Keys/KXATerminalKeys.h"

namespace {

TEST(TerminalKeysTest, KeysByTagFunctionClipboardAndLanguage) {
    const struct {
        std::optional<KXAKeyItem> item;
        int character;
        int virtualKey;
        std::uint32_t modifiers;
        int modifierChar;
        bool reset;
    } cases[] = {
        {KXATerminalKeys::toolbarKey(1), 9, 0, 0, 0, true},
        {KXATerminalKeys::toolbarKey(6), 58, 119, 0, 0, true},
        {KXATerminalKeys::toolbarKey(15), 58, 119, 0x200, 5, false},
        {KXATerminalKeys::toolbarKey(9), 3, 76, 0, 0, false},
        {KXATerminalKeys::toolbarKey(3), 11, 122, 0, 0, true},
        {KXATerminalKeys::functionKey(5, true), 15, 96, 0x200, 0, false},
        {KXATerminalKeys::functionKey(20, false), 45, 90, 0, 0, true},
        {KXATerminalKeys::clipboardKey(2), 99, 0, 0x1000, 4, true},
        {KXATerminalKeys::numberKey(7), 55, 0, 0, 0, false},
        {KXATerminalKeys::inputLanguageKey("zh_CN"), 32, 0, 0, 4, true},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.item);
        EXPECT_EQ(c.item->character, c.character);
        EXPECT_EQ(c.item->virtualKey, c.virtualKey);
        EXPECT_EQ(c.item->modifiers, c.modifiers);
        EXPECT_EQ(c.item->modifierChar, c.modifierChar);
        EXPECT_EQ(c.item->resetsText, c.reset);
    }
    EXPECT_FALSE(KXATerminalKeys::toolbarKey(10)) << "the panel key is a channel packet";
    EXPECT_FALSE(KXATerminalKeys::toolbarKey(11));
    EXPECT_FALSE(KXATerminalKeys::functionKey(13, true));
    EXPECT_FALSE(KXATerminalKeys::clipboardKey(5));
    const auto other = KXATerminalKeys::inputLanguageKey("en");
    EXPECT_EQ(other.modifierChar, 8);
    EXPECT_EQ(other.modifierChar2, 5);
    EXPECT_EQ(KXATerminalKeys::functionKey(1, true)->trace, "Sending Shift F1.");
}

// The input-language key follows the first of the application's preferred localisations, which
// the user's languages pick among the bundle's.
TEST(TerminalKeysTest, TheInputLanguageKeyFollowsTheUsersLanguages) {
    testing_support::TempDir temp;
    platform::DeviceHome::use(temp.path() / "home");
    struct Case {
        const char* language;
        std::uint16_t character;
        std::uint16_t modifierChar;
        std::uint16_t modifierChar2;
    } cases[] = {{"ja-JP", 0, 69, 0}, {"zh-Hans-CN", 32, 4, 0}, {"ko-KR", 0, 53, 0}, {"fr-FR", 0, 8, 5}};
    for (const auto& c : cases) {
        platform::UserDefaults::standard().set("AppleLanguages", platform::Value::array({c.language, "en"}));
        const auto item = KXATerminalKeys::inputLanguageKey();
        EXPECT_EQ(item.character, c.character) << c.language;
        EXPECT_EQ(item.modifierChar, c.modifierChar) << c.language;
        EXPECT_EQ(item.modifierChar2, c.modifierChar2) << c.language;
        EXPECT_EQ(item.virtualKey, 0);
        EXPECT_EQ(item.modifiers, 0u);
    }
    platform::UserDefaults::standard().remove("AppleLanguages");
}

}  // namespace
