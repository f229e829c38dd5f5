/*
 * Exercises wrapper models that sit on top of shared JSON nodes and write into them directly. A
 * model is created from a dictionary node, setters change that dictionary, and object arrays are
 * edited through a view that the model hands out. The view and the dictionary stay in step until
 * the array is set as a whole, after which the old view goes its own way. The last test pins the
 * exception texts raised when a property has the wrong memory semantics.
 */
#include <gtest/gtest.h>

#include "src/uihelpers/core/F2JSONWrapper/F2JSONWrapperMutableArray.h"
#include "src/uihelpers/core/Utility/NSInternalInconsistencyException.h"
#include "tests/uihelpers/core/json/JsonModels.h"

using platform::Value;

namespace {

// Builds a new node per call, so two addresses share no state even when their city is the same.
std::shared_ptr<TestAddress> address(const char* city) {
    auto node = F2JSONNode::dictionary();
    node->set("city", F2JSONNode::scalar(city));
    return F2JSONWrapper::fromJSONObject<TestAddress>(node);
}

}  // namespace

TEST(MutableJsonWrapper, SettersWriteThroughIntoTheSameNodes) {
    auto draft = F2JSONWrapper::fromJSONObject<TestDraft>(F2JSONNode::dictionary());
    auto subject = F2JSONNode::scalar("Hi");
    draft->setValueForProperty("subject", subject);
    EXPECT_EQ(draft->mutableJSON()->get("subject"), subject);  // that very value
    draft->setValueForProperty("subject", nullptr);
    EXPECT_FALSE(draft->mutableJSON()->get("subject"));

    // The city changes after the address was attached, so reading "Bergen" through the draft
    // proves that it refers to the nested node and holds no copy of it.
    auto home = address("Oslo");
    draft->setWrapperForProperty("address", home);
    home->json()->set("city", F2JSONNode::scalar("Bergen"));  // a later change of the nested model
    EXPECT_EQ(draft->json()->toValue()["address"]["city"], Value("Bergen"));
}

TEST(MutableJsonWrapper, ArrayViewWritesThroughAndIsDetachedWhenSetAgain) {
    auto draft = F2JSONWrapper::fromJSONObject<TestDraft>(F2JSONNode::dictionary());
    auto view = draft->mutableArrayValueForKey("recipients");
    ASSERT_TRUE(view);
    // Asking for a view of an absent key gives an empty view but does not create the key; the
    // first write does that.
    EXPECT_EQ(view->count(), 0u);
    EXPECT_FALSE(draft->mutableJSON()->get("recipients"));
    view->addObject(address("A"));
    // Inserting at 0 puts B before A, giving [B, A]. The checks on index 0 here and on index 1
    // after the detachment depend on this order.
    view->insertObject(address("B"), 0);
    EXPECT_EQ(draft->json()->toValue()["recipients"][0]["city"], Value("B"));
    EXPECT_EQ(draft->mutableArrayValueForKey("recipients"), view);

    draft->setObjectArrayForProperty("recipients", F2JSONWrapper::Array{address("C")});
    ASSERT_EQ(view->count(), 2u);  // the old view keeps its elements
    EXPECT_EQ(std::static_pointer_cast<TestAddress>(view->objectAtIndex(1))->city()->scalarValue(), Value("A"));
    // Shortens the detached view to [B], while the draft must still hold [C].
    view->removeLastObject();
    EXPECT_EQ(draft->json()->toValue()["recipients"], Value(Value::Array{Value(Value::Dictionary{{"city", "C"}})}));
    auto fresh = draft->mutableArrayValueForKey("recipients");
    EXPECT_NE(fresh, view);
    EXPECT_EQ(fresh->count(), 1u);
    // With one element the valid index is 0, so an index equal to the count already throws.
    EXPECT_THROW(fresh->objectAtIndex(1), std::out_of_range);
}

TEST(MutableJsonWrapper, ReadingAnObjectArrayGivesTheLiveView) {
    auto draft = F2JSONWrapper::fromJSONObject<TestDraft>(F2JSONNode::dictionary());
    EXPECT_FALSE(draft->recipients());  // no key yet
    // Removing from an empty view neither throws nor creates the key.
    draft->mutableArrayValueForKey("recipients")->removeObjectAtIndex(0);  // nothing to remove
    EXPECT_FALSE(draft->mutableJSON()->get("recipients"));

    draft->setObjectArrayForProperty("recipients", F2JSONWrapper::Array{address("A")});
    // Taken before the write, so that it can be compared with the view read afterwards.
    auto held = draft->recipients();
    ASSERT_TRUE(held);
    draft->mutableArrayValueForKey("recipients")->addObject(address("B"));
    auto again = draft->recipients();
    ASSERT_EQ(again->count(), 2u) << "a read after a write through the view sees the write";
    EXPECT_EQ(std::static_pointer_cast<TestAddress>(again->objectAtIndex(1))->city()->scalarValue(), Value("B"));
    EXPECT_EQ(held, again);

    // Replacing index 0 turns [A, B] into [C, B], and removing index 1 leaves [C].
    again->replaceObjectAtIndex(0, address("C"));
    again->removeObjectAtIndex(1);
    EXPECT_EQ(draft->json()->toValue()["recipients"], Value(Value::Array{Value(Value::Dictionary{{"city", "C"}})}));

    // A stored JSON null reads like a missing key: no view is returned.
    draft->mutableJSON()->set("recipients", F2JSONNode::null());
    EXPECT_FALSE(draft->recipients());
}

TEST(MutableJsonWrapper, WrongSemanticsRaiseTheirTexts) {
    auto draft = F2JSONWrapper::fromJSONObject<TestDraft>(F2JSONNode::dictionary());
    try {
        draft->setValueForProperty("copied", F2JSONNode::scalar(1));
        FAIL();
    } catch (const NSInternalInconsistencyException& e) {
        EXPECT_STREQ(e.what(), "only 'strong' memory management semantics is supported for property 'copied'");
    }
    try {
        // The two setters have opposite demands: the value setter wants 'strong', the object array
        // setter wants 'copy'.
        draft->setObjectArrayForProperty("strongArray", F2JSONWrapper::Array{});
        FAIL();
    } catch (const NSInternalInconsistencyException& e) {
        EXPECT_STREQ(e.what(), "only 'copy' memory management semantics is support for mutable object array property 'strongArray'");
    }
}
