#pragma once
// The JSON literals of the mail record tests, read as the mail layer reads its replies.

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>

#include "src/mail/MSGManager/JsonRead.h"

namespace mail_test {

// The value of a JSON text; a text that does not parse fails the case that wrote it
// (MailGatewayTestSupport.h's `parse` takes what it can without failing).
inline Json::Value parseJson(const std::string& text) {
    Json::Value value;
    EXPECT_TRUE(MSG::JsonRead::parse(text, value)) << text;
    return value;
}

}  // namespace mail_test
