/*
 * Checks the mail contact list at three levels: the organizer that sorts entries into headings,
 * the list controller with its table, and the wrapper that puts the list on a screen. The screen
 * tests share a fixture that fills a test gateway with seven address book entries and two
 * colourings, then waits until they have arrived. Photo requests pass through a counting
 * transport, so a test can tell how often a photo id was asked for and can make a start fail.
 * Contacts first arrive without a photo id; the details bring it, and a photo request follows.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "MailScreenTestSupport.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSGManager/cColorHandler.h"
#include "src/mail/MSGManager/cContact.h"
#include "src/mail/MSGManager/cContactHandler.h"
#include "src/mail/ui/KXAContactListController.h"
#include "src/mail/ui/KXAContactListWrapper.h"
#include "src/mail/ui/KXAContactOrganizer.h"
#include "src/theme/Components/F2ImageCache.h"
#include "src/transport/Communication/Requests/PEOPLE/PeoplePhotoRequest.h"
#include "src/transport/appframe/TransactionRequest.h"
#include "testing/gateway/DemoPictures.h"
#include "src/uihelpers/kxuilib/UIColorKestrolanTerminalColors.h"

namespace {

using Contact = std::shared_ptr<const MSG::cContact>;

// Each call makes a new object, so two entries with the same alias have equal ids and records but
// different pointers. The identity checks below depend on that.
Contact entry(const std::string& alias) {
    Json::Value record(Json::objectValue);
    record["alias"] = alias;
    return std::make_shared<MSG::cContact>("id-" + alias, record);
}

// Flattens the organizer into one string per section, such as "A: Ab Alpha". An empty alias still
// adds its separating space, which is why a section holding one can read "#:  9ops" with two
// spaces.
std::vector<std::string> layout(const KXAContactOrganizer& organizer) {
    std::vector<std::string> out;
    for (std::size_t s = 0; s < organizer.getSections(); ++s) {
        std::string line = organizer.getHeadingForSection(s).name + ":";
        for (std::size_t r = 0; r < organizer.getCountForSection(s); ++r)
            line += " " + organizer.getContact(s, r)->getAlias();
        out.push_back(line);
    }
    return out;
}

// Eight entries go in and seven come out, as the second Bravo is dropped. Ab comes before Alpha
// because 'b' is a lower byte than 'l'. The accented name lands under "#" because its first byte,
// 0xC3, is not a capital A to Z.
TEST(KXAContactOrganizerTest, SectionsByCapitalInitialOthersLastInByteOrder) {
    KXAContactOrganizer organizer;
    const auto first = entry("Bravo");
    for (const auto& contact : {first, entry("Alpha"), entry("9ops"), entry("lower"), entry(""), entry("Bravo"),
                                entry("\xC3\x89lan"), entry("Ab")})
        EXPECT_TRUE(organizer.addContact(contact));
    // Adding does not report the duplicate: addContact returned true for both Bravos. The layout
    // is read after this call, once headings and order are built.
    organizer.generateData();
    EXPECT_EQ(layout(organizer), (std::vector<std::string>{"A: Ab Alpha", "B: Bravo", "#:  9ops lower \xC3\x89lan"}));
    // The first of two equal aliases is kept, and found by identity.
    std::size_t section = 9, row = 9;
    // Both outputs start at 9, a position that does not exist here, so reading 1 and 0 afterwards
    // proves that the call wrote them.
    EXPECT_TRUE(organizer.sectionAndIndexForContact(first, section, row));
    EXPECT_EQ(section, 1u);
    EXPECT_EQ(row, 0u);
    // This Alpha equals the listed one in alias and id but is another object, so it is not found.
    EXPECT_FALSE(organizer.sectionAndIndexForContact(entry("Alpha"), section, row));
    EXPECT_EQ(organizer.search("Bravo"), first);
    // The search by alias respects case, unlike the alias lookup of the contact handler.
    EXPECT_FALSE(organizer.search("bravo"));
    // Section 0 has two rows and there are three sections, so row 2 and section 3 are each one
    // past the end. They give null and a count of 0 instead of failing.
    EXPECT_FALSE(organizer.getContact(0, 2));
    EXPECT_FALSE(organizer.getContact(3, 0));
    EXPECT_EQ(organizer.getCountForSection(3), 0u);

    // No new entries: no rebuild.
    const KXAContactHeading* before = &organizer.getHeadingForSection(0);
    // The heading's address stands in for the absence of a rebuild: the same object must still be
    // there after the second call.
    organizer.generateData();
    EXPECT_EQ(&organizer.getHeadingForSection(0), before);

    // A cleared organizer has no sections at all, not an empty "#" one.
    organizer.clearAll();
    organizer.generateData();
    EXPECT_EQ(organizer.getSections(), 0u);
}

// The pair "A", "A" must give false, since a sort needs a strict order in which nothing precedes
// itself. The pair "z" and 0xC3 pins down unsigned bytes: 0x7A is below 0xC3, whereas a signed
// char would turn 0xC3 into -61 and reverse the result.
TEST(KXAContactOrganizerTest, AliasOrderIsBytewiseWithTheShorterFirst) {
    const struct {
        const char *left, *right;
        bool less;
    } cases[] = {{"A", "a", true}, {"9", "A", true}, {"Ab", "Abc", true}, {"Abc", "Ab", false},
                 {"", "A", true},  {"A", "A", false}, {"z", "\xC3\x89", true}};
    for (const auto& c : cases) EXPECT_EQ(compareKXAContacts(c.left, c.right), c.less) << c.left << " < " << c.right;
}

// Keeps the aliases in the order of the calls, so a test sees repeated announcements as well as
// missing ones.
struct Chooser : KXAContactListWrapperDelegate {
    void contactSelected(const KXAContactOrganizer::ContactPtr& contact) override { chosen.push_back(contact->getAlias()); }
    std::vector<std::string> chosen;
};

// Plays the screen that wants a certain entry. The list reads the wanted alias through
// desiredContact and writes it back through setDesiredContact, so a test can see whether the wish
// was cleared.
struct Asker : KXAContactListControllerDelegate {
    void contactSelected(KXAContactListController&, const KXAContactOrganizer::ContactPtr& contact) override {
        chosen.push_back(contact->getAlias());
    }
    std::optional<std::string> desiredContact() override { return desired; }
    void setDesiredContact(const std::optional<std::string>& alias) override { desired = alias; }
    std::optional<std::string> desired;
    std::vector<std::string> chosen;
};

// The photo requests the list starts, counted where the transaction manager hands them to the
// gateway's transport (before identical ones are merged); while `refuse` is set a start fails,
// as it does when the request cannot be serialised or sent.
struct PhotoStarts {
    std::mutex mutex;  // guards the fields below
    std::map<long long, int> started, refused;
    bool refuse = false;
    // Indexing the map creates a zero for an id not seen before, so an id that was never asked for
    // reads as 0.
    int of(long long photoId) {
        std::lock_guard lock(mutex);
        return started[photoId];
    }
    int refusedOf(long long photoId) {
        std::lock_guard lock(mutex);
        return refused[photoId];
    }
};

// Sits between the transaction manager and the real transport. Photo requests are counted by photo
// id, while requests of other kinds go straight through, even when starts are refused.
class CountingPhotoTransport : public TransactionServerAppframeTransport {
public:
    CountingPhotoTransport(std::weak_ptr<TarvoTransport> transport, std::shared_ptr<PhotoStarts> starts)
        : TransactionServerAppframeTransport(std::move(transport)), starts_(std::move(starts)) {}
    bool postTransactionRequest(std::shared_ptr<TransactionRequest> transaction) override {
        if (const auto photo = std::dynamic_pointer_cast<PeoplePhotoRequest>(transaction->getRequest())) {
            std::lock_guard lock(starts_->mutex);
            // A refused start is counted apart and returns before the base class is reached, so
            // nothing is sent and `started` stays as it was.
            if (starts_->refuse) {
                ++starts_->refused[photo->photoId()];
                return false;
            }
            ++starts_->started[photo->photoId()];
        }
        // The lock ended with the block above, so the mutex is not held while the request is sent.
        return TransactionServerAppframeTransport::postTransactionRequest(std::move(transaction));
    }

private:
    // Shared with the fixture, which reads the counters and flips `refuse` while the transaction
    // manager owns the transport.
    std::shared_ptr<PhotoStarts> starts_;
};

// Holds the address book and the helpers for the list tests. A test picks its own way to the list:
// showWrapper for the whole screen, showList for a bare table, or a controller that is never
// shown.
class ContactListTest : public mail_test::MailScreenTest {
protected:
    void SetUp() override {
        MailScreenTest::SetUp();
        // The base SetUp has already created an instance over a plain transport. The factory is
        // reset once more so that the instance made next uses the counting transport.
        TransactionManagerFactory::replaceFactoryForTesting(nullptr);
        TransactionManagerFactory::getFactory()->createInstance(std::make_unique<CountingPhotoTransport>(transport_, starts_));
        shared_->setPhoto(52, testgateway::DemoPictures::jpegSwatch());  // AAdams' photo is a JPEG
        // The cache is shared through a static accessor, so pictures could outlast a test. Photo
        // ids 71 and 72 are used by two tests, and a leftover picture could make a request
        // needless and upset the counts.
        F2ImageCache::sharedCache()->imageCacheStore().clearCache();
        person(5002, "AAdams", "Ann", "Adams", 52);
        person(kColleague, "BStone", "Bob", "Stone", 51);
        person(5003, "AZed", "Al", "Zed", 51);  // shares its photo with BStone
        person(5004, "DNoPhoto", "Dee", "Nophoto", 0);
        // The next two entries have an address but no user id, so the colour for 9Ops can be
        // matched by e-mail alone.
        mail_->addContact(kOwner, "X1", R"({"alias":"9Ops","email":"ops@x.example","firstName":"Ops","lastName":"Desk"})",
                          R"({"alias":"9Ops","email":"ops@x.example"})");
        mail_->addContact(kOwner, "X2", R"({"alias":"lower","email":"low@x.example","firstName":"Lo","lastName":"Wer"})",
                          R"({"alias":"lower","email":"low@x.example"})");
        mail_->addContact(kOwner, "G1", R"({"alias":"DESK","isGroup":true})", R"({"alias":"DESK","isGroup":true})");
        mail_->addColoring(kOwner, "1", R"({"personage":{"uuid":5002},"coloring":{"color":2,"style":"NAME"}})");
        // The address is in capitals here and in small letters on the contact, which exercises
        // matching without regard to case.
        mail_->addColoring(kOwner, "2", R"({"personage":{"email":"OPS@x.example"},"coloring":{"color":11,"style":"NAME"}})");
        startOwner();
        facade_ = KXAMessageManager::initWithUserIdentity(KXAMessageManagerIdentity::identityForMainUser(kOwner), owner_,
                                                          nullptr);
        // The book arrives some time after the start, and the handler may still be null. Seven is
        // the four people, the two entries with just an address, and the group.
        ASSERT_TRUE(waitFor([&] {
            std::vector<MSG::ContactID> ids;
            if (auto handler = facade_->contactHandler()) handler->GetContactIDs(ids);
            return ids.size() == 7;
        }));
        // Colours arrive separately from contacts. Without this wait a test could build its rows
        // before the colours are known.
        ASSERT_TRUE(waitFor([&] {
            const auto colours = facade_->colorHandler();
            return colours && colours->GetColor(MSG::UUID(5002)).color == 2 && colours->GetColor("ops@x.example").color == 11;
        }));
    }
    // Taken down in the reverse order of creation: the screen's wrapper, then the manager it uses,
    // then the gateway and harness in the base class.
    void TearDown() override {
        wrapper_.reset();
        facade_.reset();
        MailScreenTest::TearDown();
    }

    // Stores a person in two forms. The list record has no photo id, and the details add one
    // unless `photo` is 0, so a row has to obtain the details before it can ask for a picture.
    void person(std::uint32_t uuid, const std::string& alias, const std::string& first, const std::string& last,
                int photo) {
        Json::Value record(Json::objectValue);
        record["uuid"] = uuid;
        record["alias"] = alias;
        record["firstName"] = first;
        record["lastName"] = last;
        record["email"] = alias + "@example.test";
        Json::Value details = record;
        if (photo) details["profilePhotoId"] = photo;
        // Kept for detailsArrive, which builds later versions of the details from it.
        records_[uuid] = record;
        Json::StreamWriterBuilder builder;
        // An empty indentation makes the writer put the whole JSON on one line.
        builder["indentation"] = "";
        mail_->addContact(kOwner, "C" + std::to_string(uuid), Json::writeString(builder, record),
                          Json::writeString(builder, details));
    }

    // The delegate is set before the wrapper goes on the screen, so no selection can be missed.
    // With `groups` false, group entries are left out of the list.
    void showWrapper(bool groups) {
        wrapper_ = KXAContactListWrapper::initWithKXAManager(facade_, groups);
        chooser_ = std::make_shared<Chooser>();
        wrapper_->setDelegate(chooser_);
        harness_->show(platform::ui::NavigationController::create(wrapper_));
    }
    // Needs showWrapper to have run first, as do table(), cell() and the photo helpers built on
    // it.
    KXAContactListController& list() { return *wrapper_->contactList(); }
    platform::ui::TableView& table() { return *list().tableView(); }
    std::shared_ptr<platform::ui::TableViewCell> cell(std::size_t section, std::size_t row) {
        return table().cellForRow(platform::ui::IndexPath::forRow(row, section));
    }
    // True once the row shows something other than the placeholder icon. A row without a cell, or
    // one whose view has no image yet, counts as not shown, so this can be polled while pictures
    // load. Tag 1 marks the photo view, and the cast to ImageView is unchecked.
    bool photoShown(std::size_t section, std::size_t row) {
        auto c = cell(section, row);
        auto photo = c ? std::static_pointer_cast<platform::ui::ImageView>(c->contentView()->viewWithTag(1)) : nullptr;
        return photo && photo->image() && photo->image() != platform::ui::Image::named("contact_icon_small.png");
    }

    // Returns whatever image the row holds, the placeholder included, so wait for photoShown
    // before checking its size.
    std::shared_ptr<platform::ui::Image> photo(std::size_t section, std::size_t row) {
        auto c = cell(section, row);
        auto view = c ? std::static_pointer_cast<platform::ui::ImageView>(c->contentView()->viewWithTag(1)) : nullptr;
        return view ? view->image() : nullptr;
    }
    // The address book's details of an entry arriving, as the mail service's reply delivers them.
    void detailsArrive(std::uint32_t uuid, int photoId) {
        // Starts from a copy, so the stored record keeps lacking a photo id. The update goes
        // straight to the handler under the same "C" id that person() used, and at() throws for a
        // user id that person() never saw.
        Json::Value details = records_.at(uuid);
        details["profilePhotoId"] = photoId;
        facade_->contactHandler()->UpdateContactDetails("C" + std::to_string(uuid), details);
    }

    // A list controller's table alone on the screen, `height` points high, refreshed.
    std::shared_ptr<KXAContactListController> showList(double height) {
        // The caller has to hold on to the returned controller for as long as the table is in use.
        // The pump after the refresh lets the rows be built before the test goes on.
        auto controller = KXAContactListController::initWithMessageManager(facade_, true);
        auto root = platform::ui::View::create({0, 0, 320, 480});
        harness_->show(root);
        controller->tableView()->setFrame({0, 0, 320, height});
        root->addSubview(controller->tableView());
        controller->refreshData();
        harness_->pump();
        return controller;
    }
    void refuseStarts(bool refuse) {
        // The transport reads the flag under the same mutex when a request starts.
        std::lock_guard lock(starts_->mutex);
        starts_->refuse = refuse;
    }

    std::map<std::uint32_t, Json::Value> records_;  // the address book's people, by user id
    // Created with the fixture, because SetUp already hands it to the transport.
    std::shared_ptr<PhotoStarts> starts_ = std::make_shared<PhotoStarts>();
    std::shared_ptr<KXAMessageManager> facade_;
    std::shared_ptr<KXAContactListWrapper> wrapper_;
    std::shared_ptr<Chooser> chooser_;
};

TEST_F(ContactListTest, SectionsIndexColoursAndPhotosOfTheAddressBook) {
    showWrapper(true);
    EXPECT_EQ(wrapper_->title(), "SPDL Contacts");
    // DESK precedes DNoPhoto because 'E' is below 'N' in byte order; being a group gives it no
    // special place.
    EXPECT_EQ(layout(list().organizer()),
              (std::vector<std::string>{"A: AAdams AZed", "B: BStone", "D: DESK DNoPhoto", "#: 9Ops lower"}));
    // The index has the 26 letters and "#" even though just four sections exist, which is why
    // letters without a section need a rule for where to jump.
    ASSERT_EQ(table().sectionIndexTitles().size(), 27u);
    EXPECT_EQ(table().sectionIndexTitles().front(), "A");
    EXPECT_EQ(table().sectionIndexTitles().back(), "#");

    // Index jumps: a letter to the first heading not before it, "#" to the last section.
    const struct {
        const char* title;
        std::size_t section;
    } jumps[] = {{"A", 0}, {"B", 1}, {"C", 2}, {"D", 2}, {"Z", 3}, {"#", 3}};
    const auto& titles = table().sectionIndexTitles();
    for (const auto& j : jumps) {
        // The position is passed as the table would pass it: "D" is 3 and "#" is 26. "C" has no
        // heading, so it leads on to D in section 2; nothing lies between "Z" and the end but "#",
        // so it leads to section 3.
        const std::size_t index = std::find(titles.begin(), titles.end(), j.title) - titles.begin();
        EXPECT_EQ(list().sectionForSectionIndexTitle(table(), j.title, index), j.section) << j.title;
    }

    // Colours: by user id, by e-mail in any case, none (white) otherwise.
    auto aliasColour = [&](std::size_t s, std::size_t r) {
        // Tag 3 is the label with the alias, tag 4 the one with the full name.
        return std::static_pointer_cast<platform::ui::Label>(cell(s, r)->contentView()->viewWithTag(3))->textColor();
    };
    EXPECT_EQ(aliasColour(0, 0), UIColorKestrolanTerminalColors::uiColorForkxColorCode(2));
    EXPECT_EQ(aliasColour(3, 0), UIColorKestrolanTerminalColors::uiColorForkxColorCode(11));
    EXPECT_EQ(aliasColour(1, 0), UIColorKestrolanTerminalColors::uiColorForkxColorCode(-1));
    EXPECT_EQ(std::static_pointer_cast<platform::ui::Label>(cell(0, 0)->contentView()->viewWithTag(4))->text(), "Ann Adams");

    // Rows ask for the details they lack; the photos follow, a JPEG one as well as PNG ones.
    ASSERT_TRUE(waitFor([&] { return photoShown(0, 0) && photoShown(0, 1) && photoShown(1, 0); }));
    EXPECT_FALSE(photoShown(2, 1));  // no photo id
    EXPECT_EQ(photo(0, 0)->pixelWidth(), 16);  // AAdams: the JPEG swatch
    EXPECT_EQ(photo(1, 0)->pixelWidth(), 120);  // BStone: the PNG portrait
    harness_->savePng("mail-address-book-phone");

    // A tap goes to the wrapper's delegate.
    table().tapRow(platform::ui::IndexPath::forRow(0, 1));
    // The tap travels from the table through the list to the wrapper and its delegate, and the
    // list remembers the contact as selected.
    EXPECT_EQ(chooser_->chosen, std::vector<std::string>{"BStone"});
    EXPECT_EQ(list().selectedContact()->getAlias(), "BStone");
}

// Without groups DESK disappears, but section D stays because DNoPhoto is still in it.
TEST_F(ContactListTest, GroupsHiddenSearchAndTheWantedEntry) {
    showWrapper(false);
    EXPECT_EQ(layout(list().organizer()), (std::vector<std::string>{"A: AAdams AZed", "B: BStone", "D: DNoPhoto", "#: 9Ops lower"}));
    EXPECT_EQ(table().sectionIndexTitles().size(), 27u);

    // The wanted alias is selected and announced; one not listed falls back to the last chosen.
    auto asker = std::make_shared<Asker>();
    list().setDelegate(asker);
    asker->desired = "BStone";
    // Appearing is enough to take up the wish: the entry is selected, the delegate is told, and
    // the wish is cleared so that it is not applied twice.
    list().controllerDidAppear();
    EXPECT_EQ(asker->chosen, std::vector<std::string>{"BStone"});
    EXPECT_FALSE(asker->desired);
    EXPECT_EQ(table().indexPathForSelectedRow(), platform::ui::IndexPath::forRow(0, 1));
    // No entry has this alias, so BStone, the last one chosen, is announced a second time.
    asker->desired = "Nobody";
    list().selectContact();
    EXPECT_EQ(asker->chosen, (std::vector<std::string>{"BStone", "BStone"}));
    // Forgets the remembered contact as well as the table's selected row; otherwise the next
    // selectContact would fall back to BStone again.
    list().clearCurrentContact();
    EXPECT_FALSE(list().selectedContact());
    EXPECT_FALSE(table().indexPathForSelectedRow());
    asker->desired.reset();
    list().selectContact();  // nothing chosen before, nothing wanted: nothing happens
    EXPECT_EQ(asker->chosen.size(), 2u);

    // A search text narrows the entries; an empty one shows them all again.
    auto searchBar = platform::ui::SearchBar::create();
    auto& bar = *searchBar;
    // The list is called directly as the search bar's delegate, with a bar that is not on the
    // screen.
    list().textDidChange(bar, "Stone");
    EXPECT_EQ(layout(list().organizer()), std::vector<std::string>{"B: BStone"});
    EXPECT_EQ(list().searchBarText(), "Stone");
    list().textDidChange(bar, "");
    EXPECT_EQ(list().organizer().getSections(), 4u);
}

// Details arrivals ask once for a photo id while its request is on the way, and again once a
// request could not start (the id must not stay in the in-flight set).
TEST_F(ContactListTest, DetailsArrivalsAskOncePerPhotoInFlightAndAgainAfterAFailedStart) {
    // The controller is never shown, so the requests counted here come from details arriving and
    // not from rows being built. It must stay alive to hear of them.
    const auto controller = KXAContactListController::initWithMessageManager(facade_, true);
    detailsArrive(kColleague, 61);
    detailsArrive(5003, 61);  // a second entry with the same photo, before the reply
    // Two contacts but one start. The count is taken before identical requests are merged, so it
    // is the list itself that held back the second.
    EXPECT_EQ(starts_->of(61), 1);
    ASSERT_TRUE(waitFor([] { return F2ImageCache::sharedCache()->findCachedContactsImage(61) != nullptr; }));

    refuseStarts(true);
    detailsArrive(5002, 62);
    refuseStarts(false);
    // The refusal is already counted although starts are allowed again, so the attempt was made
    // during detailsArrive itself.
    EXPECT_EQ(starts_->refusedOf(62), 1);
    detailsArrive(5002, 62);
    // Refused attempts are not in this count: id 62 has one refusal from the first arrival and one
    // real start from the second.
    EXPECT_EQ(starts_->of(62), 1);
    EXPECT_TRUE(waitFor([] { return F2ImageCache::sharedCache()->findCachedContactsImage(62) != nullptr; }));
}

// Rows whose photo requests could not start ask again at the next reload, and the photos show.
TEST_F(ContactListTest, ARowWhosePhotoRequestCouldNotStartAsksAgain) {
    // The details arrive before a controller exists, so nothing is requested yet and the rows are
    // the first to ask.
    for (const auto& [uuid, id] : std::map<std::uint32_t, int>{{5002, 71}, {5003, 72}}) detailsArrive(uuid, id);
    refuseStarts(true);
    const auto controller = showList(480);
    refuseStarts(false);
    // At least one, not exactly one, because a row may be built more than once.
    EXPECT_GE(starts_->refusedOf(71), 1);  // the row did ask
    // No new details arrive here; the reload alone must make the rows ask again.
    controller->refreshData();
    EXPECT_TRUE(waitFor([] {
        const auto cache = F2ImageCache::sharedCache();
        return cache->findCachedContactsImage(71) && cache->findCachedContactsImage(72);
    }));
}

// A fast stroke through a short list: rows built while the finger is down ask for nothing, and
// the reload when the list comes to rest asks for the photos of the rows then visible.
TEST_F(ContactListTest, RowsPassedWhileDraggingAskNothingAndTheVisibleOnesAskWhenItStops) {
    // Every person gets a photo id of their own, so a count belongs to exactly one row.
    const std::map<std::uint32_t, int> photos{{5002, 71}, {5003, 72}, {kColleague, 73}, {5004, 74}};
    for (const auto& [uuid, id] : photos) detailsArrive(uuid, id);  // no list listens yet
    const auto controller = showList(110);  // two rows or so: the rest is reached by scrolling
    const auto table = controller->tableView();
    // User ids rather than row positions, so the sets from before and after the stroke can be
    // compared with the photo map.
    const auto shownUsers = [&] {
        std::set<std::uint32_t> users;
        for (const auto& path : table->indexPathsForVisibleRows())
            if (const auto c = controller->organizer().getContact(path.section(), path.row())) users.insert(c->getUUID().value);
        return users;
    };
    const auto before = shownUsers();
    harness_->drag(table, {0, -300}, 6, 0.1);
    ASSERT_TRUE(waitFor([&] { return !table->isDragging() && !table->isDecelerating(); }));
    // Gives the reload at rest a chance to finish before the counts are read.
    harness_->pump();
    const auto after = shownUsers();
    std::size_t passed = 0;
    for (const auto& [uuid, id] : photos) {
        // Three cases: a row visible at the end must have asked; one visible just at the start is
        // not checked, as it may have asked before the stroke; one visible at neither time must
        // not have asked.
        if (after.count(uuid)) {
            EXPECT_GE(starts_->of(id), 1) << uuid;
        } else if (!before.count(uuid)) {
            ++passed;
            EXPECT_EQ(starts_->of(id), 0) << uuid;
        }
    }
    // Without such a row the zero counts above would never have been checked, and the test would
    // pass without proving anything.
    EXPECT_GT(passed, 0u);  // the stroke went past rows that were never at rest on the screen
    EXPECT_FALSE(after.empty() || after == before);
}

// A controller without a message manager still answers the table: one section with no rows, no
// header view and no header height. A jump to "#" gives 0, as there is no last section whose
// number could be taken.
TEST_F(ContactListTest, AnEmptyBookShowsOneBareSection) {
    auto empty = KXAContactListController::initWithMessageManager(nullptr, true);
    empty->refreshData();
    EXPECT_EQ(empty->numberOfSections(*empty->tableView()), 1u);
    EXPECT_EQ(empty->numberOfRows(*empty->tableView(), 0), 0u);
    EXPECT_EQ(empty->heightForHeader(*empty->tableView(), 0), 0.0);
    EXPECT_FALSE(empty->viewForHeader(*empty->tableView(), 0));
    EXPECT_EQ(empty->sectionForSectionIndexTitle(*empty->tableView(), "#", 26), 0u);
}

// SetUp in the base fixture calls this virtual method, so the same address book and helpers run on
// a pad.
class ContactListPadTest : public ContactListTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override {
        return testing_support::ScreenHarness::Options::pad();
    }
};

TEST_F(ContactListPadTest, PictureOnThePad) {
    showWrapper(true);
    // Waits for photos in two sections so that the saved picture does not show placeholders there.
    ASSERT_TRUE(waitFor([&] { return photoShown(0, 0) && photoShown(1, 0); }));
    EXPECT_TRUE(std::filesystem::exists(harness_->savePng("mail-address-book-pad")));
}

}  // namespace
