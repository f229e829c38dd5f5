/*
 * Runs a toast queue and its presenter against a virtual clock, so that each state change can be
 * checked at a chosen moment. A toast goes from the waiting line to the presenter, which slides it
 * in, keeps it up for its duration, hides it and then drops its presentation. The rig builds queue
 * and presenter unconnected. Once install() joins them, the queue hands toasts over as places come
 * free, and the tests read progress from the presenter's active and hiding lists. Small toast
 * classes fix the duration and the answer to a merge request, and a recorder keeps the order of
 * the delegate calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Color.h"
#include "platform/ui/View.h"
#include "src/theme/Toast/F2BasicToastNotification.h"
#include "src/theme/Toast/F2BasicToastView.h"
#include "src/theme/Toast/F2ToastNotificationQueue.h"
#include "src/theme/Toast/F2ToastPresentation.h"
#include "src/theme/Toast/F2ToastPresenter.h"
#include "tests/theme/ThemeFixture.h"

using platform::ui::View;

namespace {

// A toast whose duration and merge answer are fixed when it is built. The view is made once per
// toast, so every call of toastView() returns the same object and a test can follow it into and
// out of the area.
class TestToast : public F2ToastNotification {
public:
    explicit TestToast(float duration = 2.0f, bool absorbs = false) : duration_(duration), absorbs_(absorbs) {}
    std::shared_ptr<View> toastView() override { return view_; }
    float preferredDurationInSeconds() const override { return duration_; }
    // Gives the same answer whatever toast is offered, so a test decides in advance whether a
    // merge succeeds.
    bool attemptToConsolidate(const std::shared_ptr<F2ToastNotification>&) override { return absorbs_; }

private:
    std::shared_ptr<View> view_ = View::create({0, 0, 300, 50});
    float duration_;
    bool absorbs_;
};

// Adds nothing but a class of its own, for dismissal by class. Since it derives from TestToast, a
// plain TestToast is its base and must not be matched along with it.
class OtherToast : public TestToast {};

// Serves as both display delegate and segue delegate and writes all calls into one list, so their
// relative order can be compared as a whole.
struct Recorder : F2ToastPresenterDelegate, F2ToastPresenterSegueDelegate {
    std::vector<std::string> events;
    // Plain addresses that keep no presentation alive. They are there to be compared, not
    // followed.
    std::vector<F2ToastPresentation*> presentations;
    void note(const char* what, const std::shared_ptr<F2ToastPresentation>& p) {
        events.emplace_back(what);
        presentations.push_back(p.get());
    }
    void toastPresenterDidPresentToast(F2ToastPresenterProtocol&, const std::shared_ptr<F2ToastPresentation>& p) override { note("present", p); }
    void toastPresenterDidRevealToast(F2ToastPresenterProtocol&, const std::shared_ptr<F2ToastPresentation>& p) override { note("reveal", p); }
    void toastPresenterDidDisplayToast(F2ToastPresenterProtocol&, const std::shared_ptr<F2ToastPresentation>& p) override { note("display", p); }
    void toastPresenterDidHideToast(F2ToastPresenterProtocol&, const std::shared_ptr<F2ToastPresentation>& p) override { note("hide", p); }
    void toastPresenterDidRemoveToast(F2ToastPresenterProtocol&, const std::shared_ptr<F2ToastPresentation>& p) override { note("remove", p); }
    void toastPresenterCannotPerformSegue(F2ToastPresenterProtocol&, const std::shared_ptr<F2Segue>&, bool animated) override {
        events.push_back(animated ? "segue animated" : "segue");
    }
};

// A phone-sized toast area with a presenter on a queue, on the virtual clock with timed animations.
struct ToastRig {
    // Members are built in the order they are declared, so the theme scope with its timed
    // animations exists before any view, presenter or queue is made.
    ThemeScope scope{[] {
        auto options = themeOptions(false);
        options.animationMode = platform::ui::Animation::Mode::Timed;
        return options;
    }()};
    std::shared_ptr<View> area = View::create({0, 0, 320, 400});
    std::shared_ptr<F2ToastPresenter> presenter = F2ToastPresenter::create();
    std::shared_ptr<F2ToastNotificationQueue> queue = F2ToastNotificationQueue::create();

    std::shared_ptr<View> screen = View::create({0, 0, 320, 568});

    // The presenter gets its container here but no queue yet, so a test can fill the queue or set
    // delegates before calling install().
    ToastRig() {
        screen->setBackgroundColor(platform::ui::Color::white(0.9));
        screen->addSubview(area);
        scope.harness().show(screen);
        presenter->setToastViewContainer(area);
    }
    testing_support::ScreenHarness& harness() { return scope.harness(); }
    void install() { queue->setToastPresenter(presenter); }
    // Looks through the active and then the hiding presentations. The result -1 means the
    // presenter has no presentation for the toast, which is so both while it waits in the queue
    // and after it was removed.
    int stateOf(const std::shared_ptr<F2ToastNotification>& toast) const {
        for (const auto* list : {&presenter->activePresentations(), &presenter->hidingPresentations()})
            for (const auto& p : *list)
                if (p->toast() == toast) return p->currentState();
        return -1;
    }
};

}  // namespace

TEST(ToastQueueTest, WaitingLineDropsTheOldestAndRefusesNoneAndDuplicates) {
    ToastRig rig;
    auto& queue = *rig.queue;
    EXPECT_EQ(queue.head(), nullptr);
    EXPECT_EQ(queue.dequeue(), nullptr);
    // Popping an empty queue must do nothing, and the checks that follow start from that empty
    // queue.
    queue.pop();
    EXPECT_FALSE(queue.enqueue(nullptr));
    std::vector<std::shared_ptr<F2ToastNotification>> toasts;
    // The line holds ten. The eleventh toast is still accepted, but toasts[0] is dropped to make
    // room, which leaves toasts[1] to toasts[10].
    for (int i = 0; i < 11; ++i) {
        toasts.push_back(std::make_shared<TestToast>());
        EXPECT_TRUE(queue.enqueue(toasts.back()));
    }
    EXPECT_EQ(queue.count(), 10u);
    EXPECT_EQ(queue.head(), toasts[1]);  // the first was pushed out unseen
    EXPECT_FALSE(queue.enqueue(toasts[5]));  // already waiting
    EXPECT_EQ(queue.count(), 10u);
    // Joining the presenter makes the queue hand over its head at once: toasts[1] starts to slide
    // in and toasts[2] moves up.
    rig.install();
    EXPECT_EQ(rig.stateOf(toasts[1]), F2ToastPresentationStateRevealing);
    EXPECT_EQ(queue.head(), toasts[2]);
    EXPECT_FALSE(queue.enqueue(toasts[1]));  // on screen: its presentation keeps its delegate
    EXPECT_EQ(toasts[1]->delegate().get(), rig.presenter->activePresentations().front().get());
    EXPECT_EQ(queue.dequeue(), toasts[2]);
    EXPECT_EQ(queue.head(), toasts[3]);
}

TEST(ToastQueueTest, ToastSlidesInStaysAndFadesOutInOrder) {
    ToastRig rig;
    Recorder recorder;
    // The recorder lives on the stack, so the deleter does nothing and the pointer is there to fit
    // the setters.
    auto shared = std::shared_ptr<Recorder>(&recorder, [](Recorder*) {});
    rig.presenter->setDelegate(shared);
    rig.install();
    rig.presenter->setDelegate(shared);  // the queue took the delegate; watch directly
    auto toast = std::make_shared<TestToast>();
    // Goes straight to the presenter and leaves the queue's waiting line out.
    ASSERT_TRUE(rig.presenter->presentToast(toast));
    auto view = toast->toastView();
    EXPECT_EQ(view->superview(), rig.area);
    // The slide is still running after 0.25 s and done after 0.35 s, so the two steps close in on
    // its end from both sides.
    rig.harness().advance(0.25);
    EXPECT_EQ(rig.stateOf(toast), F2ToastPresentationStateRevealing);
    rig.harness().advance(0.1);
    EXPECT_EQ(rig.stateOf(toast), F2ToastPresentationStateDisplayed);
    EXPECT_EQ(view->frame().y(), 400 - 50 + 5);  // resting 5 points into the area's bottom
    rig.harness().savePng("toast_basic_area");
    // The 2 seconds count from the end of the slide. At 2.25 s after presentation the toast is
    // still up, although 2 s have passed since it began to move; at 2.35 s it is hiding.
    rig.harness().advance(1.9);
    EXPECT_EQ(rig.stateOf(toast), F2ToastPresentationStateDisplayed);
    rig.harness().advance(0.1);
    EXPECT_EQ(rig.stateOf(toast), F2ToastPresentationStateHiding);
    // Removal ends everything: the presentation leaves both lists, the view leaves the area and
    // the toast loses its delegate.
    rig.harness().advance(0.35);
    EXPECT_EQ(rig.stateOf(toast), -1);
    EXPECT_EQ(view->superview(), nullptr);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"present", "reveal", "display", "hide", "remove"}));
    // One presentation object must carry the toast through all five events.
    for (auto* p : recorder.presentations) EXPECT_EQ(p, recorder.presentations.front());
    EXPECT_EQ(toast->delegate(), nullptr);
}

TEST(ToastQueueTest, ThirdToastWaitsUnlessTheDisplayedPairMerges) {
    // Two toasts fit at once. A third gets in early only if the older one absorbs the second and
    // both have finished sliding. In the second row both are displayed and the merge succeeds, so
    // the second toast goes into hiding and the third is revealed. In the last row the second is
    // still moving, so the third waits even though the older toast would absorb.
    const struct {
        bool olderAbsorbs;
        bool secondStillSliding;
        bool thirdShown;
    } cases[] = {{false, false, false}, {true, false, true}, {true, true, false}};
    for (const auto& c : cases) {
        // Each row needs a fresh rig, because toasts left from the row before would take up
        // places.
        ToastRig rig;
        rig.install();
        auto first = std::make_shared<TestToast>(2.0f, c.olderAbsorbs);
        auto second = std::make_shared<TestToast>();
        auto third = std::make_shared<TestToast>();
        rig.queue->enqueue(first);
        rig.harness().advance(0.4);
        rig.queue->enqueue(second);
        if (!c.secondStillSliding) rig.harness().advance(0.4);
        EXPECT_TRUE(rig.queue->enqueue(third));
        EXPECT_EQ(rig.queue->count(), c.thirdShown ? 0u : 1u) << c.olderAbsorbs << c.secondStillSliding;
        EXPECT_EQ(rig.stateOf(third), c.thirdShown ? F2ToastPresentationStateRevealing : -1);
        if (c.thirdShown) {
            EXPECT_EQ(rig.stateOf(second), F2ToastPresentationStateHiding);
        }
        // A removed presentation lets the waiting toast in.
        rig.harness().advance(3);
        EXPECT_EQ(rig.queue->count(), 0u);
    }
}

TEST(ToastQueueTest, DisplayDurationsUnderTheCap) {
    // A preferred duration of 0 asks for no limit and a cap of -1 sets none, so together they give
    // -1. With a cap of 3, both 5 and 0 become 3, while 2 stays 2.
    const struct {
        float preferred, cap, expected;
    } cases[] = {{0, -1, -1}, {5, 3, 3}, {0, 3, 3}, {2, -1, 2}, {2, 3, 2}};
    auto presenter = F2ToastPresenter::create();
    for (const auto& c : cases) {
        presenter->setMaxToastDurationInSeconds(c.cap);
        EXPECT_EQ(presenter->toastDuration(TestToast(c.preferred)), c.expected) << c.preferred << " " << c.cap;
    }
    ToastRig rig;
    rig.install();
    auto forever = std::make_shared<TestToast>(0);
    rig.queue->enqueue(forever);
    // A toast without a limit is still up after 100 s and leaves when dismiss() is called on it.
    rig.harness().advance(100);
    EXPECT_EQ(rig.stateOf(forever), F2ToastPresentationStateDisplayed);
    forever->dismiss();
    EXPECT_EQ(rig.stateOf(forever), F2ToastPresentationStateHiding);
}

TEST(ToastQueueTest, DismissalsHitOnlyDisplayedToastsOfTheClass) {
    ToastRig rig;
    rig.install();
    auto displayed = std::make_shared<OtherToast>();
    auto sliding = std::make_shared<OtherToast>();
    auto waiting = std::make_shared<OtherToast>();
    auto unrelated = std::make_shared<TestToast>();
    rig.queue->enqueue(displayed);
    rig.harness().advance(0.4);
    rig.queue->enqueue(sliding);
    sliding->dismiss();  // while sliding in: nothing
    // Two toasts already take up the area, one displayed and one sliding, so this one and the next
    // stay in the queue.
    rig.queue->enqueue(waiting);
    rig.queue->enqueue(unrelated);
    ASSERT_EQ(rig.queue->count(), 2u);
    // Reaches into both places: the waiting toast of the class leaves the queue and the displayed
    // one starts to hide. The sliding one is left alone although its class matches.
    rig.queue->dismissAllOfToastNotificationClass(f2ToastNotificationClass<OtherToast>());
    EXPECT_EQ(rig.queue->count(), 1u);
    EXPECT_EQ(rig.queue->head(), unrelated);
    EXPECT_EQ(rig.stateOf(displayed), F2ToastPresentationStateHiding);
    EXPECT_EQ(rig.stateOf(sliding), F2ToastPresentationStateRevealing);
    // By now the first toast is gone, the second has finished sliding, and the freed place has
    // gone to the unrelated toast.
    rig.harness().advance(0.35);
    EXPECT_EQ(rig.stateOf(sliding), F2ToastPresentationStateDisplayed);
    EXPECT_EQ(rig.stateOf(unrelated), F2ToastPresentationStateRevealing);
}

TEST(ToastQueueTest, BasicToastClosesFromItsButtonAndPassesSeguesUp) {
    ToastRig rig;
    Recorder recorder;
    auto shared = std::shared_ptr<Recorder>(&recorder, [](Recorder*) {});
    // Set once, before install(), and still in force afterwards, unlike the display delegate,
    // which the queue takes over.
    rig.presenter->setSegueDelegate(shared);
    rig.install();
    auto toast = F2BasicToastNotification::create();
    ASSERT_NE(toast->basicToastView(), nullptr);
    ASSERT_NE(toast->basicToastView()->textLabel(), nullptr);
    ASSERT_NE(toast->basicToastView()->closeButton(), nullptr);
    toast->setText("Your file was uploaded.");
    EXPECT_EQ(toast->basicToastView()->textLabel()->text(), "Your file was uploaded.");
    rig.queue->enqueue(toast);
    // Lets the slide finish first, since a toast ignores dismissal while it is still coming in.
    rig.harness().advance(0.4);
    // The call travels from the toast through the presenter to the segue delegate, and the
    // animated flag arrives unchanged.
    toast->performSegue(nullptr, true);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"segue animated"}));
    rig.harness().savePng("toast_basic");
    rig.harness().tap(toast->basicToastView()->closeButton());
    EXPECT_EQ(rig.stateOf(toast), F2ToastPresentationStateHiding);
}
