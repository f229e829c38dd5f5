/*
 * Checks lists that refer to their members without keeping them alive, together with the weak
 * pointers and attached values they go with. An object has one weak pointer that is shared by the
 * lists it is in, and a member drops out when the object dies, with or without being removed.
 * Walking a list gives the living members, newest first. Two tests run threads against one list
 * and one object to check that changes, walks and first requests do not upset each other.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Object.h"
#include "src/foundation/F2WeakList/AssociationAddition.h"
#include "src/foundation/F2WeakList/F2WeakList.h"
#include "src/foundation/F2WeakList/F2WeakPointer.h"
#include "src/foundation/F2WeakList/F2WeakPointerAssign.h"

namespace {

// A member that can be told apart by name, so tests can compare the order of a list as texts.
class F2WeakListTestObserver : public platform::Object {
public:
    static std::shared_ptr<F2WeakListTestObserver> create(std::string name) {
        // The constructor is private, which std::make_shared cannot reach, so the object is made
        // with new.
        return std::shared_ptr<F2WeakListTestObserver>(new F2WeakListTestObserver(std::move(name)));
    }
    const std::string name;

private:
    explicit F2WeakListTestObserver(std::string n) : name(std::move(n)) {}
};

// A second kind of object, used where a list has to filter by type or where no name is needed.
class F2WeakListTestPlain : public platform::Object {
public:
    static std::shared_ptr<F2WeakListTestPlain> create() { return std::shared_ptr<F2WeakListTestPlain>(new F2WeakListTestPlain()); }
};

// Unsubscribes itself from its destructor, by address.
class F2WeakListTestLeaver : public platform::Object {
public:
    explicit F2WeakListTestLeaver(F2WeakList& list) : list_(list) {}
    // While the destructor runs no shared pointer to the object can be had any more, so it is
    // removed by address.
    ~F2WeakListTestLeaver() override { list_.removeObject(this); }

private:
    // The list must outlive this object, as the destructor still calls it.
    F2WeakList& list_;
};

std::vector<std::string> f2WeakListTestNames(const F2WeakList& list) {
    std::vector<std::string> names;
    for (const auto& observer : list.arrayOf<F2WeakListTestObserver>()) names.push_back(observer->name);
    return names;
}

}  // namespace

TEST(F2WeakListTest, MembersComeNewestFirstAndOnlyOnce) {
    F2WeakList list;
    auto a = F2WeakListTestObserver::create("A");
    auto b = F2WeakListTestObserver::create("B");
    auto c = F2WeakListTestObserver::create("C");
    // Adding A again must neither double it nor move it to the front: the order stays C, B, A.
    for (const auto& o : {a, b, c, a}) list.addObject(o);
    EXPECT_EQ(list.count(), 3u);
    EXPECT_EQ(f2WeakListTestNames(list), (std::vector<std::string>{"C", "B", "A"}));
    list.removeObject(b);
    EXPECT_EQ(f2WeakListTestNames(list), (std::vector<std::string>{"C", "A"}));
    list.removeAllObjects();
    EXPECT_EQ(list.count(), 0u);
}

TEST(F2WeakListTest, DeadMembersVanishWithoutBeingRemoved) {
    F2WeakList list;
    auto kept = F2WeakListTestObserver::create("kept");
    auto gone = F2WeakListTestObserver::create("gone");
    list.addObject(gone);
    list.addObject(kept);
    // Taken before the reset, after which gone is null. The address serves only for the lookup and
    // is not followed.
    const platform::Object* goneAddress = gone.get();
    gone.reset();
    EXPECT_FALSE(list.containsObject(goneAddress));
    // The dead member is not counted although nobody removed it.
    EXPECT_EQ(list.count(), 1u);
    EXPECT_EQ(f2WeakListTestNames(list), std::vector<std::string>{"kept"});
    kept.reset();
    EXPECT_TRUE(list.array().empty());
    EXPECT_FALSE(list.containsObject(F2WeakListTestObserver::create("other")));
}

TEST(F2WeakListTest, ListsShareOneWeakPointerPerObject) {
    auto object = F2WeakListTestObserver::create("shared");
    const auto pointer = F2WeakPointer::weakPointer(object);
    ASSERT_TRUE(pointer);
    EXPECT_EQ(F2WeakPointer::weakPointer(object), pointer);
    EXPECT_EQ(pointer->safePointer(), object);
    EXPECT_EQ(F2WeakPointer::weakPointer(pointer), nullptr) << "a weak pointer has none of its own";

    F2WeakList first;
    F2WeakList second;
    first.addObject(object);
    second.addObject(object);
    // Both lists use the same weak pointer, so removal has to end the membership in this list and
    // leave the pointer itself valid for the other.
    first.removeObject(object);
    EXPECT_FALSE(first.containsObject(object));
    EXPECT_TRUE(second.containsObject(object));

    std::weak_ptr<platform::Object> watch = object;
    object.reset();
    EXPECT_TRUE(watch.expired()) << "the object's own pointer does not keep it alive";
    // The weak pointer is still held here and outlives its object; it then answers null.
    EXPECT_EQ(pointer->object(), nullptr);
}

TEST(F2WeakListTest, CopiesShareMembersButNotAdditions) {
    F2WeakList list;
    auto a = F2WeakListTestObserver::create("A");
    auto b = F2WeakListTestObserver::create("B");
    list.addObject(a);
    list.addObject(b);
    F2WeakList copy = list;
    EXPECT_EQ(f2WeakListTestNames(copy), (std::vector<std::string>{"B", "A"}));
    auto c = F2WeakListTestObserver::create("C");
    copy.addObject(c);
    // The addition reached only the copy, so this list still has A and B.
    EXPECT_EQ(list.count(), 2u);
    // The death of B shows in both lists, since neither of them owned it.
    b.reset();
    EXPECT_EQ(f2WeakListTestNames(list), std::vector<std::string>{"A"});
    EXPECT_EQ(f2WeakListTestNames(copy), (std::vector<std::string>{"C", "A"}));
}

TEST(F2WeakListTest, ArrayOfKeepsOnlyMembersOfThatKindAndAMemberMayLeaveFromItsDestructor) {
    // Declared before the members, so it is destroyed after them and the leaver never calls a list
    // that is gone.
    F2WeakList list;
    auto observer = F2WeakListTestObserver::create("observer");
    auto plain = F2WeakListTestPlain::create();
    auto leaver = std::make_shared<F2WeakListTestLeaver>(list);
    list.addObject(observer);
    list.addObject(plain);
    list.addObject(leaver);
    EXPECT_EQ(list.count(), 3u);
    // The list holds three members, but only one is of the requested kind.
    EXPECT_EQ(list.arrayOf<F2WeakListTestObserver>().size(), 1u);
    // The last reference goes here, so the destructor calls back into the list at once. That call
    // must not hang, and the other two members must remain.
    leaver.reset();
    EXPECT_EQ(list.count(), 2u);
}

TEST(F2WeakListTest, ConcurrentChangesAndWalks) {
    F2WeakList list;
    std::atomic<bool> stop{false};
    std::thread walker([&] {
        while (!stop) {
            // A member may die during the walk, but an entry handed out must not be null. On
            // failure ASSERT_TRUE leaves the lambda, which ends the walk.
            for (const auto& member : list.array()) ASSERT_TRUE(member);
        }
    });
    std::vector<std::thread> changers;
    for (int t = 0; t < 3; ++t) {
        changers.emplace_back([&] {
            for (int i = 0; i < 300; ++i) {
                auto object = F2WeakListTestObserver::create("x");
                list.addObject(object);
                // Even rounds remove the object and odd rounds let it die as a member, so both
                // ways out of the list run alongside the walks.
                if (i % 2 == 0) list.removeObject(object);
            }
        });
    }
    for (auto& changer : changers) changer.join();
    // Set only after the changers have finished, so that the walks overlap with their work.
    stop = true;
    walker.join();
    EXPECT_EQ(list.count(), 0u) << "every object died";
}

TEST(AssociationAdditionTest, ConcurrentFirstRequestsCreateOneValue) {
    auto object = F2WeakListTestPlain::create();
    // The address of this variable is the key; its value does not matter.
    static const char key = 0;
    std::atomic<int> created{0};
    std::vector<std::shared_ptr<void>> seen(8);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < seen.size(); ++t) {
        threads.emplace_back([&, t] {
            // The function makes the value only if none is attached yet. Eight threads ask
            // together, so looking and attaching must be one step, or several values would be
            // made.
            seen[t] = AssociationAddition::associatedObjectWithKey(*object, &key, [&] {
                ++created;
                return std::make_shared<int>(7);
            });
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(created.load(), 1);
    for (const auto& value : seen) EXPECT_EQ(value, seen[0]);
    // Setting null takes the value away. The following request passes no function, so it gives
    // null instead of making a new value.
    AssociationAddition::setAssociatedObject(*object, nullptr, &key);
    EXPECT_EQ(AssociationAddition::associatedObjectWithKey(*object, &key), nullptr);
}

TEST(F2WeakPointerAssignTest, ClearedWhenItsObjectGoesAndFollowsAReset) {
    auto pointer = F2WeakPointerAssign::create();
    auto first = F2WeakListTestPlain::create();
    auto second = F2WeakListTestPlain::create();
    pointer->setObject(first);
    EXPECT_EQ(pointer->object(), first);
    // The last reference goes here: the pointer had not kept the object alive.
    first.reset();
    EXPECT_EQ(pointer->object(), nullptr);

    auto third = F2WeakListTestPlain::create();
    pointer->setObject(third);
    pointer->setObject(second);
    third.reset();  // the pointer moved on: this object's going must not clear it
    EXPECT_EQ(pointer->object(), second);
    // This kind of pointer has no weak pointer of its own either, so asking for one gives null.
    EXPECT_EQ(F2WeakPointer::weakPointer(pointer), nullptr);
    pointer->setObject(nullptr);
    EXPECT_EQ(pointer->object(), nullptr);
}
