/*
 * Checks the table cells, headers and heights that the contact data provider builds from an
 * address book record. Each test stores JSON in a contact handler, optionally adds detailed data,
 * and asks a provider for rows as a table would. Labels inside a cell are found by tag: 1 is the
 * caption, 2 the value, and 3 the second column of the statistics.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "src/contacts/ui/F2SpdlDataProvider.h"
#include "src/mail/MSGManager/cContactHandler.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

namespace {

using platform::ui::IndexPath;

class SpdlCellsTest : public ::testing::Test {
protected:
    // The short record goes in first because the details are applied to a contact by its id. The
    // provider is made last, from the contact as it then stands.
    std::shared_ptr<F2SpdlDataProvider> provider(const std::string& id, const std::string& shortRecord,
                                                 const std::string& details = {}) {
        handler_->AddOrUpdateContact(id, shortRecord);
        if (!details.empty()) {
            Json::Value value;
            Json::Reader().parse(details, value);
            handler_->UpdateContactDetails(id, value);
        }
        return F2SpdlDataProvider::initWithContact(handler_->GetContact(id), handler_);
    }
    std::string labelText(platform::ui::TableViewCell& cell, int tag) {
        const auto label = std::dynamic_pointer_cast<platform::ui::Label>(cell.contentView()->viewWithTag(tag));
        return label ? label->text() : "<none>";
    }
    std::shared_ptr<MSG::cContactHandler> handler_ =
        std::make_shared<MSG::cContactHandler>(nullptr, MSG::UUID(1), nullptr, nullptr, nullptr);
    std::shared_ptr<platform::ui::TableView> table_ = platform::ui::TableView::create({0, 0, 320, 480});
};

TEST_F(SpdlCellsTest, HeadersKeysAndValues) {
    const auto p = provider("C1", R"({"alias":"mail","email":"only@x.test"})");
    EXPECT_EQ(p->numberOfSections(*table_), 16u);
    // Of the sixteen sections only the e-mail one gets a header of 20; the rest shrink to 1.
    for (std::size_t s = 0; s < 16; ++s)
        EXPECT_EQ(p->heightForHeader(*table_, s), s == ContactSectionEmails ? 20.0 : 1.0) << s;
    const auto header = p->viewForHeader(*table_, ContactSectionEmails);
    ASSERT_EQ(header->subviews().size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<platform::ui::Label>(header->subviews()[0])->text(), "CONTACT DETAILS");
    const auto cell = p->cellForRow(*table_, IndexPath::forRow(0, ContactSectionEmails));
    EXPECT_EQ(labelText(*cell, 1), "Email");
    EXPECT_EQ(labelText(*cell, 2), "only@x.test");
    EXPECT_EQ(std::dynamic_pointer_cast<platform::ui::Label>(cell->contentView()->viewWithTag(2))->textColor(),
              UIColorF2Theme::F2amber());
    EXPECT_EQ(p->heightForRow(*table_, IndexPath::forRow(0, ContactSectionEmails)), table_->rowHeight());
}

TEST_F(SpdlCellsTest, StatisticsTallNotesAndMembers) {
    // The details are raw strings, so \n reaches the JSON parser as an escape and turns into real
    // line breaks: the note has six lines.
    const auto p = provider("C2", R"({"alias":"stats"})",
                            R"({"alias":"stats","msgsComposed":3,"msgsReceived":4,"zqChatsFrom":1,)"
                            R"("note":"one\ntwo\nthree\nfour\nfive\nsix"})");
    // The heading is a row of its own, 23, ahead of the counters. Row 25 is left out, as the
    // numbers are not required to be continuous.
    EXPECT_EQ(p->rowsInSection(ContactSectionStatistics), (std::vector<std::int32_t>{23, 24, 26}));
    const auto heading = p->cellForRow(*table_, IndexPath::forRow(0, ContactSectionStatistics));
    EXPECT_EQ(labelText(*heading, 2), "SENT");
    EXPECT_EQ(labelText(*heading, 3), "RECEIVED");
    const auto counters = p->cellForRow(*table_, IndexPath::forRow(1, ContactSectionStatistics));
    EXPECT_EQ(labelText(*counters, 1), "MSGs Composed");
    // Composed and received share one row: 3 stands under SENT and 4 under RECEIVED.
    EXPECT_EQ(labelText(*counters, 2), "3");
    EXPECT_EQ(labelText(*counters, 3), "4");
    // Six lines do not fit the standard row, so the note asks for more height.
    EXPECT_GT(*p->heightForRow(*table_, IndexPath::forRow(0, ContactSectionNotes)), table_->rowHeight());

    // The group claims two members but lists one. The member takes row 0, and a "..." row follows
    // to show that the list is not complete.
    const auto group = provider("G1", R"({"alias":"DESK","isGroup":true})",
                                R"({"alias":"DESK","isGroup":true,"memberCount":2,"members":[{"contactId":"M1","alias":"A1"}]})");
    const auto member = group->cellForRow(*table_, IndexPath::forRow(0, ContactSectionGroupMembers));
    EXPECT_EQ(labelText(*member, 1), "A1");
    EXPECT_EQ(member->selectionStyle(), platform::ui::TableViewCellSelectionStyle::None);
    const auto more = group->cellForRow(*table_, IndexPath::forRow(1, ContactSectionGroupMembers));
    EXPECT_EQ(labelText(*more, 1), "...");
}

}  // namespace
