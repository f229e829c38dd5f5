#include <gtest/gtest.h>

#include "ContactsUiTestSupport.h"
#include "platform/ui/TableView.h"
#include "src/contacts/ui/CompositeDataProvider.h"

namespace {

using contacts_ui_test::FakeProvider;
using contacts_ui_test::RecordingDelegate;
using platform::ui::IndexPath;

class CompositeDataProviderTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeProvider> child(const std::string& tag) {
        return ContactDataProvider::make<FakeProvider>(tag, log_);
    }
    std::vector<std::optional<std::string>> values(std::int32_t section) {
        std::vector<std::optional<std::string>> out;
        for (std::size_t i = 0; i < composite_->numberOfRows(*table_, section); ++i)
            out.push_back(composite_->valueForRowAtIndexPath(IndexPath::forRow(i, section)));
        return out;
    }

    std::shared_ptr<std::vector<std::string>> log_ = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<CompositeDataProvider> composite_ = ContactDataProvider::make<CompositeDataProvider>();
    std::shared_ptr<RecordingDelegate> delegate_ = std::make_shared<RecordingDelegate>();
    std::shared_ptr<platform::ui::TableView> table_ = platform::ui::TableView::create();
};

TEST_F(CompositeDataProviderTest, NoChildren) {
    for (std::size_t s = 0; s < 16; ++s) EXPECT_EQ(composite_->numberOfRows(*table_, s), 0u);
    EXPECT_EQ(composite_->name(), "");
    EXPECT_EQ(composite_->uuid(), 0);
    EXPECT_EQ(composite_->obtainPersonage(), nullptr);
    composite_->didSelect(*table_, IndexPath::forRow(0, 15));
    EXPECT_TRUE(log_->empty());
}

// An empty card has no row to answer for: a tap in any of the routed sections reaches no delegate.
TEST_F(CompositeDataProviderTest, ATapOnAnEmptyCardTellsNobody) {
    composite_->setDelegate(delegate_);
    composite_->determineWhichRowsToShow();
    for (const std::int32_t section : {ContactSectionEmails, ContactSectionNews, ContactSectionGroupMembers})
        composite_->didSelect(*table_, IndexPath::forRow(0, static_cast<std::size_t>(section)));
    EXPECT_TRUE(delegate_->calls.empty());
}

TEST_F(CompositeDataProviderTest, OwnershipMergingAndDuplicates) {
    auto spdl = child("spdl"), fon = child("fon"), bio = child("bio"), news = child("news");
    spdl->rows = {{ContactSectionEmails, {ContactRowEmail, ContactRowEmail2}},
                  {ContactSectionDetails, {ContactRowBirthday, ContactRowDepartment}},
                  {ContactSectionGroupMembers, {ContactRowGroupMember}}};
    spdl->values = {{ContactRowEmail, "a@x.test"}, {ContactRowEmail2, "b@x.test"}, {ContactRowBirthday, "1/2/1970"},
                    {ContactRowDepartment, "Rates"}};
    spdl->members = 3;
    fon->rows = {{ContactSectionEmails, {ContactRowFonEmail}}, {ContactSectionDetails, {ContactRowFonDepartment}},
                 {ContactSectionNews, {ContactRowNewsHeadline}}};
    fon->values = {{ContactRowFonEmail, "a@x.test"}, {ContactRowFonDepartment, "Other"}};
    bio->bio = true;
    bio->rows = {{ContactSectionDetails, {ContactRowBirthday}}, {ContactSectionEmails, {ContactRowEmail}}};
    bio->values = {{ContactRowBirthday, "Jan 2"}, {ContactRowEmail, "bio@x.test"}};
    news->rows = {{ContactSectionNews, {ContactRowNewsHeadline, ContactRowNewsHeadline}}};
    for (const auto& c : {spdl, fon, bio, news}) {
        c->determineWhichRowsToShow();
        composite_->appendDataProvider(c);
    }
    composite_->setDelegate(delegate_);
    composite_->determineWhichRowsToShow();

    // E-mails: fon's repeat of a@x.test goes; bio's id 0 belongs to spdl and so repeats too.
    EXPECT_EQ(values(ContactSectionEmails), (std::vector<std::optional<std::string>>{"a@x.test", "b@x.test"}));
    // Details by label: one Birthday (the first position), its text the biography's; one Department.
    EXPECT_EQ(values(ContactSectionDetails), (std::vector<std::optional<std::string>>{"Jan 2", "Rates"}));
    EXPECT_EQ(composite_->ownerOfRowID(ContactRowBirthday), bio);
    EXPECT_EQ(composite_->ownerOfRowID(ContactRowEmail), spdl);
    // News is never de-duplicated and is answered by index by the first owner of the marker;
    // group members count as the marker's owner says.
    EXPECT_EQ(composite_->numberOfRows(*table_, ContactSectionNews), 3u);
    EXPECT_EQ(values(ContactSectionNews).back(), "fon item 2");
    EXPECT_EQ(values(ContactSectionGroupMembers),
              (std::vector<std::optional<std::string>>{"spdl item 0", "spdl item 1", "spdl item 2"}));

    composite_->didSelect(*table_, IndexPath::forRow(1, ContactSectionEmails));
    composite_->didSelect(*table_, IndexPath::forRow(2, ContactSectionGroupMembers));
    composite_->didSelect(*table_, IndexPath::forRow(9, ContactSectionEmails));
    EXPECT_EQ(*log_, (std::vector<std::string>{"spdl:selected 2/1", "spdl:selected 15/2"}));

    // A child's news: rows rebuilt, then the delegate hears; ownership stays with the first owner.
    spdl->rows.erase(ContactSectionEmails);
    spdl->report();
    EXPECT_EQ(delegate_->calls, (std::vector<std::string>{"dataUpdated"}));
    EXPECT_EQ(values(ContactSectionEmails), (std::vector<std::optional<std::string>>{"a@x.test"}));
    EXPECT_EQ(composite_->ownerOfRowID(ContactRowEmail), spdl);
}

TEST_F(CompositeDataProviderTest, IdentityAndIdPropagation) {
    auto first = child("first"), second = child("second");
    second->nameText = "Bob Stone";
    first->emailText = "first@x.test";
    second->uuidValue = 5001;
    composite_->appendDataProvider(first);
    composite_->appendDataProvider(second);
    composite_->setDelegate(delegate_);
    EXPECT_EQ(composite_->name(), "Bob Stone");  // an empty first answer is skipped
    EXPECT_EQ(composite_->email(), "first@x.test");
    EXPECT_EQ(composite_->uuid(), 5001);

    // A child learns a user id: every child hears (the sender too), then the delegate.
    struct Ear : RecordingDelegate {
        std::shared_ptr<std::vector<std::string>> log;
        void uuidChanged(MSG::UUID uuid) override { log->push_back("delegate:uuid " + uuid.toString()); }
    };
    auto ear = std::make_shared<Ear>();
    ear->log = log_;
    composite_->setDelegate(ear);
    second->delegate()->uuidChanged(MSG::UUID(77));
    EXPECT_EQ(*log_, (std::vector<std::string>{"first:uuid 77", "second:uuid 77", "delegate:uuid 77"}));

    log_->clear();
    composite_->requestDetails();
    EXPECT_EQ(*log_, (std::vector<std::string>{"first:request", "second:request"}));
    first->delegate()->launchComposeControllerWithEmailAddress("x@y.test");
    EXPECT_EQ(ear->calls, (std::vector<std::string>{"compose:x@y.test"}));

    // The composite gone, its children have no delegate.
    composite_.reset();
    EXPECT_EQ(first->delegate(), nullptr);
}

}  // namespace
