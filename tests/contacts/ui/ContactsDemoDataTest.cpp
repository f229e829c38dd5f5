// The contact pickers' demo address book through the mail gateway, the engine and the address
// book: the A-Z list's sections and the group of 150.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/contacts/F2SortedContactList.h"
#include "src/contacts/ui/F2ContactSelectionSections.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSG/UIBackend/KXASharedMessageManager.h"
#include "src/mail/MSGManager/cContact.h"
#include "src/mail/MSGManager/cContactHandler.h"
#include "tests/mail/ui/MailScreenTestSupport.h"

namespace {

// Runs on the mail test base, so the entries arrive the way they do for a mail user instead of
// being put into a handler by hand.
class ContactsDemoDataTest : public mail_test::MailScreenTest {
protected:
    void SetUp() override {
        MailScreenTest::SetUp();
        // The demo entries are in place before the owner starts, and the facade needs the started
        // owner.
        mail_->addContactsDemoData(kOwner);
        startOwner();
        facade_ = KXAMessageManager::initWithUserIdentity(KXAMessageManagerIdentity::identityForMainUser(kOwner), owner_, nullptr);
        // Entries arrive with a delay, and the handler may still be null at first, hence both
        // checks.
        ASSERT_TRUE(waitFor([&] { return contacts() && contacts()->GetContact("G150"); }));
    }
    void TearDown() override {
        // Released before the base class takes down the owner it was built on.
        facade_.reset();
        MailScreenTest::TearDown();
    }
    std::shared_ptr<MSG::cContactHandler> contacts() const { return facade_->contactHandler(); }
    std::shared_ptr<KXAMessageManager> facade_;
};

TEST_F(ContactsDemoDataTest, TheAToZListOfTheDemoAddressBook) {
    const auto list = F2SortedContactList::listWithContactHandler(contacts(), true);
    // A lower bound, so the demo data may grow.
    EXPECT_GE(list->count(), 39u);
    const F2ContactSelectionSections sections(list->contacts());
    std::vector<std::string> titles;
    for (std::size_t s = 0; s < sections.sectionCount(); ++s) titles.push_back(sections.sectionTitle(s).value_or("?"));
    // Checks that these initials occur, not that they are the only ones.
    for (const std::string initial : {"1", "A", "B", "D", "Z", "\xc3\x89"})
        EXPECT_NE(std::find(titles.begin(), titles.end(), initial), titles.end()) << initial;
    // Still just the alphabet, although "1" and the accented initial have sections.
    EXPECT_EQ(sections.sectionIndexTitles().size(), 26u);
    EXPECT_TRUE(contacts()->GetContact("G150")->isGroup());
}

}  // namespace
