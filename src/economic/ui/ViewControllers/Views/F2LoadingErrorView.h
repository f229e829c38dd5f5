#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

class F2ModalLoadingView;

// The base view of the release screen's panels that load their own data: a content view filling
// it and two independent overlays over that content, a spinner with `loadingText` ("Loading...")
// and an error message. Showing the spinner again restarts it; a second error replaces the text.
class F2LoadingErrorView : public platform::ui::View {
public:
    static constexpr const char* kDefaultLoadingText = "Loading...";

    explicit F2LoadingErrorView(const platform::ui::Rect& frame = {});
    ~F2LoadingErrorView() override;

    const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
    const std::string& loadingText() const { return loadingText_; }
    void setLoadingText(std::string text) { loadingText_ = std::move(text); }
    const std::shared_ptr<F2ModalLoadingView>& modalLoadingView() const { return modalLoadingView_; }
    const std::shared_ptr<F2ModalLoadingView>& errorView() const { return errorView_; }

    // Virtual: a subclass whose size follows the spinner keeps track of it, whoever shows it.
    virtual void showLoadingSpinner();
    virtual void hideLoadingSpinner();
    void showError(const std::string& message);
    void hideError();

    void layoutSubviews() override;

protected:
    // Makes the content view and the overlays; subclasses' `create` calls it once.
    void setUpLoadingErrorView();

private:
    std::string loadingText_ = kDefaultLoadingText;
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<F2ModalLoadingView> modalLoadingView_;
    std::shared_ptr<F2ModalLoadingView> errorView_;
};
