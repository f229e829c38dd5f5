// The phone-directory people list: one row per person with badge and out-of-office text, the
// presence dots from one look-up for all, and a row that opens the person's card.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "src/contacts/ui/F2ContactCellView.h"
#include "src/contacts/ui/F2ContactInfoViewController.h"
#include "src/contacts/ui/F2ContactsHooks.h"
#include "src/contacts/ui/F2UserPresenceImage.h"
#include "platform/ui/ImageView.h"
#include "src/people/API/Core/F2PeopleCore.h"
#include "src/people/Model/F2FonInfo.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "src/people/ui/ViewControllers/F2FonPeopleListViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/navigation/F2ModalNavigationController.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using testing_support::ScreenHarness;

// Fills only the fields these tests look at. A uuid of 0 marks a person without a user id, and the
// defaults one who has neither badge nor out-of-office code.
F2FonPerson person(const char* name, std::uint32_t uuid, const char* badge = "", const char* outCode = "") {
    F2FonPerson p;
    p.name = name;
    p.uuid = uuid;
    p.badge = badge;
    p.outCode = outCode;
    return p;
}

TEST(FonPeopleList, RowsPresenceAndTheCard) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    harness.checkLabelLayout();
    auto context = F2UserContext::create({});
    // Each look-up adds one list of ids, so the outer size is the number of look-ups made.
    std::vector<std::vector<std::int32_t>> lookups;
    std::function<void(const F2PeoplePresenceService::Persons&)> answer;
    auto presence = F2PeoplePresenceService::create(
        [&](const std::vector<std::int32_t>& uuids, std::function<void(const F2PeoplePresenceService::Persons&)> done) {
            lookups.push_back(uuids);
            // The callback is kept instead of called. The test can then check what was asked
            // before any presence is known, and sends the answer at a moment of its own choosing.
            answer = std::move(done);
            return std::shared_ptr<void>();
        });
    context->setPeoplePresenceService(presence);
    // Five people, but only four ids in the look-up: the person with uuid 0 gets a row and is left
    // out of the question.
    auto list = F2FonPeopleListViewController::initWithPeople(
        {person("Demo User", 1000), person("Anna Berg", 1001), person("Bea Baker", 4343, "OUT: Holiday", "H"),
         person("Cleo Park", 1015), person("No Id", 0)},
        "Colleagues", nullptr, context);
    auto navigation = F2ModalNavigationController::create(list);
    harness.show(std::static_pointer_cast<platform::ui::ViewController>(navigation));
    harness.advance(0.1);
    ASSERT_EQ(lookups.size(), 1u);  // one look-up for every person with a user id
    EXPECT_EQ(lookups[0].size(), 4u);
    auto persons = std::make_shared<std::vector<MSG::cPersonage>>();
    // The four statuses all differ, so a dot that landed on the wrong row would fail the check.
    // There is no entry for uuid 0, which is the grey case.
    for (auto [uuid, status] : std::vector<std::pair<std::uint32_t, int>>{{1000, 2}, {1001, 3}, {4343, 1}, {1015, 4}}) {
        MSG::cPersonage p;
        p.uuid = uuid;
        p.presence = status;
        persons->push_back(p);
    }
    answer(persons);
    harness.advance(0.1);
    // Each row's dot shows its person's presence, grey without an entry; a redraw keeps them.
    const std::map<std::uint32_t, int> expected{{1000, 2}, {1001, 3}, {4343, 1}, {1015, 4}, {0, 0}};
    // Finds the expected status by the uuid of the person in the row, so the check does not rest
    // on the order of the list. An ASSERT that fails in here leaves only the lambda, not the test.
    const auto checkDots = [&] {
        ASSERT_EQ(list->peopleList().size(), expected.size());
        for (std::size_t row = 0; row < list->peopleList().size(); ++row) {
            const auto uuid = list->peopleList()[row].info.uuid;
            SCOPED_TRACE(::testing::Message() << "user " << uuid);
            const auto cell = std::dynamic_pointer_cast<F2ContactCellView>(list->tableView()->cellForRow(platform::ui::IndexPath{0, row}));
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->statusDotImageView()->image(), F2UserPresenceImage::imageForPresenceStatus(expected.at(uuid)));
        }
    };
    checkDots();
    // No second answer is sent before the dots are checked again, so after the reload they have to
    // come from presence already received.
    list->tableView()->reloadData();
    harness.advance(0.1);
    checkDots();
    // The badge was given as "OUT: Holiday" but is drawn in capitals, and the query has to match
    // the drawn text. The same goes for the name tapped below.
    EXPECT_NO_THROW(harness.require(platform::ui::input::ViewQuery::text("OUT: HOLIDAY")));
    harness.savePng("people-fon-list-phone");
    harness.tap("ANNA BERG");
    // Gives the push of the card time to finish before the top controller is read.
    harness.advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<F2ContactInfoViewController>(navigation->topViewController()));
    // The look-up lambda refers to the local variables lookups and answer. The context was
    // declared before them and is destroyed after them, so the service is ended here while they
    // still exist.
    presence->teardown();
}

// A contact's row shows the note that goes with it under the name; a colleague's row shows none.
TEST(FonPeopleList, AContactShowsItsNote) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    harness.checkLabelLayout();
    auto context = F2UserContext::create({});
    // The vector type is written out so that the braced pairs of person and note choose the
    // overload for contacts, not the one for plain people.
    auto list = F2FonPeopleListViewController::initWithPeople(
        std::vector<F2FonContactInfo>{{person("Cleo Park", 1015), "Client since 2019"}, {person("Anna Berg", 1001), ""}}, "Contacts",
        nullptr, context);
    auto navigation = F2ModalNavigationController::create(list);
    harness.show(std::static_pointer_cast<platform::ui::ViewController>(navigation));
    harness.advance(0.1);
    // Gives an empty pointer when there is no cell or a cell of another type, which is why both
    // rows are asserted before their labels are read.
    const auto row = [&](std::size_t i) {
        return std::dynamic_pointer_cast<F2ContactCellView>(list->tableView()->cellForRow(platform::ui::IndexPath{0, i}));
    };
    ASSERT_TRUE(row(0) && row(1));
    EXPECT_EQ(row(0)->subtitleLabel()->text(), "CLIENT SINCE 2019");
    // The empty note has to give an empty label; text carried over from another row would show up
    // here.
    EXPECT_EQ(row(1)->subtitleLabel()->text(), "");
    EXPECT_NO_THROW(harness.require(platform::ui::input::ViewQuery::text("CLIENT SINCE 2019")));
    harness.savePng("people-fon-contacts-phone");
}

// A phone-directory facade that only writes down which records are asked for.
struct AskedCore : F2PeopleCore {
    // Keeps the ids in the order asked and sends no reply. The test plays the replies itself by
    // calling the delegate methods on the list.
    void requestPeopleFONDataForUuid(std::uint32_t uuid) override { asked.push_back(uuid); }
    void requestPhotoIdForUuid(std::uint32_t) override {}
    void requestImageForPhotoId(std::uint32_t) override {}
    std::vector<std::uint32_t> asked;
};

// Wraps a person as the target of a record that is otherwise empty.
F2FonInfo record(const char* name, std::uint32_t uuid, const char* badge = "") {
    F2FonInfo info;
    info.target = person(name, uuid, badge);
    return info;
}

TEST(FonPeopleList, AListOfIdsShowsOnePersonPerIdOnceEveryIdAnswered) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    harness.checkLabelLayout();
    auto context = F2UserContext::create({});
    std::vector<std::vector<std::int32_t>> lookups;
    auto presence = F2PeoplePresenceService::create(
        [&](const std::vector<std::int32_t>& uuids, std::function<void(const F2PeoplePresenceService::Persons&)>) {
            lookups.push_back(uuids);
            return std::shared_ptr<void>();
        });
    context->setPeoplePresenceService(presence);
    auto core = std::make_shared<AskedCore>();
    auto& hooks = F2ContactsHooks::shared();
    const auto saved = hooks.makePeopleCore;
    // Hands out the one core the test also holds, so that the ids the list asks for can be read
    // from it.
    hooks.makePeopleCore = [core](const std::shared_ptr<F2UserContext>&) -> std::shared_ptr<F2PeopleCore> { return core; };
    auto list = F2FonPeopleListViewController::initWithUuids({1001, 1015, 77}, "Team", nullptr, context);
    // Put back as soon as the list exists. The list therefore has to take its core while it is
    // being made; the ids found in that core below show that it did.
    hooks.makePeopleCore = saved;
    auto navigation = F2ModalNavigationController::create(list);
    harness.show(std::static_pointer_cast<platform::ui::ViewController>(navigation));
    harness.advance(0.1);
    EXPECT_EQ(core->asked, (std::vector<std::uint32_t>{1001, 1015, 77}));
    // No id has answered yet, so there are no rows at all, not even blank ones for the ids known.
    EXPECT_TRUE(list->peopleList().empty());

    // The stored record of 1001, then its live one, then a failure (77), then 1015: two people,
    // the live 1001 in place of the stored one, shown once both answered.
    list->didGetDataModelForUuid(*core, record("Anna Berg", 1001), 1001, {});
    list->didGetDataModelForUuid(*core, record("Anna Berg", 1001, "OUT: Travel"), 1001, {});
    EXPECT_TRUE(list->peopleList().empty());
    // The failure names no id. The list can only note that one of its open questions has been
    // settled without a person.
    list->peopleCoreDidNotGetDataModel(*core);
    // Three ids were asked and three replies have come, but two of them were for 1001. Only 1001
    // and the failure are settled, so 1015 is still open; a list that merely counted replies would
    // appear too early here.
    EXPECT_TRUE(list->peopleList().empty());
    // Counted before the last reply, so that the look-up checked below is known to be a new one.
    const auto before = lookups.size();
    list->didGetDataModelForUuid(*core, record("Cleo Park", 1015), 1015, {});
    // Three ids give two people, since the failed one leaves no row behind.
    ASSERT_EQ(list->peopleList().size(), 2u);
    EXPECT_EQ(list->peopleList()[0].info.name, "Anna Berg");
    // The badge tells the two records of 1001 apart: the first had none, so this text proves that
    // the later record won.
    EXPECT_EQ(list->peopleList()[0].info.badge, "OUT: Travel");
    EXPECT_EQ(list->peopleList()[1].info.name, "Cleo Park");
    EXPECT_EQ(list->tableView()->numberOfRows(0), 2u);
    // Presence is asked for the people of the complete list.
    harness.advance(0.1);
    ASSERT_GT(lookups.size(), before);
    // Two ids, not three: the id that failed is not part of the presence question.
    EXPECT_EQ(lookups.back().size(), 2u);

    // A later record of a listed id replaces its row.
    list->didGetDataModelForUuid(*core, record("Cleo Park", 1015, "OUT: Holiday"), 1015, {});
    // The size shows that the new record took the place of the old one and was not added as a
    // third row.
    ASSERT_EQ(list->peopleList().size(), 2u);
    EXPECT_EQ(list->peopleList()[1].info.badge, "OUT: Holiday");
    // Ends the service while lookups, which its lambda refers to, still exists.
    presence->teardown();
}

}  // namespace
