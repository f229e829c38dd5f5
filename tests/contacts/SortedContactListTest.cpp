/*
 * Exercises the sorted contact list: its alias order, custom comparators, filtered subsets,
 * swapping and building from a handler. Comparators answer 0 when the first entry goes before the
 * second, 1 when it goes after and 2 when they are equal; filters answer 1 to keep an entry. Most
 * tests build entries from plain aliases and compare the resulting alias order, falling back to
 * pointers where identity matters.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "ContactsTestSupport.h"
#include "src/contacts/F2ContactListBlockComparator.h"
#include "src/contacts/F2ContactListBlockFilter.h"
#include "src/contacts/F2ContactListCompositeFilter.h"
#include "src/contacts/F2PersonageCompositeFilter.h"
#include "src/contacts/F2SortedContactList.h"
#include "src/mail/MSGManager/cPersonage.h"

namespace {

using contacts_test::aliasEntry;
using contacts_test::entry;
using ContactList = F2SortedContactList::ContactList;

std::vector<std::string> aliases(const F2SortedContactList& list) {
    std::vector<std::string> out;
    for (const auto& contact : list.contacts()) out.push_back(contact->getAlias());
    return out;
}

// Ids follow the position, C0, C1 and so on, so entries with the same alias still have different
// ids.
ContactList entries(const std::vector<std::string>& names) {
    ContactList out;
    for (std::size_t i = 0; i < names.size(); ++i) out.push_back(aliasEntry("C" + std::to_string(i), names[i]));
    return out;
}

TEST(SortedContactListTest, DefaultOrderComparesUpperCasedBytes) {
    const struct {
        const char* one;
        const char* two;
        int answer;
    } cases[] = {
        {"abc", "ABD", 0}, {"ABD", "abc", 1}, {"AB", "ABC", 0}, {"ABC", "AB", 1}, {"Ab", "aB", 2}, {"", "", 2},
        {"", "a", 0},
        // Only a to z are folded, bytes compare unsigned: an accented initial sorts after Z.
        {"\xC3\x89mile", "ZED", 1}, {"\xC3\xA9", "\xC3\x89", 1}, {"1ST DESK", "adams", 0}, {"_x", "a", 1},
    };
    // The "_x" case fixes the direction of folding: underscore (0x5F) sorts after "A" (0x41) but
    // would sort before "a" (0x61). A prefix comes before the longer name, so "AB" precedes "ABC".
    for (const auto& c : cases)
        EXPECT_EQ(F2SortedContactList::compareAliases(c.one, c.two), c.answer) << c.one << " / " << c.two;
}

TEST(SortedContactListTest, MakingListsKeepsOrSortsAsAsked) {
    const ContactList given = entries({"brown", "Baker", "adams", "ZED", "Davis"});
    const auto unsorted = F2SortedContactList::create(given, false);
    EXPECT_EQ(aliases(*unsorted), (std::vector<std::string>{"brown", "Baker", "adams", "ZED", "Davis"}));
    const std::vector<std::string> byAlias{"adams", "Baker", "brown", "Davis", "ZED"};
    // A list made without the initial sort still sorts the lists derived from it, both here and
    // for the subset below.
    EXPECT_EQ(aliases(*unsorted->listWithContacts(given)), byAlias);
    const auto keepAll = F2ContactListBlockFilter::filterWithBlock([](const auto&) { return 1; });
    EXPECT_EQ(aliases(*unsorted->subsetWithFilter(*keepAll)), byAlias);

    // A custom order: longest alias first. copy() falls back to the alias order.
    const auto longestFirst = F2ContactListBlockComparator::comparatorWithBlock([](const auto& a, const auto& b) {
        const auto la = a->getAlias().size(), lb = b->getAlias().size();
        // A longer alias answers 0 and so moves to the front; equal lengths answer 2.
        return la > lb ? 0 : la < lb ? 1 : 2;
    });
    const auto custom = F2SortedContactList::create(given, longestFirst, true);
    // Four of the aliases have five letters and tie under this order, so only the length is
    // checked here; "ZED", the one shorter alias, must come last.
    EXPECT_EQ(custom->contactAtIndex(0)->getAlias().size(), 5u);
    EXPECT_EQ(custom->contactAtIndex(4)->getAlias(), "ZED");
    EXPECT_EQ(aliases(*custom->copy()), byAlias);
    // Unlike copy(), listWithContacts() carries the custom comparator over to the new list.
    EXPECT_EQ(aliases(*custom->listWithContacts(entries({"a", "ccc", "bb"}))), (std::vector<std::string>{"ccc", "bb", "a"}));
    // The entries are shared, never copied.
    EXPECT_EQ(custom->copy()->contactAtIndex(0).get(), given[2].get());

    const auto empty = F2SortedContactList::create({}, true);
    EXPECT_EQ(empty->count(), 0u);
    EXPECT_EQ(empty->contactAtIndex(0), nullptr);
    // The list holds five entries, so index 5 is one past the end and gives null instead of
    // failing.
    EXPECT_EQ(custom->contactAtIndex(5), nullptr);
}

TEST(SortedContactListTest, ListFromHandlerAndSwap) {
    const auto handler = contacts_test::offlineHandler();
    handler->AddOrUpdateContact("C1", R"({"alias":"brown"})");
    handler->AddOrUpdateContact("C2", R"({"alias":"adams"})");
    handler->AddOrUpdateContact("C3", R"({"alias":"Baker"})");
    EXPECT_EQ(aliases(*F2SortedContactList::listWithContactHandler(handler, true)),
              (std::vector<std::string>{"adams", "Baker", "brown"}));
    // Without the initial sort: the handler's own order (by contact id).
    auto list = F2SortedContactList::listWithContactHandler(handler, false);
    EXPECT_EQ(aliases(*list), (std::vector<std::string>{"brown", "adams", "Baker"}));
    // A null handler gives an empty list, not a null one.
    EXPECT_EQ(F2SortedContactList::listWithContactHandler(nullptr, true)->count(), 0u);

    ContactList out;
    list->swap(out);
    // swap() exchanges contents: the list takes over the empty vector, and out receives the three
    // entries.
    EXPECT_EQ(list->count(), 0u);
    EXPECT_EQ(out.size(), 3u);
    auto sorted = F2SortedContactList::listWithContactHandler(handler, true);
    ContactList incoming = entries({"zz", "aa"});
    sorted->swap(incoming);
    // Entries swapped in are put in order, "zz", "aa" becoming "aa", "zz", while incoming now
    // holds the three former ones.
    EXPECT_EQ(aliases(*sorted), (std::vector<std::string>{"aa", "zz"}));
    EXPECT_EQ(incoming.size(), 3u);
}

// A comparator that answers 0 for equals, or at random, must not make the sort leave the list:
// every entry is still there exactly once afterwards (ASan catches any read outside).
TEST(SortedContactListTest, InconsistentComparatorsStayInBounds) {
    std::vector<std::string> names;
    // Every third name is "SAME", 100 in all, and the other 200 share at most 17 names, so the
    // sort meets many ties.
    for (int i = 0; i < 300; ++i) names.push_back(i % 3 == 0 ? "SAME" : "N" + std::to_string(i % 17));
    const ContactList given = entries(names);
    // A fixed seed gives the same random answers on every run, so a failure can be repeated.
    std::mt19937 random(53);
    // The first claims that every entry precedes every other, and the second answers anything from
    // -1 to 3, which includes values outside the three defined answers.
    const auto comparators = {
        F2ContactListBlockComparator::comparatorWithBlock([](const auto&, const auto&) { return 0; }),
        F2ContactListBlockComparator::comparatorWithBlock(
            [&random](const auto&, const auto&) { return static_cast<int>(random() % 5) - 1; }),
        F2ContactListBlockComparator::comparatorWithBlock([](const auto& a, const auto& b) {
            return a->getAlias() <= b->getAlias() ? 0 : 1;  // 0 for equals
        }),
    };
    for (const auto& comparator : comparators) {
        const auto list = F2SortedContactList::create(given, comparator, true);
        ASSERT_EQ(list->count(), given.size());
        // Pointers are compared because names repeat: losing one "SAME" and doubling another would
        // go unnoticed by alias. A multiset also counts an entry that appears twice.
        std::multiset<const MSG::cContact*> before, after;
        for (const auto& c : given) before.insert(c.get());
        for (const auto& c : list->contacts()) after.insert(c.get());
        EXPECT_EQ(before, after);
    }
}

TEST(SortedContactListTest, CompositeFiltersAreAndsInOrder) {
    const ContactList given{
        entry("C1", R"({"alias":"adams","email":"a@x.test"})"),
        entry("C2", R"({"alias":"GRP","email":"g@x.test","isGroup":true})"),
        entry("C3", R"({"alias":"brown"})"),
    };
    const auto list = F2SortedContactList::create(given, true);
    F2ContactListCompositeFilter none;
    // With no filters added, a composite keeps everything.
    EXPECT_EQ(list->filterContacts(none).size(), 3u);

    F2ContactListCompositeFilter personsWithEmail;
    int groupsAskedForEmail = 0;
    personsWithEmail.addFilterBlock([](const auto& c) { return c->isGroup() ? 0 : 1; });
    personsWithEmail.addFilterBlock([&](const auto& c) {
        // The group has an e-mail address and would pass this second block, so only the first can
        // reject it. A count of zero shows that later blocks are not asked once one has refused.
        if (c->isGroup()) ++groupsAskedForEmail;
        return c->getEmail().empty() ? 0 : 1;
    });
    EXPECT_EQ(aliases(*list->subsetWithFilter(personsWithEmail)), (std::vector<std::string>{"adams"}));
    EXPECT_EQ(groupsAskedForEmail, 0);

    // Only an exact 1 keeps.
    const auto odd = F2ContactListBlockFilter::filterWithBlock([](const auto& c) { return c->isGroup() ? 1 : 7; });
    EXPECT_EQ(aliases(*list->subsetWithFilter(*odd)), (std::vector<std::string>{"GRP"}));

    F2PersonageCompositeFilter personages;
    MSG::cPersonage withUser;
    withUser.uuid = MSG::UUID(5);
    EXPECT_EQ(personages.filter(withUser), 1);
    personages.addFilterBlock([](const MSG::cPersonage& p) { return p.uuid.value != 0 ? 1 : 0; });
    EXPECT_EQ(personages.filter(withUser), 1);
    // A default personage has user id 0, which the added block refuses; without blocks, as above,
    // the composite answers 1.
    EXPECT_EQ(personages.filter(MSG::cPersonage{}), 0);
}

}  // namespace
