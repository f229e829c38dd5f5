// The host's notices of seamless applications: what makes a notice and what is none.

#include <gtest/gtest.h>

#include "src/terminal/Session/KXAProcessNotice.h"

namespace {

using Event = KXAProcessNotice::Event;

TEST(ProcessNoticeTest, EachEventTakesItsIdsAndTexts) {
    const auto created = KXAProcessNotice::parse(R"({"event":"createProcess","pid":101,"name":"Office#Excel","path":"C:\\excel.exe","codePage":1252})");
    ASSERT_TRUE(created);
    EXPECT_EQ(created->event, Event::CreateProcess);
    EXPECT_EQ(created->processId, 101u);
    EXPECT_EQ(created->name, "Office#Excel");
    EXPECT_EQ(created->path, "C:\\excel.exe");
    EXPECT_EQ(created->codePage, 1252);

    const auto window = KXAProcessNotice::parse(R"({"event":"createWindow","window":4294967295,"pid":7})");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->event, Event::CreateWindow);
    EXPECT_EQ(window->windowId, 4294967295ul);
    EXPECT_TRUE(window->hasProcess);
    EXPECT_EQ(window->processId, 7u);

    const auto named = KXAProcessNotice::parse(R"({"event":"createWindow","window":3,"name":"Calculator"})");
    ASSERT_TRUE(named);
    EXPECT_FALSE(named->hasProcess);
    EXPECT_EQ(named->name, "Calculator");
    EXPECT_EQ(KXAProcessNotice::parse(R"({"event":"deleteWindow","window":3})")->event, Event::DeleteWindow);
    const auto renamed = KXAProcessNotice::parse(R"({"event":"renameWindow","window":3,"name":"Notes","codePage":1250})");
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->event, Event::RenameWindow);
    EXPECT_EQ(renamed->name, "Notes");
    EXPECT_EQ(renamed->codePage, 1250);
    EXPECT_EQ(KXAProcessNotice::parse(R"({"event":"deleteProcess","pid":0})")->event, Event::DeleteProcess);
}

TEST(ProcessNoticeTest, WhatIsNoNoticeIsRefused) {
    const std::string longName(KXAProcessNotice::kMaxText + 1, 'x');
    const std::string table[] = {
        "",
        "not json",
        R"(["createProcess"])",
        R"({"event":"moveWindow","window":3})",
        R"({"event":"renameWindow","name":"x"})",
        R"({"event":7,"pid":1})",
        R"({"event":"createProcess"})",
        R"({"event":"createProcess","pid":-1})",
        R"({"event":"createProcess","pid":1.5})",
        R"({"event":"createProcess","pid":4294967296})",
        R"({"event":"createProcess","pid":"101"})",
        R"({"event":"createProcess","pid":1,"codePage":70000})",
        R"({"event":"createProcess","pid":1,"name":["a"]})",
        R"({"event":"createWindow","pid":1})",
        R"({"event":"createWindow","window":1,"pid":"x"})",
        R"({"event":"createProcess","pid":1,"name":")" + longName + R"("})",
    };
    for (const auto& text : table) EXPECT_FALSE(KXAProcessNotice::parse(text)) << text.substr(0, 80);
}

}  // namespace
