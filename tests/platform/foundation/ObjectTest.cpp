/*
 * Covers the class names, descriptions, base chains and associated values that platform::Object
 * gives its subclasses, and the ClassRegistry that builds objects from a name. Small widget
 * classes supply a base, an overriding subclass and a template instance. Names must follow the
 * dynamic type, associated values must live as long as their object, and both must hold under
 * several threads. The registry is tested once as a local instance and once as the shared one,
 * filled by the registration macro below.
 */
#include "platform/foundation/Object.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace objecttest {

class Widget : public platform::Object {
public:
    // Uses new because make_shared could not reach the protected constructor.
    static std::shared_ptr<Widget> create() { return std::shared_ptr<Widget>(new Widget); }

protected:
    Widget() = default;
};

class FancyWidget : public Widget {
public:
    static std::shared_ptr<FancyWidget> create() { return std::shared_ptr<FancyWidget>(new FancyWidget); }
    std::string description() const override { return "<FancyWidget: shiny>"; }
};

// Gives the name lookup a template instance, whose argument carries a namespace of its own.
template <typename T>
class Box : public platform::Object {
public:
    Box() = default;
};

// Expands at namespace scope, so the class is in the shared registry before the tests that look
// for it start.
PLATFORM_REGISTER_CLASS(FancyWidget);

}  // namespace objecttest

namespace {

using objecttest::FancyWidget;
using objecttest::Widget;

TEST(ObjectTest, ClassNameDescriptionAndKind) {
    auto widget = Widget::create();
    auto fancy = FancyWidget::create();
    EXPECT_EQ(widget->className(), "Widget");
    EXPECT_EQ(fancy->className(), "FancyWidget");
    // Only the namespace in front of the class itself is dropped; the one inside the template
    // argument stays.
    EXPECT_EQ(objecttest::Box<objecttest::Widget>().className(), "Box<objecttest::Widget>");

    EXPECT_TRUE(widget->description().starts_with("<Widget: 0x")) << widget->description();
    // The default description contains the object's address. widget is still alive, so the
    // temporary cannot have the same one.
    EXPECT_NE(widget->description(), Widget::create()->description());
    EXPECT_EQ(fancy->description(), "<FancyWidget: shiny>");

    // The chain comes from the type information: every public base counts, by its bare name.
    EXPECT_EQ(fancy->classChain(), (std::vector<std::string>{"FancyWidget", "Widget", "Object"}));
    EXPECT_TRUE(fancy->isKindOf("FancyWidget"));
    EXPECT_TRUE(fancy->isKindOf("Widget"));
    EXPECT_TRUE(fancy->isKindOf("Object"));
    EXPECT_FALSE(widget->isKindOf("FancyWidget"));
    EXPECT_FALSE(widget->isKindOf("Gadget"));
}

// Names and chains are kept once a type has been asked: every object still gets its own dynamic
// type's answer, whichever type was asked first and from whichever thread.
TEST(ObjectTest, NamesAndChainsStayPerDynamicTypeAcrossThreads) {
    const std::vector<std::shared_ptr<platform::Object>> objects{FancyWidget::create(), Widget::create(),
                                                                 FancyWidget::create()};
    const std::vector<std::string> names{"FancyWidget", "Widget", "FancyWidget"};
    const std::vector<std::vector<std::string>> chains{
        {"FancyWidget", "Widget", "Object"}, {"Widget", "Object"}, {"FancyWidget", "Widget", "Object"}};
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 50; ++round) {
                // The starting index differs by thread: thread 0 begins at object 0, thread 1 at
                // 1, thread 2 at 2 and thread 3 at 0 again. Different types are therefore asked
                // about at the same moment, and index 1 is the only plain Widget.
                const auto i = static_cast<std::size_t>((t + round) % 3);
                if (objects[i]->className() != names[i] || objects[i]->classChain() != chains[i]) ++wrong;
                if (objects[i]->isKindOf("FancyWidget") != (i != 1)) ++wrong;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(ObjectTest, AssociatedObjectsByKey) {
    // The address of each key is what identifies it. Both hold 0, so a lookup by content would mix
    // up the two values.
    static const char kFirstKey = 0;
    static const char kSecondKey = 0;
    auto widget = Widget::create();
    EXPECT_EQ(widget->associated(&kFirstKey), nullptr);

    auto payload = std::make_shared<int>(5);
    widget->setAssociated(&kFirstKey, payload);
    widget->setAssociated(&kSecondKey, std::make_shared<std::string>("other"));
    EXPECT_EQ(std::static_pointer_cast<int>(widget->associated(&kFirstKey)), payload);
    EXPECT_EQ(*std::static_pointer_cast<std::string>(widget->associated(&kSecondKey)), "other");

    // Storing null removes the association and gives up the object's share of the payload, which
    // leaves the local pointer as the only owner.
    widget->setAssociated(&kFirstKey, nullptr);
    EXPECT_EQ(widget->associated(&kFirstKey), nullptr);
    EXPECT_EQ(payload.use_count(), 1);  // released, not leaked

    // The object keeps its associated values alive until it goes.
    std::weak_ptr<void> watched = widget->associated(&kSecondKey);
    // The weak pointer was taken from a temporary, so the widget held the last share of the string
    // and its destruction must free it.
    widget.reset();
    EXPECT_TRUE(watched.expired());
}

TEST(ObjectTest, AssociatedObjectsFromManyThreads) {
    auto widget = Widget::create();
    // One array element per thread gives eight distinct addresses, so each thread should read back
    // exactly what it has just stored, although all of them change the same widget.
    static const char kKeys[8] = {};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) {
                widget->setAssociated(&kKeys[t], std::make_shared<int>(i));
                auto v = std::static_pointer_cast<int>(widget->associated(&kKeys[t]));
                // An ASSERT only leaves the enclosing lambda, ending this thread's loop before the
                // null pointer is dereferenced.
                ASSERT_TRUE(v);
                EXPECT_EQ(*v, i);
            }
        });
    }
    for (auto& thread : threads) thread.join();
}

TEST(ClassRegistryTest, CreatesRegisteredClassesByName) {
    platform::ClassRegistry registry;
    EXPECT_FALSE(registry.has("Widget"));
    EXPECT_EQ(registry.create("Widget"), nullptr);

    registry.registerClass("Widget", [] { return Widget::create(); });
    ASSERT_TRUE(registry.has("Widget"));
    auto first = registry.create("Widget");
    auto second = registry.create("Widget");
    ASSERT_NE(first, nullptr);
    // The factory runs again for each create call, so no instance is shared.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->className(), "Widget");

    // Registering a name again replaces its factory. "Widget" now yields a FancyWidget, which
    // shows that the key need not equal the class name.
    registry.registerClass("Widget", [] { return FancyWidget::create(); });
    EXPECT_EQ(registry.create("Widget")->className(), "FancyWidget");

    // A factory may use the registry itself: it is called without the registry's lock held.
    registry.registerClass("Outer", [&registry] {
        registry.registerClass("Inner", [] { return Widget::create(); });
        return registry.create("Widget");
    });
    EXPECT_NE(registry.create("Outer"), nullptr);
    // "Inner" exists only because creating "Outer" ran the factory that registers it.
    EXPECT_TRUE(registry.has("Inner"));
}

TEST(ClassRegistryTest, StaticRegistrarFillsTheSharedRegistry) {
    ASSERT_TRUE(platform::ClassRegistry::shared().has("FancyWidget"));
    auto made = platform::ClassRegistry::shared().create("FancyWidget");
    ASSERT_NE(made, nullptr);
    // The cast confirms the concrete type, as the registry hands back only the common base.
    EXPECT_NE(std::dynamic_pointer_cast<FancyWidget>(made), nullptr);
}

}  // namespace
