/*
 * Checks how an attachment record from the engine is shown on screen: its name, its size suffix,
 * and whether it counts as supported. Tables of records go through
 * KXAMessageAttachment::initWithAttachment, with or without a command parser, and the wrapper's
 * answers are compared with literal texts. The last case builds an attachment from a command
 * instead and looks at what a rename does and does not change.
 */
#include <gtest/gtest.h>

#include <string>

#include "src/mail/MSG/UIBackend/KXAMessageAttachment.h"

namespace {

MSG::cAttachment document(std::uint32_t size) {
    MSG::cAttachment a("application/pdf", "doc-1", "Report.pdf");
    a.documentId = "D1";
    a.size = size;
    return a;
}

MSG::cAttachment withoutDescriptor(MSG::cAttachment a) {
    a.descriptor.clear();
    return a;
}

TEST(MessageAttachmentTest, SizesAndNames) {
    // A unit changes only above its limit: 1024 bytes still show as 1024B, while 1025 / 1024 =
    // 1.001 shows as 1.00KB. A size of 0 leaves the brackets out.
    const struct {
        std::uint32_t size;
        const char* shown;
    } sizes[] = {
        {1048576, "Report.pdf (1024.00KB)"}, {1048577, "Report.pdf (1.00MB)"}, {1024, "Report.pdf (1024B)"},
        {1025, "Report.pdf (1.00KB)"},       {0, "Report.pdf"},
    };
    for (const auto& s : sizes)
        EXPECT_EQ(KXAMessageAttachment::initWithAttachment(document(s.size))->displayableNameAndSize(), s.shown);

    // An unnamed function is shown by at most the first four characters of its descriptor, so a
    // two-letter one appears whole.
    const struct {
        const char* mime;
        const char* descriptor;
        const char* name;
        const char* shown;
    } names[] = {
        {"application/x-kestrolan-function", "GRAPHX IBM <GO>", "", "Unsupported Function (GRAP)"},
        {"application/x-kestrolan-function", "TV", "", "Unsupported Function (TV)"},
        {"application/x-kestrolan-function", "IBM <GO>", "IBM", "IBM"},
        {"application/x-kestrolan-zq", "z", "ZQ Chat", "ZQ Chat"},
        {"application/x-kestrolan-unknown-15", "d", "name", "Unsupported Attachment"},
    };
    for (const auto& n : names)
        EXPECT_EQ(KXAMessageAttachment::initWithAttachment(MSG::cAttachment(n.mime, n.descriptor, n.name))->displayableName(),
                  n.shown)
            << n.descriptor;
}

TEST(MessageAttachmentTest, SupportFollowsTheKind) {
    // Stands in for the command parser. A function it refuses loses its own name and its size, as
    // the second case shows.
    const auto parses = [](const std::string& command) { return command == "IBM <GO>"; };
    const struct {
        MSG::cAttachment attachment;
        bool supported;
        bool showSize;
        const char* name;
    } cases[] = {
        {MSG::cAttachment("application/x-kestrolan-function", "IBM <GO>", "IBM"), true, true, "IBM"},
        {MSG::cAttachment("application/x-kestrolan-function", "WXYZ1 <GO>", "Weather"), false, false,
         "Unsupported Function (WXYZ)"},
        {MSG::cAttachment(std::string("S1")), true, true, "News Story"},
        {MSG::cAttachment("application/x-kestrolan-zq", "z", "ZQ Chat"), true, false, "ZQ Chat"},
        {document(10), true, true, "Report.pdf"},
        // Still downloadable: the downloader names the file after the document id.
        {withoutDescriptor(document(10)), true, true, "Report.pdf"},
        {MSG::cAttachment("application/x-kestrolan-nlrt-alert", "A1", "Alert"), true, true, "Alert"},
        {MSG::cAttachment("image/png", "", "x.png"), false, true, "Unsupported Attachment"},
    };
    for (const auto& c : cases) {
        const auto a = KXAMessageAttachment::initWithAttachment(c.attachment, parses);
        EXPECT_EQ(a->isSupportedAttachment(), c.supported) << c.name;
        EXPECT_EQ(a->showSize(), c.showSize) << c.name;
        EXPECT_EQ(a->displayableName(), c.name);
    }
    const auto command = KXAMessageAttachment::attachmentWithCommand("IBM <GO>", "IBM");
    // The new name reaches description() but not the wrapped engine record, which keeps the name
    // it was made with.
    command->setDisplayableName("Other");
    EXPECT_EQ(command->cAttachment().displayableName, "IBM");
    EXPECT_EQ(*command->kxFunction(), "IBM <GO>");
    EXPECT_FALSE(command->isSupportedAttachment());  // not processed
    const std::string text = command->description();
    EXPECT_NE(text.find(" [mime: application/x-kestrolan-function size:0 descriptor: IBM <GO> displayableName: Other "
                        "contents:  kxFunction: IBM <GO>]"),
              std::string::npos)
        << text;
}

}  // namespace
