#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "src/shell/User/F2UserContext.h"
#include "src/uihelpers/ImageViewer/F2ImageViewerCaptionView.h"
#include "src/uihelpers/ImageViewer/F2ImageViewerImage.h"
#include "src/uihelpers/ImageViewer/F2ImageViewerViewController.h"
#include "src/uihelpers/ImageViewer/F2ZoomView.h"
#include "testing/support/TestOutput.h"

namespace {

using platform::ui::Rect;

class ImageViewerTest : public ::testing::Test {
protected:
    std::shared_ptr<F2ImageViewerViewController> show(int width, int height, std::optional<std::string> caption) {
        auto viewer = F2ImageViewerViewController::imageViewerWithUserContext(
            context_, F2ImageViewerImage::imageWithCaption(platform::ui::Image::create(width, height), std::move(caption)));
        window_->setRootViewController(viewer);
        window_->makeKeyAndVisible();
        window_->layoutIfNeeded();
        viewer->viewWillAppear(false);
        return viewer;
    }

    std::shared_ptr<F2UserContext> context_ = F2UserContext::create({});
    std::shared_ptr<platform::ui::Window> window_ = platform::ui::Window::create(Rect(0, 0, 320, 480));
};

TEST_F(ImageViewerTest, SmallImageSitsCentredAndDoubleTapsZoomUpAndBack) {
    auto viewer = show(100, 100, std::nullopt);
    auto scroll = viewer->scrollView();
    EXPECT_DOUBLE_EQ(scroll->minimumZoomScale(), 1.0);
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 1.0);
    EXPECT_EQ(viewer->imageView()->frame().origin, (platform::ui::Point{110, 190}));

    viewer->didDoubleTap({50, 50});
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 1.5);
    viewer->didDoubleTap({50, 50});
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 2.0);
    viewer->didDoubleTap({50, 50});
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 1.0);

    // Without a caption no caption view is made and a tap changes nothing.
    EXPECT_FALSE(viewer->captionView());
    viewer->didTap();
}

TEST_F(ImageViewerTest, LargeImageOpensWhollyVisibleAndTheCaptionToggles) {
    auto viewer = show(1000, 500, std::string("A harbour at dusk, seen from the old pier."));
    EXPECT_DOUBLE_EQ(viewer->scrollView()->minimumZoomScale(), 0.32);
    EXPECT_DOUBLE_EQ(viewer->scrollView()->zoomScale(), 0.32);
    EXPECT_DOUBLE_EQ(viewer->imageView()->frame().y(), std::floor((480 - 160) * 0.5));

    auto caption = viewer->captionView();
    ASSERT_TRUE(caption);
    EXPECT_DOUBLE_EQ(caption->frame().maxY(), 480);
    EXPECT_DOUBLE_EQ(caption->frame().width(), 320);
    EXPECT_GT(caption->frame().height(), 2 * F2ImageViewerCaptionView::kMargin);
    EXPECT_TRUE(platform::ui::ViewRenderer::renderToPng(*window_, testing_support::testOutputFolder() / "image-viewer.png"));
    viewer->didTap();
    EXPECT_DOUBLE_EQ(caption->alpha(), 0.0);
    viewer->didTap();
    EXPECT_DOUBLE_EQ(caption->alpha(), 1.0);
}

TEST(ZoomView, LimitsAllowOnePointPerPixelAndAFullFit) {
    ASSERT_DOUBLE_EQ(platform::Device::current().screenScale(), 2.0);
    auto zoom = F2ZoomView::create(Rect(0, 0, 320, 480));
    auto content = platform::ui::View::create(Rect(0, 0, 2000, 1000));
    zoom->setViewToZoom(content);
    EXPECT_DOUBLE_EQ(zoom->maximumZoomScale(), 0.5);
    EXPECT_DOUBLE_EQ(zoom->minimumZoomScale(), 0.16);
    EXPECT_DOUBLE_EQ(zoom->zoomScale(), 0.16);

    zoom->layoutIfNeeded();
    const auto frame = content->frame();
    zoom->setViewToZoom(content);  // the same view again changes nothing
    zoom->layoutIfNeeded();
    EXPECT_EQ(content->frame(), frame);
    EXPECT_DOUBLE_EQ(zoom->zoomScale(), 0.16);
}

}  // namespace
