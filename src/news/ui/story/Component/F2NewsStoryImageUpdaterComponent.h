#pragma once

struct F2NewsEncodedImage;
struct F2NewsStoryImage;
struct F2NewsVideoDescription;
struct F2NewsStoryVideo;
namespace platform::ui {
class WebView;
}

// Fills a fetched picture into its placeholder of the story page.
class F2NewsStoryImageUpdaterComponent {
public:
    F2NewsStoryImageUpdaterComponent() = delete;
    static void updateStoryImage(const F2NewsEncodedImage& image, platform::ui::WebView& webView, const F2NewsStoryImage& storyImage);
};

// Fills a fetched video description (thumbnail, play button, stream address) into its
// placeholder; a description without a stream address changes nothing.
class F2NewsStoryVideoUpdaterComponent {
public:
    F2NewsStoryVideoUpdaterComponent() = delete;
    static void updateStoryWithVideoDescription(const F2NewsVideoDescription& description, platform::ui::WebView& webView,
                                                const F2NewsStoryVideo& video);
    static void updateStoryWithVideoDescription(const F2NewsVideoDescription& description, platform::ui::WebView& webView,
                                                const F2NewsStoryVideo& video, double screenScale);
};
