// The contact card: its composite's table (caps, disclosure, titles, people with photos and
// presence), the providers a person gets, the header, the actions, address-book changes, and
// pictures of the phone card and the pad card in its popover.
#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ContactsUiTestSupport.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "src/people/API/Core/F2PeopleCore.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "src/contacts/ui/BioDataProvider.h"
#include "src/contacts/ui/F2CompositeDataProvider.h"
#include "src/contacts/ui/F2ContactCellView.h"
#include "src/contacts/ui/F2ContactInfoViewController.h"
#include "src/contacts/ui/F2ContactsHooks.h"
#include "src/news/Model/Fetcher/F2NewsRefinableHeadlineListFetcher.h"
#include "src/news/Model/Fetcher/F2NewsRefinableHeadlineListRequester.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/contacts/ui/F2FonDataProvider.h"
#include "src/contacts/ui/F2SpdlDataProvider.h"
#include "src/contacts/ui/F2UserPresenceImage.h"
#include "src/contacts/ui/HeadlineDataProvider.h"
#include "src/contacts/ui/InternetEmailDataProvider.h"
#include "src/contacts/ui/KXAContactsModule.h"
#include "src/contacts/ui/SpdlDataProvider.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSG/UIBackend/KXASharedMessageManager.h"
#include "src/mail/Message/Model/F2MessageFolder.h"
#include "src/mail/lists/F2MessageFilter.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/Headlines/F2NewsHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeader.h"
#include "src/news/ui/App/Segue/F2NewsStorySegue.h"
#include "src/news/ui/HeadlineList/Views/F2NewsHeadlinesCellView.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "src/mail/MSGManager/cContact.h"
#include "src/mail/MSGManager/cContactHandler.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableViewSectionHeader.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/F2ActionSheet/F2ActionSheetButton.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using contacts_ui_test::FakeProvider;
using contacts_ui_test::RecordingDelegate;
using platform::ui::IndexPath;

// The people feature's directory provider as a test sets it: a record and one row per person.
class FakeFon : public F2FonDataProvider {
public:
    // Row ids, shown in the order a test lists them. Both the number and the key of a phone are
    // worked out from its id, so distinct ids give distinct rows.
    std::vector<std::int32_t> phones;
    std::string nameText = "Ada Demo";
    std::vector<std::string> selected;

    // Rebuilds the rows from `phones` and the record each time, so a test changes the record and
    // asks again. Clearing first keeps a second call from doubling the rows, which matters in
    // TitlesHeightsAndSeeMore, where one directory goes through two composites. People rows all
    // get id 0: a person is found by position within the section, not by row id.
    void determineWhichRowsToShow() override {
        clearRows();
        for (auto id : phones) appendRow(ContactSectionPhones, id);
        if (m_record.manager) appendRow(ContactSectionManager, 0);
        for (std::size_t i = 0; i < m_record.contactList.contacts.size(); ++i) appendRow(ContactSectionContacts, 0);
        for (std::size_t i = 0; i < m_record.colleagues.size(); ++i) appendRow(ContactSectionColleagues, 0);
        for (std::size_t i = 0; i < m_record.directs.size(); ++i) appendRow(ContactSectionDirects, 0);
    }
    // Ignores the section and derives the number from the row id alone: id 5 would give "+44 20
    // 7000 1005".
    std::optional<std::string> valueForSection(std::int32_t, std::int32_t rowId) const override {
        return "+44 20 7000 " + std::to_string(1000 + rowId);
    }
    // The base phone row is "Work" and every other row id is "Cell", whatever the section.
    std::optional<std::string> keyForSection(std::int32_t, std::int32_t rowId) const override {
        return rowId == ContactRowFonPhoneBase ? "Work" : "Cell";
    }
    // Keeps each tap as "section/row", where the row is an index into the section's people, not a
    // row id.
    void selectedForSection(std::int32_t section, std::int32_t row) override {
        selected.push_back(std::to_string(section) + "/" + std::to_string(row));
    }
    std::string name() const override { return nameText; }
    // The same number is the uuid of the ADEMO entry in PictureOfThePhoneCard, so that the two
    // children of that card describe one person.
    std::int64_t uuid() const override { return 4242; }
    std::string firm() const override { return "Example Bank"; }
};

// A provider that also knows its person as the message store does.
struct KnownPerson : FakeProvider {
    using FakeProvider::FakeProvider;
    // Each provider starts with its own empty personage. The member is not const, so a test can
    // fill it in place after making the provider, while the card only gets it as const through
    // obtainPersonage.
    std::shared_ptr<MSG::cPersonage> personage = std::make_shared<MSG::cPersonage>();
    std::shared_ptr<const MSG::cPersonage> obtainPersonage() const override { return personage; }
};

// Builds a directory person. A picture of 0 stands for "no photo id known" and a uuid of 0 for "no
// user id"; with both 0 the card has nothing to ask a photo by.
F2FonPerson person(const std::string& name, std::uint32_t uuid, std::uint32_t picture = 0, std::string badge = {}) {
    F2FonPerson p;
    p.name = name;
    p.uuid = uuid;
    p.pictureid = picture;
    p.badge = std::move(badge);
    return p;
}

// Records what is asked and answers nothing. A test that needs an answer calls didGetPhotoId or
// didGetImage on the composite itself, and so decides when it arrives. Entries read as kind and
// number, such as "photoId:77" or "image:900".
class FakeCore : public F2PeopleCore {
public:
    std::vector<std::string> requests;
    void requestPeopleFONDataForNameId(const std::string& id) override { requests.push_back("fon:" + id); }
    void requestPhotoIdForUuid(std::uint32_t uuid) override { requests.push_back("photoId:" + std::to_string(uuid)); }
    void requestImageForPhotoId(std::uint32_t id) override { requests.push_back("image:" + std::to_string(id)); }
};

// Remembers the subscribed user ids and delivers no presence; a test hands presence over by
// calling gotPresence.
class FakePresence : public F2PeoplePresenceService {
public:
    std::vector<std::uint32_t> subscribed;
    // Appends without removing duplicates, so a uuid subscribed twice is listed twice. Tests that
    // don't care about this compare the list as a set.
    void subscribe(const std::shared_ptr<F2PeoplePresenceSubscriber>&, const std::vector<std::uint32_t>& uuids) override {
        subscribed.insert(subscribed.end(), uuids.begin(), uuids.end());
    }
    // Forgets every uuid, whichever subscriber leaves, which is enough as long as a test follows a
    // single subscriber.
    void unsubscribe(const F2PeoplePresenceSubscriber*) override { subscribed.clear(); }
};

std::string labelText(platform::ui::TableViewCell& cell, std::int64_t tag) {
    const auto label = std::dynamic_pointer_cast<platform::ui::Label>(cell.contentView()->viewWithTag(tag));
    return label ? label->text() : "<none>";
}

class ContactCardTest : public ::testing::Test {
protected:
    // Virtual so that a derived fixture can choose another device. It is called from SetUp and not
    // from a constructor, because a constructor of this class would not reach the derived
    // override.
    virtual testing_support::ScreenHarness::Options deviceOptions() const {
        return testing_support::ScreenHarness::Options::phone();
    }
    void SetUp() override {
        harness_ = std::make_unique<testing_support::ScreenHarness>(deviceOptions());
        // Written from the member and not from a constant, so that a derived fixture can change
        // `firmId_` before it calls this SetUp. The value decides whether the card offers
        // "Appointments".
        platform::UserDefaults::standard().set("firmIdKey", platform::Value(firmId_));
        context_ = F2UserContext::create({});
        // The context carries the presence service the cards use. A test that wants another
        // service has to set it before it makes its card, as PresenceFollowsTheCardOnScreen does.
        context_->setPeoplePresenceService(presence_);
        // A copy of the hooks as they were, taken before the assignments below change them.
        // TearDown puts it back; taken any later, it would hold this fixture's own lambdas.
        hooks_ = F2ContactsHooks::shared();
        // Chat, compose and the mail lists are in this build; their segues do nothing here.
        F2ContactsHooks::shared().segueForNewChatRoom = [](MSG::UUID, const std::string&) { return std::shared_ptr<F2Segue>(); };
        F2ContactsHooks::shared().composeWithRecipient = [](const std::shared_ptr<KXAMessagePerson>&, const std::string&,
                                                            const std::string&, const std::shared_ptr<KXAMessageManager>&) {
            return std::shared_ptr<F2Segue>();
        };
        F2ContactsHooks::shared().messageListForFilter = [](const std::shared_ptr<F2UserContext>&, const F2MessageFilter::Ptr&) {
            return std::shared_ptr<platform::ui::ViewController>();
        };
        // Gives every composite the same fake core, so that all photo requests of a test land in
        // one list. The lambda holds `this`, which is one reason why the hooks must be put back
        // before the fixture goes away.
        F2ContactsHooks::shared().makePeopleCore = [this](const std::shared_ptr<F2UserContext>&) {
            return std::static_pointer_cast<F2PeopleCore>(core_);
        };
    }
    // Undoes what outlives a test. The hooks are one object shared by all tests, and the lambdas
    // in them refer to this fixture or to locals of a test body. The card maker is kept by
    // KXAMessagePerson and not in the hooks, so restoring `hooks_` would leave it as it was. The
    // context goes before the harness, the reverse of their creation.
    void TearDown() override {
        F2ContactsHooks::shared() = hooks_;
        KXAMessagePerson::setSpdlCardMaker({});
        context_.reset();
        harness_.reset();
    }

    // Builds the merged provider in a fixed order: each child works out its rows before it is
    // added, and the composite merges last, when all children and the delegate are in place. Rows
    // changed in a child afterwards show only once the composite merges again, either by
    // determineWhichRowsToShow or because the child reports.
    std::shared_ptr<F2CompositeDataProvider> composite(const std::vector<std::shared_ptr<ContactDataProvider>>& children) {
        auto c = F2CompositeDataProvider::initWithUserContext(context_);
        for (const auto& child : children) {
            child->determineWhichRowsToShow();
            c->appendDataProvider(child);
        }
        c->setDelegate(delegate_);
        c->determineWhichRowsToShow();
        return c;
    }
    // All fakes of a test write to the same log, told apart by their tag.
    std::shared_ptr<FakeProvider> fake(const std::string& tag) { return ContactDataProvider::make<FakeProvider>(tag, log_); }
    std::shared_ptr<FakeFon> fon() { return std::make_shared<FakeFon>(); }
    // Adds an entry in the two steps the handler knows: the short record, then the details as
    // parsed JSON. Without details the entry keeps just its short record. The entry is read back
    // by id at the end, after the details have been applied.
    std::shared_ptr<const MSG::cContact> addEntry(const std::string& id, const std::string& shortRecord,
                                                  const std::string& details = {}) {
        handler_->AddOrUpdateContact(id, shortRecord);
        if (!details.empty()) {
            Json::Value value;
            Json::Reader().parse(details, value);
            handler_->UpdateContactDetails(id, value);
        }
        return handler_->GetContact(id);
    }
    // Starts from a personage, so the card resolves the person in `handler_` and picks its own
    // providers. Use this to test that choice, and cardOver to fix the providers by hand.
    std::shared_ptr<F2ContactInfoViewController> card(const MSG::cPersonage& who, bool buttons = false) {
        return F2ContactInfoViewController::contactInfoViewControllerWithPersonage(who, context_, nullptr, handler_, buttons);
    }
    // Feeds the card exactly the provider given, with no message manager. The card still gets
    // `handler_`, so address-book behaviour stays available.
    std::shared_ptr<F2ContactInfoViewController> cardOver(std::shared_ptr<ContactDataProvider> provider, bool buttons = false) {
        return F2ContactInfoViewController::initWithUserContext(context_, nullptr, std::move(provider), buttons, handler_);
    }
    // Bob Stone's card (uuid 5001, one e-mail) shown, its chat, compose and message-list actions
    // heard in `done` through the contacts hooks, which the card reads when it makes its buttons.
    std::shared_ptr<F2ContactInfoViewController> showBobsCardHeardThroughTheHooks(std::vector<std::string>& done) {
        // A KnownPerson, because a plain fake has no personage and the card then disables its
        // message lists. Name and uuid are set twice, on the provider for the header and on the
        // personage for the mail actions; the two must agree.
        auto who = ContactDataProvider::make<KnownPerson>("who", log_);
        who->nameText = "Bob Stone";
        who->uuidValue = 5001;
        who->personage->uuid = MSG::UUID(5001);
        who->personage->name = "Bob Stone";
        who->rows = {{ContactSectionEmails, {ContactRowEmail}}};
        who->values = {{ContactRowEmail, "bob@x.test"}};
        // A real manager with an identity for user 4242, since the actions that open mail lists
        // need a mailbox owner. Its other collaborators are null, as nothing here talks to a
        // server.
        const auto manager = KXAMessageManager::initWithUserIdentity(KXAMessageManagerIdentity::identityForMainUser(4242), nullptr, nullptr);
        const auto c = F2ContactInfoViewController::initWithUserContext(context_, manager, composite({who}), false, handler_);
        show(c);
        auto& hooks = F2ContactsHooks::shared();
        // `done` is held by reference in hooks that stay installed until TearDown, so the caller's
        // vector has to live for as long as anything is tapped.
        hooks.segueForNewChatRoom = [&done](MSG::UUID uuid, const std::string&) {
            done.push_back("chat:" + std::to_string(uuid.value));
            return std::shared_ptr<F2Segue>();
        };
        hooks.composeWithRecipient = [&done](const std::shared_ptr<KXAMessagePerson>& to, const std::string&, const std::string&,
                                             const std::shared_ptr<KXAMessageManager>&) {
            // The recipient is written down by uuid, with "?" for a null person, so that a lost
            // recipient shows up as a wrong string and not as a crash.
            done.push_back("compose:" + (to ? std::to_string(to->uuid().value) : std::string("?")));
            return std::shared_ptr<F2Segue>();
        };
        hooks.messageListForFilter = [&done](const std::shared_ptr<F2UserContext>&, const F2MessageFilter::Ptr& filter) {
            done.push_back("list:" + filter->folder()->folderId());
            return std::shared_ptr<platform::ui::ViewController>();
        };
        // The card was shown with the fixture's silent hooks. Only this update makes it build its
        // actions again, now with the recording ones, so it has to come after the three
        // assignments.
        c->dataUpdated();
        harness_->pump();
        return c;
    }
    // The card shown full screen in a navigation controller, as the phone shows it.
    void show(const std::shared_ptr<F2ContactInfoViewController>& c) {
        // The controller and the window are kept in members, so they stay alive for the rest of
        // the test after this helper returns. A second call replaces them, which lets one test
        // show several cards in turn.
        navigation_ = platform::ui::NavigationController::create(c);
        window_ = harness_->show(std::static_pointer_cast<platform::ui::ViewController>(navigation_));
        // Lets the layout and the appearance callbacks run before the caller looks at the card.
        harness_->pump();
    }
    // Lists the header buttons in subview order, with "(off)" added to a disabled one, so that one
    // comparison checks presence, order and state. A card without a button view, such as a pad
    // card that uses the action bar, gives an empty list.
    std::vector<std::string> buttonTitles(F2ContactInfoViewController& c) {
        std::vector<std::string> titles;
        if (!c.buttonsView()) return titles;
        for (const auto& v : c.buttonsView()->subviews())
            if (const auto b = std::dynamic_pointer_cast<platform::ui::Button>(v))
                titles.push_back(b->titleLabel()->text() + (b->isEnabled() ? "" : "(off)"));
        return titles;
    }

    // Read once, by SetUp. Changing it after that has no effect on the stored default.
    std::int64_t firmId_ = 7;
    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<FakePresence> presence_ = std::make_shared<FakePresence>();
    std::shared_ptr<FakeCore> core_ = std::make_shared<FakeCore>();
    F2ContactsHooks hooks_;
    std::shared_ptr<std::vector<std::string>> log_ = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<RecordingDelegate> delegate_ = std::make_shared<RecordingDelegate>();
    // Stands in as the asking table when a test calls the data-source methods directly. It is
    // never given a data source or put on screen, so a cell made for it comes straight from the
    // provider.
    std::shared_ptr<platform::ui::TableView> table_ = platform::ui::TableView::create({0, 0, 320, 480});
    std::shared_ptr<MSG::cContactHandler> handler_ =
        std::make_shared<MSG::cContactHandler>(nullptr, MSG::UUID(1), nullptr, nullptr, nullptr);
    std::shared_ptr<platform::ui::NavigationController> navigation_;
    std::shared_ptr<platform::ui::Window> window_;
};

TEST_F(ContactCardTest, CapsAndInPlaceDisclosure) {
    // Counts given, then counts shown. The caps are 4 phones, 2 addresses and 5 news rows. One
    // item more doesn't add a row: 5 phones still give 4 rows, namely three phones and the
    // disclosure row in the last place.
    const struct {
        std::size_t phones, addresses, news;
        std::size_t shownPhones, shownAddresses, shownNews;
        bool phoneDisclosure;
    } cases[] = {
        {4, 2, 5, 4, 2, 5, false},  // exactly the cap: ordinary rows
        {5, 3, 6, 4, 2, 5, true},   // one more: the last place is "Show more..."
        {1, 0, 0, 1, 0, 0, false},
    };
    for (const auto& c : cases) {
        auto child = fake("spdl");
        child->nameText = "Bob Stone";
        for (std::size_t i = 0; i < c.phones; ++i) {
            // Each phone gets its own row id, counted up from the first business phone, and its
            // own text. The label of a cell therefore tells which phone it shows.
            child->rows[ContactSectionPhones].push_back(ContactRowBusinessPhone1 + static_cast<std::int32_t>(i));
            child->values[ContactRowBusinessPhone1 + static_cast<std::int32_t>(i)] = "phone " + std::to_string(i);
        }
        for (std::size_t i = 0; i < c.addresses; ++i) {
            child->rows[ContactSectionAddresses].push_back(ContactRowWorkAddress + static_cast<std::int32_t>(i));
            child->values[ContactRowWorkAddress + static_cast<std::int32_t>(i)] = "address " + std::to_string(i);
        }
        // News rows share one id, as those of HeadlineDataProvider do; only their number counts
        // here.
        child->rows[ContactSectionNews].assign(c.news, ContactRowNewsHeadline);
        const auto p = composite({child});
        EXPECT_EQ(p->numberOfRows(*table_, ContactSectionPhones), c.shownPhones) << c.phones;
        EXPECT_EQ(p->numberOfRows(*table_, ContactSectionAddresses), c.shownAddresses) << c.phones;
        EXPECT_EQ(p->numberOfRows(*table_, ContactSectionNews), c.shownNews) << c.phones;
        // The last case has a single phone, so the row with index 3 checked below doesn't exist.
        if (c.phones < 4) continue;
        const auto last = IndexPath::forRow(3, ContactSectionPhones);
        EXPECT_EQ(p->isDisclosureRow(*table_, last), c.phoneDisclosure);
        const auto cell = p->cellForRow(*table_, last);
        if (c.phoneDisclosure) {
            EXPECT_EQ(labelText(*cell, 1), "Show more...");
        }
        // At exactly the cap the last row is the fourth phone, "phone 3" counting from zero. As a
        // disclosure row it has the text in its key label and an empty value label, so no phone
        // number shows beside "Show more...".
        EXPECT_EQ(labelText(*cell, 2), c.phoneDisclosure ? "" : "phone 3");
        if (!c.phoneDisclosure) continue;
        // Phones open in place for good; news opens the person's news and stays capped.
        p->didSelect(*table_, last);
        // All five phones are there now, and the place that held "Show more..." is an ordinary row
        // again.
        EXPECT_EQ(p->numberOfRows(*table_, ContactSectionPhones), 5u);
        EXPECT_FALSE(p->isDisclosureRow(*table_, last));
        // Drops what the delegate heard while the composite was built and the phones opened, so
        // that the next comparison sees the tap on news alone.
        delegate_->calls.clear();
        // Six stories are capped at five rows, so index 4 is the disclosure row. The delegate gets
        // the person's name along with the request, and the section doesn't grow.
        p->didSelect(*table_, IndexPath::forRow(4, ContactSectionNews));
        EXPECT_EQ(delegate_->calls, std::vector<std::string>{"news:0:Bob Stone"});
        EXPECT_EQ(p->numberOfRows(*table_, ContactSectionNews), 5u);
        // With three addresses capped at two, index 1 is the disclosure row. Like the phones, it
        // opens in place and shows all three.
        p->didSelect(*table_, IndexPath::forRow(1, ContactSectionAddresses));
        EXPECT_EQ(p->numberOfRows(*table_, ContactSectionAddresses), 3u);
    }
}

TEST_F(ContactCardTest, TitlesHeightsAndSeeMore) {
    // Only e-mails: they carry "Contact Details"; with phones too, only the phones do.
    auto mails = fake("mail");
    mails->rows = {{ContactSectionEmails, {ContactRowEmail}}};
    mails->values = {{ContactRowEmail, "a@x.test"}};
    auto p = composite({mails});
    EXPECT_EQ(p->titleForHeader(*table_, ContactSectionEmails), "Contact Details");
    // A section header has one of three heights: 30 with a title, 1 for a section without rows,
    // and 15, checked further down, for a section that has rows but no title of its own.
    EXPECT_EQ(p->heightForHeader(*table_, ContactSectionEmails), 30.0);
    EXPECT_EQ(p->heightForHeader(*table_, ContactSectionPhones), 1.0);
    auto both = fake("both");
    both->rows = {{ContactSectionEmails, {ContactRowEmail}}, {ContactSectionPhones, {ContactRowCellPhone}}};
    both->values = {{ContactRowEmail, "a@x.test"}, {ContactRowCellPhone, "1"}};
    p = composite({both});
    // The title belongs to the first of the two contact sections that has rows. Now that phones
    // take it, the e-mail section must give no title at all, or "Contact Details" would stand
    // twice on the card.
    EXPECT_EQ(p->titleForHeader(*table_, ContactSectionEmails), std::nullopt);
    EXPECT_EQ(p->heightForHeader(*table_, ContactSectionEmails), 15.0);
    const auto header = std::dynamic_pointer_cast<F2TableViewSectionHeader>(p->viewForHeader(*table_, ContactSectionPhones));
    ASSERT_NE(header, nullptr);
    // The header view shows capitals, while titleForHeader returns the title as written; a
    // comparison has to use the form of the side it asks.
    EXPECT_EQ(header->titleLabel()->text(), "CONTACT DETAILS");

    // Nine colleagues and no directs: "Team", two shown, "SEE MORE" opens all nine under "Team".
    auto directory = fon();
    for (std::uint32_t i = 0; i < 9; ++i) directory->record().colleagues.push_back(person("Colleague " + std::to_string(i), 100 + i));
    p = composite({directory});
    EXPECT_EQ(p->titleForHeader(*table_, ContactSectionColleagues), "Team");
    // Colleagues are capped at two without a disclosure row. What opens the full list is the
    // button in the section's header.
    EXPECT_EQ(p->numberOfRows(*table_, ContactSectionColleagues), 2u);
    const auto colleagues = p->viewForHeader(*table_, ContactSectionColleagues);
    std::shared_ptr<platform::ui::Button> seeMore;
    // Finds the button by its type among the header's subviews. If there were several, the last
    // one would be taken.
    for (const auto& v : colleagues->subviews())
        if (auto b = std::dynamic_pointer_cast<platform::ui::Button>(v)) seeMore = b;
    ASSERT_NE(seeMore, nullptr);
    EXPECT_EQ(seeMore->titleLabel()->text(), "SEE MORE");
    seeMore->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);
    // The delegate is handed the section's title and all nine people, not the two on show.
    EXPECT_EQ(delegate_->calls.back(), "list:Team:9");
    // The pad's grouped card keeps a wide margin right of the title: the button grows to hold
    // the whole title besides it, and keeps to the header's right edge.
    auto wide = F2TableView::create({0, 0, 768, 480}, platform::ui::TableViewStyle::Grouped);
    const auto padHeader = p->viewForHeader(*wide, ContactSectionColleagues);
    std::shared_ptr<platform::ui::Button> padSeeMore;
    for (const auto& v : padHeader->subviews())
        if (auto b = std::dynamic_pointer_cast<platform::ui::Button>(v)) padSeeMore = b;
    ASSERT_NE(padSeeMore, nullptr);
    const double margin = wide->cellLeftRightMargin();
    // The comparison below means something only if the margin is real: with a margin near zero, a
    // button that ignored it would pass too.
    ASSERT_GT(margin, 10);
    // The margin lies inside the button's frame, so it is taken off first and the rest must hold
    // the whole title. For a title 60 wide and a margin of 40, the button has to be at least 100
    // wide.
    EXPECT_GE(padSeeMore->frame().size.width - margin,
              platform::ui::measureText("SEE MORE", padSeeMore->titleLabel()->font()).width);
    // The right edge is the header's own, 768, so the extra width must have gone to the left.
    EXPECT_DOUBLE_EQ(padSeeMore->frame().origin.x + padSeeMore->frame().size.width, 768);
    // One direct report changes both titles: the directs become "Team" and the colleagues "Peers".
    // The new person becomes a row only because a new composite makes the directory work out its
    // rows again.
    directory->record().directs.push_back(person("Direct", 300));
    p = composite({directory});
    EXPECT_EQ(p->titleForHeader(*table_, ContactSectionColleagues), "Peers");
    EXPECT_EQ(p->titleForHeader(*table_, ContactSectionDirects), "Team");
    // A tapped person goes to the directory provider with its row index.
    p->didSelect(*table_, IndexPath::forRow(1, ContactSectionColleagues));
    // 10 is the number of the colleagues section and 1 the index of the tapped person.
    EXPECT_EQ(directory->selected, std::vector<std::string>{"10/1"});

    // Without a directory provider: no people, no button, expanding does nothing.
    p = composite({fake("plain")});
    // Walks the people sections by number, which relies on their values running without a gap from
    // the manager to the directs.
    for (std::size_t s = ContactSectionManager; s <= ContactSectionDirects; ++s)
        EXPECT_EQ(p->numberOfRows(*table_, s), 0u) << s;
    delegate_->calls.clear();
    p->expandColleaguesSection();
    EXPECT_TRUE(delegate_->calls.empty());
}

TEST_F(ContactCardTest, PeoplePhotosAndPresence) {
    auto directory = fon();
    directory->record().manager = person("Grace Boss", 0);  // neither photo id nor user id
    // Two contacts of one user id, neither with a photo id, as when a person is listed once by
    // name and once by desk. Whatever arrives for 77 has to reach both.
    F2FonContactInfo a{person("Ann Twin", 77), "Client"}, b{person("Ann Twin (desk)", 77), "Desk"};
    directory->record().contactList.contacts = {a, b};
    directory->record().colleagues = {person("Pic Known", 88, 900)};
    const auto p = composite({directory});
    // Photo requests are sent when a cell is made, so each row is asked for once. The cells
    // themselves aren't needed.
    for (std::size_t s = ContactSectionManager; s <= ContactSectionColleagues; ++s)
        for (std::size_t r = 0; r < p->numberOfRows(*table_, s); ++r) p->cellForRow(*table_, IndexPath::forRow(r, s));
    // In row order: the manager has neither id and asks nothing, each contact asks for the photo
    // id of user 77, and the colleague, whose photo id 900 is known, goes straight to the image.
    // Two rows of one user id do ask twice.
    EXPECT_EQ(core_->requests, (std::vector<std::string>{"photoId:77", "photoId:77", "image:900"}));
    const auto contact = std::dynamic_pointer_cast<F2ContactCellView>(p->cellForRow(*table_, IndexPath::forRow(0, ContactSectionContacts)));
    ASSERT_NE(contact, nullptr);
    EXPECT_EQ(contact->subtitleLabel()->text(), "CLIENT");
    EXPECT_EQ(p->heightForRow(*table_, IndexPath::forRow(0, ContactSectionContacts)), 60.0);
    // The list that expanding opens keeps each contact's note; a colleague has none.
    p->expandContactsSection();
    ASSERT_EQ(delegate_->lastList.size(), 2u);
    EXPECT_EQ(delegate_->lastList[0].note, "Client");
    EXPECT_EQ(delegate_->lastList[1].note, "Desk");
    p->expandColleaguesSection();
    ASSERT_EQ(delegate_->lastList.size(), 1u);
    EXPECT_EQ(delegate_->lastList[0].note, "");

    // One answer gives both contacts of that user id the photo id, and the image is asked for.
    core_->requests.clear();
    // The answer is delivered by hand, since the fake core gives none. It fills in the photo id of
    // both contacts but asks for the picture once, not once per contact.
    p->didGetPhotoId(*core_, 555, 77, {});
    EXPECT_EQ(directory->record().contactList.contacts[0].info.pictureid, 555u);
    EXPECT_EQ(directory->record().contactList.contacts[1].info.pictureid, 555u);
    EXPECT_EQ(core_->requests, std::vector<std::string>{"image:555"});

    // Presence of the people the capped sections show; a shown person without an entry is 0.
    p->refreshUserPresence();
    // Compared as a set, so it doesn't matter whether 77 is subscribed once or twice. The
    // manager's uuid of 0 must not be among them, as it names no user.
    EXPECT_EQ(std::set<std::uint32_t>(presence_->subscribed.begin(), presence_->subscribed.end()), (std::set<std::uint32_t>{77, 88}));
    // 12345 belongs to nobody on the card; its entry must not disturb the rows of the others.
    p->gotPresence(*presence_, {{88, PersonPresence{3, std::nullopt, {}}}, {12345, PersonPresence{2, std::nullopt, {}}}});
    const auto known = std::dynamic_pointer_cast<F2ContactCellView>(p->cellForRow(*table_, IndexPath::forRow(0, ContactSectionColleagues)));
    EXPECT_EQ(known->statusDotImageView()->image(), F2UserPresenceImage::imageForPresenceStatus(3));
    // The manager had no entry in the answer, so the dot falls back to the image of status 0 and
    // isn't left empty.
    const auto none = std::dynamic_pointer_cast<F2ContactCellView>(p->cellForRow(*table_, IndexPath::forRow(0, ContactSectionManager)));
    EXPECT_EQ(none->statusDotImageView()->image(), F2UserPresenceImage::imageForPresenceStatus(0));
}

TEST_F(ContactCardTest, LabelCellsStatisticsAndTallValues) {
    // The counters and the address come with the details; the short record alone has neither, so
    // the second argument is needed for these rows.
    const auto entry = addEntry("C2", R"({"alias":"STATS","uuid":5002})",
                                R"({"alias":"STATS","msgsComposed":3,"msgsReceived":4,"homeAddress":{"street1":"1 Main St","city":"Leeds","country":"UK"}})");
    const auto spdl = SpdlDataProvider::initWithContact(entry, handler_);
    const auto p = composite({spdl});
    // Statistics use two kinds of row: the first carries the column headings, the following ones
    // the counters under them. Labels 2 and 3 are the sent and the received column in both.
    const auto heading = p->cellForRow(*table_, IndexPath::forRow(0, ContactSectionStatistics));
    EXPECT_EQ(labelText(*heading, 2), "SENT");
    EXPECT_EQ(labelText(*heading, 3), "RECEIVED");
    const auto counters = p->cellForRow(*table_, IndexPath::forRow(1, ContactSectionStatistics));
    EXPECT_EQ(labelText(*counters, 2), "3");
    EXPECT_EQ(labelText(*counters, 3), "4");
    const auto address = IndexPath::forRow(0, ContactSectionAddresses);
    const auto value = p->valueForRowAtIndexPath(address).value_or("");
    // An address is one string with line breaks, so its lines are its breaks plus one: street,
    // city and country on lines of their own would be two breaks and three lines.
    const auto lines = static_cast<std::size_t>(std::count(value.begin(), value.end(), '\n')) + 1;
    ASSERT_GE(lines, 2u);
    const auto cell = p->cellForRow(*table_, address);
    const auto label = std::dynamic_pointer_cast<platform::ui::Label>(cell->contentView()->viewWithTag(2));
    // The label has to allow as many lines as the value has, or the end of the address would be
    // cut off however tall the row is.
    EXPECT_EQ(label->numberOfLines(), static_cast<int>(lines));
    const double lineHeight = label->font().lineHeight();
    // The row grows with the text but never falls below the table's normal height. Three lines of
    // 20 points would need 3 * 20 + 10 = 70, which wins over a row height of 44; one such line
    // needs 30 and gets 44.
    EXPECT_DOUBLE_EQ(*p->heightForRow(*table_, address), std::max(lines * lineHeight + 10, table_->rowHeight()));
}

// The card's own rows (the message line, e-mails) are the grouped table's cells,
// so that they take its position backgrounds as the person rows do.
TEST_F(ContactCardTest, TheCardsRowsTakeTheGroupedTablesPositions) {
    auto who = fake("who");
    who->nameText = "Desk Ten";
    // One section with a single row and one with three, so that all four positions a grouped row
    // can take occur on one card.
    who->rows = {{ContactSectionMSG9, {ContactRowMSG9}},
                 {ContactSectionEmails, {ContactRowEmail, ContactRowEmail2, ContactRowEmail3}}};
    who->values = {{ContactRowMSG9, "DESK10"},
                   {ContactRowEmail, "a@x.test"},
                   {ContactRowEmail2, "b@x.test"},
                   {ContactRowEmail3, "c@x.test"}};
    const auto c = cardOver(composite({who}));
    show(c);
    c->dataUpdated();
    harness_->pump();
    struct Case {
        IndexPath row;
        int position;  // 0 alone, 1 top, 2 middle, 3 bottom
    };
    for (const auto& [row, position] : std::vector<Case>{{IndexPath::forRow(0, ContactSectionMSG9), 0},
                                                         {IndexPath::forRow(0, ContactSectionEmails), 1},
                                                         {IndexPath::forRow(1, ContactSectionEmails), 2},
                                                         {IndexPath::forRow(2, ContactSectionEmails), 3}}) {
        SCOPED_TRACE(std::to_string(row.section()) + "/" + std::to_string(row.row()));
        // A table keeps cells only for the rows near the screen, so the row is brought into view
        // before its cell is asked for.
        c->tableView()->scrollToRow(row, platform::ui::TableViewScrollPosition::Middle, false);
        harness_->pump();
        const auto cell = std::dynamic_pointer_cast<F2TableViewCell>(c->tableView()->cellForRow(row));
        ASSERT_TRUE(cell);
        // The cell draws its background from its table and its position, so both have to be set.
        EXPECT_EQ(cell->f2TableView(), c->tableView());
        EXPECT_EQ(cell->sectionPosition(), position);
    }
    // Back to the top, so that the picture begins with the first row and not wherever the loop
    // stopped.
    c->tableView()->scrollToRow(IndexPath::forRow(0, ContactSectionMSG9), platform::ui::TableViewScrollPosition::Top, false);
    harness_->pump();
    harness_->savePng("contacts-card-own-rows");
}

TEST_F(ContactCardTest, ProvidersPerKindOfPerson) {
    // Names the card's children in order, so that one comparison checks which providers there are
    // and how they are sorted. News carries its people id, and a kind not listed here comes out as
    // "?" instead of being passed over. The cast to a reference throws if the provider isn't a
    // composite.
    const auto kinds = [](const ContactDataProvider& provider) {
        std::vector<std::string> out;
        for (const auto& child : dynamic_cast<const CompositeDataProvider&>(provider).dataProviders()) {
            if (dynamic_cast<FakeFon*>(child.get())) out.push_back("fon");
            else if (dynamic_cast<SpdlDataProvider*>(child.get())) out.push_back("spdl");
            else if (dynamic_cast<BioDataProvider*>(child.get())) out.push_back("bio");
            else if (dynamic_cast<InternetEmailDataProvider*>(child.get())) out.push_back("email");
            else if (const auto* news = dynamic_cast<HeadlineDataProvider*>(child.get()))
                out.push_back("news " + std::to_string(news->peopleid()));
            else out.push_back("?");
        }
        return out;
    };
    // A bare address, no directory privilege: biography and e-mail, one "Email" row.
    MSG::cPersonage bare;
    bare.email = "someone@elsewhere.test";
    auto c = card(bare);
    EXPECT_EQ(kinds(*c->dataProvider()), (std::vector<std::string>{"bio", "email"}));
    // Two children serve this card, yet the address must appear as one row, with the plain key
    // "Email" and no number.
    ASSERT_EQ(c->dataProvider()->numberOfRows(*table_, ContactSectionEmails), 1u);
    EXPECT_EQ(c->dataProvider()->keyForRowAtIndexPath(IndexPath::forRow(0, ContactSectionEmails)), "Email");
    // The directory first when the people feature allows it.
    F2ContactsHooks::shared().isPrivilegedForFON = [] { return true; };
    F2ContactsHooks::shared().makeFonDataProvider = [&](const std::shared_ptr<KXAMessagePerson>&, const std::shared_ptr<F2UserContext>&) {
        return std::static_pointer_cast<F2FonDataProvider>(fon());
    };
    EXPECT_EQ(kinds(*card(bare)->dataProvider()), (std::vector<std::string>{"fon", "bio", "email"}));
    // An address-book entry with a people id: its rows, and news twice for the same id.
    addEntry("C1", R"({"alias":"BSTONE","uuid":5001,"firstName":"Bob","lastName":"Stone","email":"bob@x.test"})",
             R"({"alias":"BSTONE","firstName":"Bob","lastName":"Stone","email":"bob@x.test","peopleId":31})");
    MSG::cPersonage byAlias;
    // In lower case on purpose: the entry is stored as "BSTONE", and the lookup by alias has to
    // ignore case.
    byAlias.alias = "bstone";
    c = card(byAlias);
    EXPECT_EQ(kinds(*c->dataProvider()), (std::vector<std::string>{"fon", "spdl", "news 31", "news 31", "bio", "email"}));
    // An entry is found by its user id, or by its e-mail address in any case when the user id is
    // 0. With nothing to search by, or without a handler, the answer is null, so callers have to
    // be ready for a person who isn't in the address book.
    EXPECT_EQ(F2ContactInfoViewController::resolveContact(handler_, 5001, "", "")->getAlias(), "BSTONE");
    EXPECT_EQ(F2ContactInfoViewController::resolveContact(handler_, 0, "", "BOB@X.TEST")->getAlias(), "BSTONE");
    EXPECT_EQ(F2ContactInfoViewController::resolveContact(handler_, 0, "", ""), nullptr);
    EXPECT_EQ(F2ContactInfoViewController::resolveContact(std::shared_ptr<MSG::cContactHandler>(), 5001, "", ""), nullptr);
}

TEST_F(ContactCardTest, HeaderBadgeAndPhotoRequests) {
    auto who = fake("who");
    who->nameText = "bob stone";
    who->uuidValue = 5001;
    const auto c = cardOver(composite({who}));
    show(c);
    // The phone's header is 262 points high because it holds the action buttons; on the pad, where
    // the actions go to the action bar, it is 100.
    EXPECT_DOUBLE_EQ(c->header()->frame().size.height, 262);
    // One name, two forms: the header label is all capitals, while the screen's title capitalises
    // each word.
    EXPECT_EQ(c->nameLabel()->text(), "BOB STONE");
    EXPECT_EQ(c->title(), "Bob Stone");
    // The beginning of the text picks the colour: red for "OUT:", green for "IN:" in either case,
    // and the third colour for text in angle brackets. Capitals are a separate matter: the badge
    // that begins with a small "in:" is green but keeps its text as written.
    const struct {
        const char* text;
        const char* shown;
        platform::ui::Color colour;
    } badges[] = {
        {"OUT: Holiday", "OUT: HOLIDAY", UIColorF2Theme::F2red()},
        {"in: back at 3", "in: back at 3", UIColorF2Theme::F2green()},
        {"<<Desk>>", "<<DESK>>", platform::ui::Color::rgb(0, 1, 1)},
        {"IN: desk", "IN: DESK", UIColorF2Theme::F2green()},
    };
    for (const auto& b : badges) {
        c->updateBadge(std::string(b.text));
        EXPECT_FALSE(c->badgeLabel()->isHidden());
        EXPECT_EQ(c->badgeLabel()->text(), b.shown);
        EXPECT_EQ(c->badgeLabel()->textColor(), b.colour) << b.text;
    }
    // An empty badge hides the label, so nothing of the one before stays on the card.
    c->updateBadge(std::string());
    EXPECT_TRUE(c->badgeLabel()->isHidden());

    c->dataUpdated();
    c->dataUpdated();
    // Until a photo id is known, each update asks for it by user id.
    ASSERT_GE(core_->requests.size(), 2u);
    for (const auto& r : core_->requests) EXPECT_EQ(r, "photoId:5001");
}

// Presence as the people feature's service delivers it: asked for when the card appears, kept
// once the provider knows a name, and no longer followed while another screen covers the card.
TEST_F(ContactCardTest, PresenceFollowsTheCardOnScreen) {
    // One list of user ids for each request the service makes, so both the number of requests and
    // the people asked about can be checked.
    std::vector<std::vector<std::int32_t>> asked;
    MSG::cPersonage lunch;
    lunch.uuid = MSG::UUID(5001);
    lunch.presence = 3;
    lunch.badge = "OUT: Lunch";
    const auto service = F2PeoplePresenceService::create(
        [&](const std::vector<std::int32_t>& uuids, std::function<void(const F2PeoplePresenceService::Persons&)> done) {
            // Answers at once, before the function returns, and gives a null handle since there is
            // nothing left to cancel. The list holds a single copy of `lunch`.
            asked.push_back(uuids);
            done(std::make_shared<std::vector<MSG::cPersonage>>(1, lunch));
            return std::shared_ptr<void>();
        });
    // Replaces the fixture's recording fake. It comes before the card is made, so the card finds
    // the real service in the context.
    context_->setPeoplePresenceService(service);
    auto who = fake("who");
    who->uuidValue = 5001;
    const auto c = cardOver(composite({who}));
    show(c);
    // The answer came before the provider knew a name: not kept.
    ASSERT_EQ(asked, (std::vector<std::vector<std::int32_t>>{{5001}}));
    EXPECT_FALSE(c->presence().has_value());
    EXPECT_TRUE(c->badgeLabel()->isHidden());

    who->nameText = "bob stone";
    // The child reports its new name, and the card takes it over without waiting for a reload from
    // outside.
    who->report();
    harness_->advance(F2PeoplePresenceService::kRefreshSeconds + 1);
    // Two in all: the request at appearance and the one after the refresh interval. This second
    // answer is kept because the name is known by now.
    ASSERT_EQ(asked.size(), 2u);
    ASSERT_TRUE(c->presence().has_value());
    EXPECT_EQ(c->badgeLabel()->text(), "OUT: LUNCH");
    EXPECT_EQ(c->userStatusDot()->image(), F2UserPresenceImage::imageForPresenceStatus(3));
    c->gotPresenceForUuid(*service, PersonPresence{1, std::nullopt, {}}, 6000);  // another person: redraw only
    // The answer for user 6000 carried presence 1; the card's own 3 must survive it.
    EXPECT_EQ(c->presence()->presence, 3);

    // Covered by another screen: the next refresh asks for nobody.
    navigation_->pushViewController(std::make_shared<platform::ui::ViewController>(), false);
    harness_->pump();
    harness_->advance(F2PeoplePresenceService::kRefreshSeconds + 1);
    EXPECT_EQ(asked.size(), 2u);
    // Back on top once the presence went stale: asked for again.
    harness_->advance(300);
    navigation_->popViewController(false);
    harness_->pump();
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked.back(), std::vector<std::int32_t>{5001});
}

TEST_F(ContactCardTest, OutOfOfficeCode) {
    // A provider whose out-of-office code a test can change between two updates.
    struct Coded : FakeProvider {
        using FakeProvider::FakeProvider;
        std::string code;
        std::string outCode() const override { return code; }
    };
    auto coded = ContactDataProvider::make<Coded>("coded", log_);
    const auto c = cardOver(composite({coded}));
    show(c);
    coded->code = "H";
    c->dataUpdated();
    EXPECT_EQ(c->outLabel()->text(), "H (Holiday)");
    coded->code = "Q";
    c->dataUpdated();
    // "Q" has no text of its own, so the label is left as it was and still shows the holiday.
    EXPECT_EQ(c->outLabel()->text(), "H (Holiday)");
}

TEST_F(ContactCardTest, ButtonsFollowTheirTests) {
    // A user of another firm: no "Appointments"; a person with no user id and no e-mail: all off.
    auto nobody = fake("nobody");
    nobody->nameText = "Nobody";
    auto c = cardOver(composite({nobody}));
    show(c);
    c->dataUpdated();
    harness_->pump();
    EXPECT_EQ(buttonTitles(*c),
              (std::vector<std::string>{"Send ZQ(off)", "Send MSG(off)", "Messages To(off)", "Messages From(off)", "Add to SPDL(off)"}));

    // Two e-mail rows: "Send MSG" offers both and "Cancel".
    auto two = ContactDataProvider::make<KnownPerson>("two", log_);
    two->nameText = "Two Mails";
    two->uuidValue = 5003;
    two->personage->uuid = MSG::UUID(5003);
    two->personage->name = "Two Mails";
    two->rows = {{ContactSectionEmails, {ContactRowEmail, ContactRowEmail2}}};
    two->values = {{ContactRowEmail, "one@x.test"}, {ContactRowEmail2, "two@x.test"}};
    c = cardOver(composite({two}));
    show(c);
    c->dataUpdated();
    harness_->pump();
    EXPECT_EQ(buttonTitles(*c), (std::vector<std::string>{"Send ZQ", "Send MSG", "Messages To", "Messages From",
                                                          "Add to SPDL(off)"}));
    std::vector<std::string> composed;
    // Set after the buttons were made: the press reads the hook at that moment, so the recording
    // one is reached without building the buttons again.
    F2ContactsHooks::shared().composeWithRecipient = [&](const std::shared_ptr<KXAMessagePerson>& to, const std::string&,
                                                         const std::string&, const std::shared_ptr<KXAMessageManager>&) {
        composed.push_back(to ? to->email() : "?");
        return std::shared_ptr<F2Segue>();
    };
    // The view passed is the anchor the action sheet is shown from.
    c->messageButtonPressed(c->buttonsView());
    const auto sheet = F2ActionSheet::visibleActionSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Select an address to MSG");
    std::vector<std::string> titles;
    for (const auto& b : sheet->buttons()) titles.push_back(b->button()->titleLabel()->text());
    // buttons() holds the addresses without "Cancel", in row order, so index 1 below is the second
    // address.
    EXPECT_EQ(titles, (std::vector<std::string>{"one@x.test", "two@x.test"}));
    sheet->buttons()[1]->didTap();
    EXPECT_EQ(composed, std::vector<std::string>{"two@x.test"});
    // One row: straight to compose.
    two->rows = {{ContactSectionEmails, {ContactRowEmail}}};
    // The composite still holds the merge of two e-mail rows; without this call the press would
    // ask which address to use again.
    c->dataProvider()->determineWhichRowsToShow();
    composed.clear();
    c->messageButtonPressed(c->buttonsView());
    EXPECT_EQ(composed.size(), 1u);
}

// Each header button, tapped, does its own action.
TEST_F(ContactCardTest, HeaderButtonsTappedDoTheirActions) {
    std::vector<std::string> done;
    ASSERT_TRUE(showBobsCardHeardThroughTheHooks(done));
    // "Messages To" opens the outbox, since mail sent to the person is mail the user wrote, and
    // "Messages From" opens the inbox.
    const struct {
        const char* title;
        const char* action;
    } cases[] = {
        {"Send ZQ", "chat:5001"},
        {"Send MSG", "compose:5001"},
        {"Messages To", "list:OUTBOX"},
        {"Messages From", "list:INBOX"},
    };
    for (const auto& tapped : cases) {
        // Emptied before each tap, so that a button which also set off another's action would fail
        // the comparison of the whole list.
        done.clear();
        harness_->tap(std::string(tapped.title));
        harness_->pump();
        EXPECT_EQ(done, std::vector<std::string>{tapped.action}) << tapped.title;
    }
}

class ContactCardStaffTest : public ContactCardTest {
protected:
    void SetUp() override {
        // Has to come before the base SetUp, which stores the firm id and then creates the
        // context. Set afterwards, the card would still see firm 7.
        firmId_ = 9001;
        ContactCardTest::SetUp();
    }
};

TEST_F(ContactCardStaffTest, StaffSeeAppointments) {
    auto who = fake("who");
    who->nameText = "Bob Stone";
    who->uuidValue = 5001;
    const auto c = cardOver(composite({who}));
    show(c);
    c->dataUpdated();
    harness_->pump();
    // The fake gives no personage: no message lists; no address book to add to.
    EXPECT_EQ(buttonTitles(*c), (std::vector<std::string>{"Send ZQ", "Send MSG", "Messages To(off)", "Messages From(off)",
                                                          "Appointments", "Add to SPDL(off)"}));
    // Without chat and compose in the build their buttons are disabled.
    F2ContactsHooks::shared().segueForNewChatRoom = nullptr;
    F2ContactsHooks::shared().composeWithRecipient = nullptr;
    // Buttons get their state when they are made, so clearing the hooks shows only after they are
    // set up again.
    c->setupActionButtons();
    EXPECT_EQ(buttonTitles(*c), (std::vector<std::string>{"Send ZQ(off)", "Send MSG(off)", "Messages To(off)",
                                                          "Messages From(off)", "Appointments", "Add to SPDL(off)"}));
}

// Adding the person to the address book while the card is open, then removing the entry: the
// card's table shows the entry's rows at once, and loses them again.
TEST_F(ContactCardTest, AnEntryAddedOrRemovedTurnsTheCardIntoOrOutOfAnAddressBookCard) {
    MSG::cPersonage who;
    who.uuid = MSG::UUID(5009);
    who.name = "New Friend";
    const auto c = card(who);
    show(c);
    // An address-book card is recognised by an SpdlDataProvider among its children. The provider
    // is fetched from the card on each call, because the card replaces it when the entry comes or
    // goes.
    const auto isAddressBookCard = [&] {
        for (const auto& child : std::dynamic_pointer_cast<CompositeDataProvider>(c->dataProvider())->dataProviders())
            if (std::dynamic_pointer_cast<SpdlDataProvider>(child)) return true;
        return false;
    };
    ASSERT_FALSE(isAddressBookCard());
    ASSERT_EQ(c->tableView()->numberOfRows(ContactSectionPhones), 0u);

    // Held as a shared pointer and not as a plain address: while the old provider is alive, the
    // new one can't be given the same address, so the comparison below is reliable.
    auto before = c->dataProvider();
    addEntry("C9", R"({"alias":"FRIEND","uuid":5009,"firstName":"New","lastName":"Friend"})",
             R"({"alias":"FRIEND","firstName":"New","lastName":"Friend","businessPhone1":"+44 20 7000 1234"})");
    // Adding the entry changes only the handler's data; this call tells its listeners. The card
    // reacts later on the main loop, hence the wait for a different provider.
    handler_->InvokeNewDataCallback();
    ASSERT_TRUE(harness_->runUntil([&] { return c->dataProvider() != before; }));
    harness_->pump();
    EXPECT_TRUE(isAddressBookCard());
    // Asks the table and not the provider, to prove that the table was reloaded along with the
    // change of provider.
    ASSERT_EQ(c->tableView()->numberOfRows(ContactSectionPhones), 1u);
    const auto cell = c->tableView()->cellForRow(IndexPath::forRow(0, ContactSectionPhones));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(labelText(*cell, 2), c->dataProvider()->valueForRowAtIndexPath(IndexPath::forRow(0, ContactSectionPhones)));

    before = c->dataProvider();
    // The same path in reverse: the entry goes, the listeners are told, and the card must fall
    // back to providers without the address book.
    handler_->RemoveContact("C9");
    handler_->InvokeNewDataCallback();
    ASSERT_TRUE(harness_->runUntil([&] { return c->dataProvider() != before; }));
    harness_->pump();
    EXPECT_FALSE(isAddressBookCard());
    EXPECT_EQ(c->tableView()->numberOfRows(ContactSectionPhones), 0u);
}

// A phone as tall as the whole card, so that one picture shows every section.
class ContactCardTallTest : public ContactCardTest {
protected:
    // Changes only the height of the phone's screen. The width stays at 320, so rows and header
    // are laid out as on an ordinary phone.
    testing_support::ScreenHarness::Options deviceOptions() const override {
        auto options = testing_support::ScreenHarness::Options::phone();
        options.screenSize = platform::ui::Size{320, 1240};
        return options;
    }
};

// Pictures: the phone card of a directory person with statistics and a long phone list.
TEST_F(ContactCardTallTest, PictureOfThePhoneCard) {
    auto directory = fon();
    // Five phones against a cap of four, so the picture shows three numbers and "Show more...".
    directory->phones = {ContactRowFonPhoneBase, ContactRowFonPhoneBase + 1, ContactRowFonPhoneBase + 2, ContactRowFonPhoneBase + 3,
                         ContactRowFonPhoneBase + 4};
    directory->record().manager = person("Grace Holt", 42, 0, "IN: Desk 4");
    directory->record().colleagues = {person("Alan Marsh", 43), person("Ada Byrne", 44, 0, "OUT: Holiday"), person("Carl Gant", 45)};
    // The entry has the uuid of the directory fake. Its details are counters without a name or
    // phones, so what the picture shows of those comes from the directory.
    const auto entry = addEntry("C3", R"({"alias":"ADEMO","uuid":4242})",
                                R"({"alias":"ADEMO","msgsComposed":12,"msgsReceived":30,"msgReplyFrom":5,"zqChatsTo":7,"zqChatsFrom":2})");
    const auto p = composite({directory, SpdlDataProvider::initWithContact(entry, handler_)});
    const auto c = cardOver(p);
    show(c);
    c->dataUpdated();
    c->updateBadge(std::string("OUT: Holiday"));
    harness_->pump();
    EXPECT_DOUBLE_EQ(c->header()->frame().size.height, 262);
    harness_->savePng("contacts-card-phone");
}

class ContactCardPadTest : public ContactCardTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override {
        return testing_support::ScreenHarness::Options::pad();
    }
};

TEST_F(ContactCardPadTest, PadItemsComeReversed) {
    auto who = fake("who");
    who->nameText = "Bob Stone";
    who->uuidValue = 5001;
    const auto c = cardOver(composite({who}));
    show(c);
    c->dataUpdated();
    harness_->pump();
    EXPECT_DOUBLE_EQ(c->header()->frame().size.height, 100);
    // No buttons in the header: on the pad the same actions are offered by the card's stack item.
    EXPECT_EQ(c->buttonsView(), nullptr);
    // Collected compose, then chat: shown the other way round.
    ASSERT_EQ(c->stackItem()->rightActionItems()->size(), 2u);
    EXPECT_EQ(c->stackItem()->rightActionItems()->front()->title(), "ZQ");
    EXPECT_EQ(c->stackItem()->rightActionItems()->back()->title(), "Compose");
    // Asked for later (another feature's call), the buttons come into the header.
    c->setShowButtonsInTable(true);
    EXPECT_NE(c->buttonsView(), nullptr);
}

// Asked for on the phone, the action items become the screen's toolbar, in the order collected.
TEST_F(ContactCardTest, PhoneItemsBecomeTheToolbarInOrder) {
    auto who = fake("who");
    who->nameText = "Bob Stone";
    who->uuidValue = 5001;
    const auto c = cardOver(composite({who}));
    show(c);
    // The phone doesn't put its actions in a toolbar by itself; this call asks for it.
    c->setupToolbarItems();
    std::vector<std::string> titles;
    // Only items that hold an action view count; others in the toolbar are passed over.
    for (const auto& item : c->stackItem()->toolbarItems())
        if (const auto action = std::dynamic_pointer_cast<F2ActionItem>(item->customView())) titles.push_back(action->title());
    EXPECT_EQ(titles, (std::vector<std::string>{"Compose", "ZQ"}));
}

// Each action-bar item runs its own action; "To/From" asks which list, and each choice opens its own.
TEST_F(ContactCardPadTest, ActionItemsDoTheirActions) {
    std::vector<std::string> done;
    const auto c = showBobsCardHeardThroughTheHooks(done);
    // "To/From" is there twice, because each choice in its sheet needs a press of its own. A null
    // choice means that the item acts without asking.
    const struct {
        const char* item;
        const char* choice;  // in the sheet the item shows, or none
        const char* action;
    } cases[] = {
        {"Compose", nullptr, "compose:5001"},
        {"ZQ", nullptr, "chat:5001"},
        {"To/From", "View Messages To", "list:OUTBOX"},
        {"To/From", "View Messages From", "list:INBOX"},
    };
    for (const auto& pressed : cases) {
        done.clear();
        std::shared_ptr<F2ActionItem> item;
        // Looked up anew in each round, so the test uses the items the card offers at that time
        // and not ones kept from before an earlier action.
        for (const auto& each : *c->stackItem()->rightActionItems())
            if (each->title() == pressed.item) item = each;
        ASSERT_NE(item, nullptr) << pressed.item;
        // The action bar is the shell's: the item is put on the screen as the bar would put it.
        item->setFrame({600, 80, 60, 44});
        window_->addSubview(item);
        // Tapped as a view and not by its title, so that other text on the screen with the same
        // words can't be hit instead.
        harness_->tap(std::static_pointer_cast<platform::ui::View>(item));
        harness_->pump();
        if (pressed.choice) {
            harness_->tap(std::string(pressed.choice));
            harness_->pump();
        }
        // Taken away before the next round, as all the items are placed at the same spot and would
        // cover one another.
        item->removeFromSuperview();
        EXPECT_EQ(done, std::vector<std::string>{pressed.action}) << pressed.item << " " << (pressed.choice ? pressed.choice : "");
    }
}

// A tap on a person opens the card in a popover pointing up, 320 by 450 points.
TEST_F(ContactCardPadTest, ATapShowsTheCardInItsPopover) {
    const auto base = std::make_shared<platform::ui::ViewController>();
    harness_->show(base);
    const auto anchor = platform::ui::View::create({300, 80, 120, 30});
    // The anchor has to be in a view that is on screen, because the popover is placed relative to
    // it.
    base->view()->addSubview(anchor);
    MSG::cPersonage who;
    who.uuid = MSG::UUID(5001);
    who.name = "Bob Stone";
    who.email = "bob@example.test";
    who.firm = "Example Bank";
    // Without a message manager and without an address book: the card must open all the same, with
    // the user id and e-mail address of the personage enough for chat and compose.
    F2ContactInfoViewController::contactInfoOnTappedWithPersonage(who, anchor, context_, nullptr, nullptr);
    harness_->pump();
    const auto popover = F2PopoverController::visiblePopover();
    ASSERT_NE(popover, nullptr);
    const auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(popover->contentViewController());
    ASSERT_NE(navigation, nullptr);
    // The popover holds a navigation controller, so the card is its first controller and not the
    // popover's content itself.
    const auto c = std::dynamic_pointer_cast<F2ContactInfoViewController>(navigation->viewControllers().front());
    ASSERT_NE(c, nullptr);
    // In a popover there is no action bar for the card to use, so the buttons are in the header
    // and it has the phone's height of 262, not the pad's 100.
    EXPECT_TRUE(c->displayButtons());
    EXPECT_DOUBLE_EQ(c->header()->frame().size.height, 262);
    // Once the providers answer, the header buttons follow (they were made before any answer).
    EXPECT_EQ(buttonTitles(*c), (std::vector<std::string>{"Send ZQ", "Send MSG", "Messages To", "Messages From",
                                                          "Add to SPDL(off)"}));
    EXPECT_EQ(navigation->preferredContentSize().width, 320);
    EXPECT_EQ(navigation->preferredContentSize().height, 450);
    harness_->savePng("contacts-card-pad-popover");
    // Closed by the test itself, since visiblePopover is looked up globally and an open popover
    // could be found by a later test.
    popover->dismissPopoverAnimated(false);
    harness_->pump();
}

// A headline list as the news feature gives it.
struct Headlines : F2NewsHeadlineList {
    ArticleInfos infos;
    // Hands out a reference to the member, so the list object has to live as long as someone reads
    // from it.
    const ArticleInfos& articleInfoList() const override { return infos; }
    // Says the list is complete, so no request for further stories is called for.
    bool moreAvailable() const override { return false; }
};

// The news search as the card's provider reaches it: it records what it is asked and answers nothing.
struct NewsSearches : F2NewsRefinableHeadlineListRequester {
    std::vector<std::string> subjects;
    // The three requests a person's news shouldn't need leave a fixed word, so one sent by mistake
    // shows up in the list of subjects.
    void requestNewsSearchWithCommandParameters(const std::shared_ptr<F2NewsCommandParameters>&, std::uint32_t, bool, Success,
                                                Failure) override {
        subjects.push_back("command");
    }
    void requestMoreNewsForCommandParameters(const std::shared_ptr<F2NewsCommandParameters>&, const std::optional<std::string>&,
                                             const std::optional<platform::Date>&, std::uint32_t, bool, Success, Failure) override {
        subjects.push_back("more");
    }
    void requestNewsSearchWithRefinableHeadlineListParameters(const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters,
                                                              std::uint32_t, bool, Success, Failure) override {
        // Only the first subject is written down. A search without subjects and a subject without
        // a code both give an empty string. Success and Failure are not called, so a test supplies
        // the headlines itself through updateHeadlines.
        const auto& asked = parameters->searchParameters()->subjects();
        subjects.push_back(asked.empty() ? std::string() : asked[0]->code().value_or(""));
    }
    void requestMoreNewsForRefinableHeadlineListParameters(const std::shared_ptr<F2NewsSearchHeadlineListParameters>&,
                                                           const std::optional<std::string>&, const std::optional<platform::Date>&,
                                                           std::uint32_t, bool, Success, Failure) override {
        subjects.push_back("more");
    }
};

TEST_F(ContactCardTest, HeadlinesOfAPerson) {
    auto searches = std::make_shared<NewsSearches>();
    F2NewsProvider::Collaborators collaborators;
    // The real fetcher and provider run on top of the fake requester, so the whole way from the
    // card's provider to the search parameters is under test.
    collaborators.refinableHeadlineListFetcher = std::make_shared<F2NewsRefinableHeadlineListFetcher>(searches);
    const auto provider = F2NewsProvider::create(nullptr, collaborators);
    // The lambda holds its own reference to the provider, which keeps it alive for as long as the
    // hook is installed.
    F2ContactsHooks::shared().newsProvider = [provider](const std::shared_ptr<F2UserContext>&) { return provider; };

    // People id 0 asks nothing and shows nothing.
    const auto none = HeadlineDataProvider::initWithPeopleId(0, context_);
    EXPECT_EQ(none->parameters(), nullptr);
    none->requestDetails();
    EXPECT_TRUE(searches->subjects.empty());
    EXPECT_TRUE(none->rowsInSection(ContactSectionNews).empty());

    const auto news = HeadlineDataProvider::initWithPeopleId(31, context_);
    news->requestDetails();
    // The subject's code is "?" followed by the people id, so 31 is searched for as "?31".
    EXPECT_EQ(searches->subjects, std::vector<std::string>{"?31"});
    ASSERT_NE(news->parameters(), nullptr);
    ASSERT_EQ(news->parameters()->searchParameters()->subjects().size(), 1u);
    EXPECT_EQ(news->parameters()->searchParameters()->subjects()[0]->code(), "?31");
    news->setDelegate(delegate_);
    auto list = std::make_shared<Headlines>();
    for (int i = 0; i < 3; ++i) {
        auto header = F2NewsStoryHeader::create();
        header->setHeadline("Story " + std::to_string(i + 1));
        header->setLink("SUID" + std::to_string(i + 1));
        // The first story is read and has a wire and a date; the other two have only a headline
        // and a link. The later check on a reused cell needs this difference.
        header->setIsRead(i == 0);
        if (i == 0) {
            header->setWire("BN");
            header->setIsWebWire(true);
            header->setPublicationDate(platform::Date::now());
        }
        list->infos.push_back(F2NewsArticleListArticleInfo::create(header, false));
    }
    // Stands for the answer of the search: one row for each story, and the delegate is told once
    // the rows are in place.
    news->updateHeadlines(list);
    EXPECT_EQ(news->rowsInSection(ContactSectionNews), (std::vector<std::int32_t>(3, ContactRowNewsHeadline)));
    EXPECT_EQ(delegate_->calls.back(), "dataUpdated");
    EXPECT_EQ(news->valueForSection(ContactSectionNews, 1), "Story 2");
    news->selectedForSection(ContactSectionNews, 1);
    EXPECT_EQ(delegate_->calls.back(), "story:SUID2:1");
    // Through a card: its news rows are the news lists' headline cells, filled by the provider.
    const auto p = composite({news});
    const auto cell = std::dynamic_pointer_cast<F2NewsHeadlinesCellView>(p->cellForRow(*table_, IndexPath::forRow(0, ContactSectionNews)));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->articleLink(), "SUID1");
    EXPECT_EQ(cell->headlineLabel()->text(), "Story 1");
    EXPECT_EQ(cell->headlineLabel()->textColor(), UIColorF2Theme::F2gray2());  // read
    EXPECT_EQ(cell->wireLabel()->text(), "BN");
    EXPECT_FALSE(cell->wireLabel()->isHidden());
    EXPECT_EQ(cell->wireLabel()->textColor(), UIColorF2Theme::F2green());
    EXPECT_FALSE(cell->timeStampLabel()->text().empty());
    EXPECT_FALSE(cell->timeAgoLabel()->text().empty());
    EXPECT_NE(cell->accessoryView(), nullptr);
    // The next story in the same cell: no wire, no time left over, unread in white.
    ASSERT_TRUE(news->updateCell(*cell, IndexPath::forRow(1, ContactSectionNews)));
    EXPECT_EQ(cell->articleLink(), "SUID2");
    EXPECT_TRUE(cell->wireLabel()->isHidden());
    EXPECT_TRUE(cell->timeAgoLabel()->text().empty());
    EXPECT_EQ(cell->headlineLabel()->textColor(), platform::ui::Color::whiteColor());
    EXPECT_DOUBLE_EQ(*p->heightForRow(*table_, IndexPath::forRow(0, ContactSectionNews)), F2NewsHeadlinesCellView::kCellHeight);

    // Two news children of one person (an address-book entry with a people id) list the three
    // stories twice: the 4th row has no story and, however often the table reuses its cells,
    // shows none.
    const auto twin = HeadlineDataProvider::initWithPeopleId(31, context_);
    twin->updateHeadlines(list);
    // Three rows from each child make six, capped at five: four story rows and the disclosure row.
    // Index 3 is the first row past the end of a list of three stories.
    const auto both = composite({news, twin});
    auto table = platform::ui::TableView::create({0, 0, 320, 600});
    table->setDataSource(both);
    table->setDelegate(both);
    // Reloading several times gives the table the chance to use a cell that held a story for the
    // fourth row. An empty row that merely left its cell untouched would then show an old
    // headline.
    for (int pass = 0; pass < 3; ++pass) {
        table->reloadData();
        table->layoutIfNeeded();
        ASSERT_EQ(table->numberOfRows(ContactSectionNews), 5u);
        const auto fourth = std::dynamic_pointer_cast<F2NewsHeadlinesCellView>(table->cellForRow(IndexPath::forRow(3, ContactSectionNews)));
        ASSERT_NE(fourth, nullptr) << pass;
        EXPECT_EQ(fourth->headlineLabel()->text(), "") << pass;
        EXPECT_EQ(fourth->articleLink(), "") << pass;
    }
}

// Picture: the news of a person on the phone card, six stories shown as four and "Show more...".
TEST_F(ContactCardTest, PictureOfThePersonsNews) {
    const auto news = HeadlineDataProvider::initWithPeopleId(31, context_);
    auto list = std::make_shared<Headlines>();
    const char* wires[] = {"BN", "", "TWEB", "BN", "", "BFW"};
    // The six stories vary what the cells can show: some without a wire, one web wire at index 2,
    // one already read at index 1, and times from 10 minutes ago (600 seconds) to an hour ago (6 *
    // 600).
    for (int i = 0; i < 6; ++i) {
        auto header = F2NewsStoryHeader::create();
        header->setHeadline("Example Bank names a new head of rates trading in London, story " + std::to_string(i + 1));
        header->setLink("SUID" + std::to_string(i + 1));
        header->setWire(wires[i]);
        header->setIsWebWire(i == 2);
        header->setIsRead(i == 1);
        header->setPublicationDate(platform::Date::now().addingTimeInterval(-600.0 * (i + 1)));
        list->infos.push_back(F2NewsArticleListArticleInfo::create(header, false));
    }
    news->updateHeadlines(list);
    // The news provider alone gives the header no name, so a second child supplies it.
    auto who = fake("who");
    who->nameText = "Bob Stone";
    const auto c = cardOver(composite({who, news}));
    show(c);
    c->dataUpdated();
    harness_->pump();
    ASSERT_EQ(c->tableView()->numberOfRows(ContactSectionNews), 5u);
    harness_->savePng("contacts-card-news");
}

TEST_F(ContactCardTest, MessagesToAndFromOpenTheFilteredList) {
    auto who = ContactDataProvider::make<KnownPerson>("who", log_);
    who->nameText = "Bob Stone";
    who->uuidValue = 5001;
    who->personage->uuid = MSG::UUID(5001);
    who->personage->name = "Bob Stone";
    const auto manager = KXAMessageManager::initWithUserIdentity(KXAMessageManagerIdentity::identityForMainUser(4242), nullptr, nullptr);
    const auto c = F2ContactInfoViewController::initWithUserContext(context_, manager, composite({who}), false, handler_);
    show(c);
    std::vector<F2MessageFilter::Ptr> filters;
    std::shared_ptr<platform::ui::ViewController> list;
    F2ContactsHooks::shared().messageListForFilter = [&](const std::shared_ptr<F2UserContext>& user, const F2MessageFilter::Ptr& filter) {
        EXPECT_EQ(user, context_);
        filters.push_back(filter);
        // Kept in `list` so that the end of the test can recognise it. The second call overwrites
        // the first, so the controller compared at the end is that of the "from" list.
        list = std::make_shared<platform::ui::ViewController>();
        return list;
    };
    // Called directly and not by a tap, so the test doesn't depend on how the buttons are laid
    // out.
    c->showToMessagesPressed();
    c->showFromMessagesPressed();
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0]->folder()->folderId(), "OUTBOX");
    EXPECT_EQ(filters[1]->folder()->folderId(), "INBOX");
    // The filter belongs to the user of the message manager, 4242, while the person it filters by
    // is the card's, 5001. Mixed up, it would search another mailbox.
    EXPECT_EQ(filters[0]->owner(), 4242);
    ASSERT_TRUE(filters[0]->personage().has_value());
    EXPECT_EQ(filters[0]->personage()->uuid(), 5001);
    // The phone pushes the list over the card.
    harness_->pump();
    EXPECT_EQ(navigation_->viewControllers().back(), list);
}

TEST_F(ContactCardTest, AnUpdateFromAServiceThreadIsAppliedOnTheMainThread) {
    auto who = fake("who");
    who->nameText = "Bob Stone";
    const auto c = cardOver(composite({who}));
    show(c);
    ASSERT_FALSE(c->isValidPerson());
    // The thread is joined before the check, so its call has certainly ended. Anything not done by
    // then is waiting for the main loop, which hasn't run in between.
    std::thread([c] { c->dataUpdated(); }).join();
    EXPECT_FALSE(c->isValidPerson());  // not yet: queued for the main thread
    ASSERT_TRUE(harness_->runUntil([&] { return c->isValidPerson(); }));
    // A child reporting from its thread: the composite merges on the main thread, then the card.
    who->rows = {{ContactSectionEmails, {ContactRowEmail}}};
    who->values = {{ContactRowEmail, "bob@x.test"}};
    // The child works out its rows here, on the main thread; only the report of the change comes
    // from the other thread.
    who->determineWhichRowsToShow();
    std::thread([who] { who->delegate()->dataUpdated(); }).join();
    // The composite must not have merged on the reporting thread: its rows may be read by the
    // table on the main thread at the same time.
    EXPECT_TRUE(c->dataProvider()->rowsInSection(ContactSectionEmails).empty());
    ASSERT_TRUE(harness_->runUntil([&] { return !c->dataProvider()->rowsInSection(ContactSectionEmails).empty(); }));
}

TEST_F(ContactCardTest, APhotoReachesTheVisibleRowsOfItsPeople) {
    auto directory = fon();
    // Two people with one photo id, so a single image has to reach two rows.
    directory->record().colleagues = {person("Alan Marsh", 43, 900), person("Ada Byrne", 44, 900)};
    const auto c = cardOver(composite({directory}));
    show(c);
    harness_->pump();
    // Any bundled image will do, as the checks compare the image object and not its content.
    const auto image = platform::ui::Image::named("zq_ic_contact_pchat.png");
    ASSERT_NE(image, nullptr);
    const auto p = std::dynamic_pointer_cast<F2CompositeDataProvider>(c->dataProvider());
    // Delivered by hand in place of the core's answer; the cells are already on screen by now and
    // must be updated where they are.
    p->didGetImage(*core_, image, 900, {});
    std::size_t shown = 0;
    for (const auto& indexPath : c->tableView()->indexPathsForVisibleRows()) {
        if (indexPath.section() != ContactSectionColleagues) continue;
        const auto cell = std::dynamic_pointer_cast<F2ContactCellView>(c->tableView()->cellForRow(indexPath));
        if (cell && cell->contactImageView()->image() == image) ++shown;
    }
    EXPECT_EQ(shown, 2u);
    EXPECT_EQ(p->cachedImageForPhotoId(900), image);
    // A later row of that photo id takes it from the cache without asking.
    core_->requests.clear();
    // A fresh cell for the same person. The empty request list shows that the image came from the
    // cache, while at first a known photo id is asked for.
    p->cellForRow(*table_, IndexPath::forRow(0, ContactSectionColleagues));
    EXPECT_TRUE(core_->requests.empty());
}

// A group's entry of 150 members, 100 of them received, as its own table shows it.
TEST_F(ContactCardTest, PictureOfAGroupShowing100Of150) {
    // The member objects are joined with commas, none before the first: the second piece is
    // ,{"contactId":"M2","alias":"MEMBER2"}.
    std::string members;
    for (int i = 1; i <= 100; ++i)
        members += std::string(i > 1 ? "," : "") + R"({"contactId":"M)" + std::to_string(i) + R"(","alias":"MEMBER)" +
                   std::to_string(i) + "\"}";
    // memberCount says 150 while the list has 100 entries. That difference is what brings the
    // extra "..." row and the "showing 100 of 150" in the header.
    const auto group = addEntry("G150", R"({"alias":"DESK150","isGroup":true})",
                                R"({"alias":"DESK150","isGroup":true,"memberCount":150,"members":[)" + members + "]}");
    // Used without a card: the provider itself is the table's data source and delegate, so the
    // section isn't cut short as it would be by a composite's caps.
    const auto p = F2SpdlDataProvider::initWithContact(group, handler_);
    auto table = platform::ui::TableView::create({0, 0, 320, 568}, platform::ui::TableViewStyle::Grouped);
    table->setBackgroundColor(platform::ui::Color::black());
    table->setDataSource(p);
    table->setDelegate(p);
    harness_->show(table);
    p->reloadDataForTableView(*table);
    harness_->pump();
    EXPECT_EQ(table->numberOfRows(ContactSectionGroupMembers), 101u);  // 100 and "..."
    // The section's header, as the table asks for it, says how many it shows (set as written,
    // where the first header was upper-cased when made).
    const auto header = p->viewForHeader(*table, ContactSectionGroupMembers);
    ASSERT_TRUE(header);
    ASSERT_EQ(header->subviews().size(), 1u);
    const auto title = std::dynamic_pointer_cast<platform::ui::Label>(header->subviews()[0]);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "Group Members (showing 100 of 150)");
    harness_->savePng("contacts-group-100-of-150");
}

TEST_F(ContactCardTest, NavigationTheProvidersAskFor) {
    auto who = fake("who");
    who->nameText = "Bob Stone";
    const auto c = cardOver(composite({who}));
    show(c);
    std::vector<std::string> asked;
    F2ContactsHooks::shared().newsListSegue = [&](const std::string& command, const std::string& title) {
        asked.push_back(command + "|" + title);
        return std::shared_ptr<F2Segue>();
    };
    F2ContactsHooks::shared().composeWithRecipient = [&](const std::shared_ptr<KXAMessagePerson>& to, const std::string&,
                                                         const std::string&, const std::shared_ptr<KXAMessageManager>&) {
        asked.push_back("compose|" + (to ? to->email() : std::string("?")));
        return std::shared_ptr<F2Segue>();
    };
    // Leaves no entry in `asked`, so the list compared below starts with the call for 31.
    c->launchNewsForPersonId(0, "Nobody");  // people id 0 asks nothing
    c->launchNewsForPersonId(31, "Bob Stone");
    c->launchComposeControllerWithEmailAddress("bob@x.test");
    // The news command is "NI ?" followed by the people id, with the person's name as the title.
    // Compose gets a person made from nothing but the address.
    EXPECT_EQ(asked, (std::vector<std::string>{"NI ?31|Bob Stone", "compose|bob@x.test"}));
    // Another person's card goes on top of this one, without buttons.
    MSG::cPersonage other;
    other.uuid = MSG::UUID(5002);
    other.name = "Ann Berg";
    c->pushContactViewForPerson(std::make_shared<MSG::cPersonage>(other));
    harness_->pump();
    const auto top = std::dynamic_pointer_cast<F2ContactInfoViewController>(navigation_->viewControllers().back());
    ASSERT_NE(top, nullptr);
    // Checks that a new card was made and the present one wasn't simply given the other person.
    EXPECT_NE(top, c);
    EXPECT_FALSE(top->displayButtons());
    c->pushContactViewForPerson(nullptr);  // an empty person does nothing
    // Two controllers: the first card and Ann Berg's. The null person added none.
    EXPECT_EQ(navigation_->viewControllers().size(), 2u);
}

// The application's wiring gives the card's news rows and its person's news their news screens.
TEST_F(ContactCardTest, NewsNavigationReachesTheNewsSegues) {
    // Cleared first, so that finding them set afterwards proves that installContactsHooks did it.
    // TearDown restores the hooks, so the real wiring doesn't reach other tests.
    F2ContactsHooks::shared().storySegue = nullptr;
    F2ContactsHooks::shared().newsListSegue = nullptr;
    installContactsHooks();
    const auto& hooks = F2ContactsHooks::shared();
    ASSERT_TRUE(hooks.storySegue);
    ASSERT_TRUE(hooks.newsListSegue);
    EXPECT_NE(std::dynamic_pointer_cast<F2NewsStorySegue>(hooks.storySegue("SUID2", std::make_shared<Headlines>())), nullptr);
    const auto list = hooks.newsListSegue("NI ?31", "Bob Stone");
    EXPECT_NE(std::dynamic_pointer_cast<F2NewsSegue>(list), nullptr);
    // A list must not open as a single story. The cast to F2NewsSegue alone wouldn't rule that out
    // if the story's segue were a kind of news segue as well.
    EXPECT_EQ(std::dynamic_pointer_cast<F2NewsStorySegue>(list), nullptr);
}

// With the application's wiring a person made from an entry (the card, the people widget, typed
// aliases) keeps the entry's card provider and takes its personage from it.
TEST_F(ContactCardTest, APersonMadeFromAnEntryKeepsTheEntrysCardProvider) {
    // The wiring has to be in place before the person is made, because the person gets its card
    // provider at that point.
    installContactsHooks();
    const auto entry = addEntry("C1", R"({"alias":"BSTONE","uuid":5001,"firstName":"Bob","lastName":"Stone","email":"bob@x.test"})");
    ASSERT_NE(entry, nullptr);
    const auto person = KXAMessagePerson::personWithContact(entry, nullptr);
    ASSERT_NE(person, nullptr);
    const auto provider = person->spdlProvider();
    ASSERT_NE(provider, nullptr);
    // The very same entry object, not a copy with equal fields, so the person and the address book
    // stay in step.
    EXPECT_EQ(provider->contact(), entry);
    EXPECT_EQ(person->uuid(), MSG::UUID(5001));
    EXPECT_EQ(person->alias(), "BSTONE");
    EXPECT_EQ(person->email(), "bob@x.test");
    // Compared with the provider's personage and not with a fixed text, because the test is about
    // where the name comes from, not how it is put together from first and last name.
    EXPECT_EQ(person->name(), provider->obtainPersonage()->name);
    // No entry gives no person, so callers check the result and not the argument.
    EXPECT_EQ(KXAMessagePerson::personWithContact(nullptr, nullptr), nullptr);
}

}  // namespace
