// Toasts that wait on the user's queue before the user view is made: the phone shows them in its
// toast area above the status strip, the pad in its status capsule.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/statusbar/F2StatusBar.h"
#include "src/shell/userviews/user/F2UserViewController.h"
#include "src/shell/userviews/user/F2UserViewControllerPhone.h"
#include "src/theme/F2ToastArea/F2ToastArea.h"
#include "src/theme/Toast/F2BasicToastView.h"
#include "src/theme/Toast/F2ToastNotification.h"
#include "src/theme/Toast/F2ToastNotificationQueue.h"
#include "tests/shell/userviews/user/UserViewFixture.h"

namespace {

using platform::Device;
using testing_support::ViewQuery;
using user_view_test::UserViewFixture;

// A toast on the basic toast's panel, with a one-line title for the pad's capsule; its close
// button dismisses it.
class ChatToast : public F2ToastNotification {
public:
    static std::shared_ptr<ChatToast> make(const std::string& text) {
        auto toast = std::make_shared<ChatToast>();
        toast->title_ = text;
        toast->panel_ = F2BasicToastView::load();
        if (toast->panel_) {
            toast->panel_->textLabel()->setText(text);
            std::weak_ptr<ChatToast> weak = toast;
            toast->panel_->closeButton()->addAction(platform::ui::ControlEvents::TouchUpInside,
                                                    [weak](platform::ui::Control&, const platform::ui::Event*) {
                                                        if (auto self = weak.lock()) self->dismiss();
                                                    });
        }
        return toast;
    }
    std::shared_ptr<platform::ui::View> toastView() override { return panel_; }
    std::optional<std::string> toastTitle() const override { return title_; }

private:
    std::shared_ptr<F2BasicToastView> panel_;
    std::string title_;
};

platform::ui::Rect inWindow(const platform::ui::View& view) { return view.convertRect(view.bounds(), nullptr); }

class UserToastTest : public ::testing::TestWithParam<Device::Idiom> {};

// A chat toast queued while the person was still signing in is seen once the user view loads, for
// its time, and the next one follows it.
TEST_P(UserToastTest, AToastQueuedBeforeTheUserViewLoadsIsShown) {
    const bool pad = GetParam() == Device::Idiom::Pad;
    UserViewFixture fixture(GetParam());
    fixture.registerApps({"Home", "News"});
    fixture.setLastRunApp("News");
    const auto queue = fixture.context->toastQueue();
    ASSERT_NE(queue, nullptr);
    const std::string first = "You have 2 new messages!";
    ASSERT_TRUE(queue->enqueue(ChatToast::make(first)));

    const auto controller = fixture.show();
    fixture.harness.advance(0.5);
    fixture.harness.savePng(pad ? "user_view_pad_waiting_toast" : "user_view_phone_waiting_toast");
    EXPECT_EQ(queue->count(), 0u) << "the presenter took the waiting toast";

    if (pad) {
        EXPECT_EQ(controller->statusBar()->message().value_or(""), first);
    } else {
        const auto phone = std::dynamic_pointer_cast<F2UserViewControllerPhone>(controller);
        ASSERT_NE(phone, nullptr);
        const auto label = fixture.harness.find(ViewQuery::text(first));
        ASSERT_NE(label, nullptr) << "the toast is on screen";
        ASSERT_TRUE(ViewQuery::isShown(*label));
        const auto panel = label->superview();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->superview().get(), phone->toastArea().get()) << "in the toast area";
        // Slid up over the app, its lowest 5 points tucked under the status strip.
        EXPECT_NEAR(inWindow(*panel).maxY(), inWindow(*controller->statusBar()).minY() + 5, 0.5);
        EXPECT_GE(inWindow(*panel).minX(), 0);
        EXPECT_LE(inWindow(*panel).maxX(), label->window()->bounds().maxX());

        // The person closes it; the next toast takes its place.
        const auto close = std::dynamic_pointer_cast<F2BasicToastView>(panel)->closeButton();
        ASSERT_NE(close, nullptr);
        fixture.harness.tap(close);
        fixture.harness.advance(0.5);
        EXPECT_EQ(fixture.harness.find(ViewQuery::text(first)), nullptr) << "closed";
    }

    const std::string second = "Upload finished";
    ASSERT_TRUE(queue->enqueue(ChatToast::make(second)));
    const auto secondShown = [&] {
        if (pad) return controller->statusBar()->message().value_or("") == second;
        const auto label = fixture.harness.find(ViewQuery::text(second));
        return label && ViewQuery::isShown(*label) && label->window();
    };
    EXPECT_TRUE(fixture.harness.advanceUntil(secondShown, 10)) << "the next toast follows";
}

INSTANTIATE_TEST_SUITE_P(Idioms, UserToastTest, ::testing::Values(Device::Idiom::Phone, Device::Idiom::Pad),
                         [](const auto& info) { return info.param == Device::Idiom::Pad ? "Pad" : "Phone"; });

}  // namespace
