#pragma once

#include <memory>

#include "platform/foundation/KeyValueObserving.h"
#include "platform/ui/View.h"
#include "platform/ui/WebViewDelegate.h"
#include "src/industryresearch/ui/Legacy/PagedViewPage.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"

namespace platform::ui {
class Font;
class ActivityIndicatorView;
class GradientLayer;
class ImageView;
class Label;
}  // namespace platform::ui
class F2NewsArticleView;
class F2QJMarkupBitDataSource;
class F2TableView;
class F2UserContext;
class QJBit;
class QJBitViewDelegate;

// One page of the older chapter reader: the bit's story in a web view beside (wider than 780
// points, or in widget mode) or above the exhibit area, which holds the exhibit picture or the
// bit's markup links. Fills itself as the bit's story and exhibit arrive (it observes the bit).
// In widget mode a bit without exhibit measures its page from the laid-out page height of the web
// view, never by running script. The message label stays hidden. Main thread.
class QJBitView : public platform::ui::View, public PagedViewPage, public platform::ui::WebViewDelegate, public F2TableViewDelegate {
public:
    static constexpr double kImageAspect = 1.6163793;
    static constexpr double kWideLayoutWidth = 780;

    static std::shared_ptr<QJBitView> initWithFrame(const platform::ui::Rect& frame, const std::shared_ptr<F2UserContext>& userContext);
    explicit QJBitView(const platform::ui::Rect& frame);
    ~QJBitView() override;

    void setDataModel(const std::shared_ptr<QJBit>& bit);
    const std::shared_ptr<QJBit>& getDataModel() const { return m_dataModel; }
    void setFontSizeFactor(float factor);
    float fontSizeFactor() const { return m_fontSizeFactor; }
    void setIsWidget(bool widget);
    bool isWidget() const { return m_isWidget; }
    double optimumHeight() const override { return m_optimumHeight; }
    void setDelegate(std::weak_ptr<QJBitViewDelegate> delegate) { m_delegate = std::move(delegate); }

    // Sizes (points): layout 2 beside, 1 above.
    static int bitLayoutForFrame(const platform::ui::Rect& frame);
    static platform::ui::Size imageSizeForWidth(double width);
    static platform::ui::Size imageSizeForHeight(double height);
    static platform::ui::Size imageSizeForFrame(const platform::ui::Rect& frame, int layout);
    static platform::ui::Size imageAndTitleViewSize(const platform::ui::Rect& frame, int layout, bool widget);
    static platform::ui::Size textAndMetaDataViewSizeForFrame(const platform::ui::Rect& frame, int layout, bool widget);
    static platform::ui::Size sizeForFrame(const platform::ui::Rect& frame);
    // The font of the exhibit's own failure text, shared by the screens that show one.
    static platform::ui::Font errorFont();
    static platform::ui::Size sizeForWidgetWithFrame(const platform::ui::Rect& frame);

    const std::shared_ptr<F2NewsArticleView>& newsArticleView() const { return m_newsArticleView; }
    const std::shared_ptr<platform::ui::ImageView>& imageView() const { return m_image; }
    const std::shared_ptr<platform::ui::View>& imageAndTitleView() const { return m_imageAndTitleView; }
    const std::shared_ptr<platform::ui::View>& textAndMetaDataView() const { return m_textAndMetaDataView; }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& spinner() const { return m_spinner; }
    const std::shared_ptr<F2TableView>& markupView() const { return m_markupView; }
    // The fade at the bottom of the story, in the view lying over it; none while taken away.
    bool showsBottomFade() const;

    void layoutSubviews() override;
    void didFinishLoad(platform::ui::WebView& webView) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    void resetFields();
    void populateTextData();
    void populateImageData();
    void layoutImageAndTitleSubviewsForFrame(const platform::ui::Rect& frame, int layout);
    void layoutTextAndMetaDataSubviewsForFrame(const platform::ui::Rect& frame, int layout);

    std::shared_ptr<platform::ui::View> m_textAndMetaDataView;
    std::shared_ptr<platform::ui::View> m_imageAndTitleView;
    std::shared_ptr<F2NewsArticleView> m_newsArticleView;
    std::shared_ptr<platform::ui::ImageView> m_image;
    std::shared_ptr<platform::ui::ActivityIndicatorView> m_spinner;
    std::shared_ptr<platform::ui::GradientLayer> m_bottomGradient;
    std::shared_ptr<platform::ui::View> m_storyGradients;
    std::shared_ptr<QJBit> m_dataModel;
    float m_fontSizeFactor = 1.0f;
    std::shared_ptr<platform::ui::Label> m_imageMesageLabel;
    bool m_isWidget = false;
    std::weak_ptr<QJBitViewDelegate> m_delegate;
    double m_optimumHeight = 0;
    std::weak_ptr<F2UserContext> m_userContext;
    std::shared_ptr<F2TableView> m_markupView;
    std::shared_ptr<F2QJMarkupBitDataSource> m_markupDataSource;
    platform::KeyValueObservation m_storyObservation;
    platform::KeyValueObservation m_imageObservation;
};
