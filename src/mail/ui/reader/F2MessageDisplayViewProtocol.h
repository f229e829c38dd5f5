#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class View;
}
class F2FileUploadDocument;
class F2MessageDecoratedPresenceButton;
class F2MessageDisplayHeaderView;
class F2MessageDisplayViewProtocol;
class KXAMessageAttachment;
class KXAMessagePerson;

// What a body view reports to the reader. The view that reports comes first.
class F2MessageDisplayViewDelegate {
public:
    virtual ~F2MessageDisplayViewDelegate() = default;
    // A link that is a command of the terminal's command language.
    virtual void messageDisplayViewDidTapHref(F2MessageDisplayViewProtocol& view, const std::string& command) = 0;
    virtual void messageDisplayViewDidTapStar(F2MessageDisplayViewProtocol& view) = 0;
    virtual void messageDisplayViewDidTapPerson(F2MessageDisplayViewProtocol& view, const std::shared_ptr<KXAMessagePerson>& person,
                                                F2MessageDecoratedPresenceButton& button) = 0;
    virtual void messageDisplayViewDidTapAttachment(F2MessageDisplayViewProtocol& view,
                                                    const std::shared_ptr<KXAMessageAttachment>& attachment) = 0;
    virtual void messageDisplayViewDidTapRetryUploadingAttachment(F2MessageDisplayViewProtocol& view,
                                                                  const std::shared_ptr<F2FileUploadDocument>& document) = 0;
    virtual void messageDisplayViewDidTapDefineWord(F2MessageDisplayViewProtocol& view, const std::string& word) = 0;
    // Only the rich-text view sends these.
    virtual void messageDisplayViewShouldHideToolbar(F2MessageDisplayViewProtocol& view) { (void)view; }
    virtual void messageDisplayViewShouldShowToolbar(F2MessageDisplayViewProtocol& view) { (void)view; }
};

// The one contract through which the reader drives whichever body view it made (plain text,
// template page, rich text). A body text is a shared string: giving the very same object again
// changes nothing, an equal new one is shown again. Main thread.
class F2MessageDisplayViewProtocol {
public:
    using Text = std::shared_ptr<const std::string>;
    virtual ~F2MessageDisplayViewProtocol() = default;

    // The view itself, to place in the reader's root view.
    virtual std::shared_ptr<platform::ui::View> displayView() = 0;

    virtual void setMsg9(const std::string& text) = 0;
    virtual void setStyle(int style) = 0;
    virtual void setBody(const Text& body) { setBody(body, true); }
    virtual void setBody(const Text& body, bool allowsTextSelection) = 0;
    virtual void setBody(const Text& body, bool allowsTextSelection, int style) = 0;
    virtual void clear() = 0;
    virtual void showNoMessageAvailableLabel() = 0;
    virtual void hideNoMessageAvailableLabel() = 0;
    virtual void viewDidDisappear(bool animated) = 0;
    virtual void setNoMessagesAvailableText(const std::string& text) = 0;
    virtual std::shared_ptr<F2MessageDisplayViewDelegate> displayViewDelegate() const = 0;
    virtual void setDisplayViewDelegate(std::weak_ptr<F2MessageDisplayViewDelegate> delegate) = 0;
    virtual std::shared_ptr<F2MessageDisplayHeaderView> headerView() const = 0;
    virtual float bodySize() const = 0;
    virtual void setBodySize(float size) = 0;
    virtual platform::ui::Point contentOffset() const = 0;
    virtual void setContentOffset(platform::ui::Point offset) = 0;
    virtual platform::ui::EdgeInsets contentInset() const = 0;
    virtual void setContentInset(platform::ui::EdgeInsets inset) = 0;

    // Optional: the reader asks before using them.
    virtual bool respondsToSetBodyHtml() const { return false; }
    virtual void setBodyHtml(const Text& html, bool allowsTextSelection, bool isFromInternet, bool showPictures,
                             const std::vector<std::shared_ptr<KXAMessageAttachment>>& hiddenAttachments) {
        (void)html;
        (void)allowsTextSelection;
        (void)isFromInternet;
        (void)showPictures;
        (void)hiddenAttachments;
    }
    virtual bool respondsToClearMsg9AndBody() const { return false; }
    virtual void clearMsg9AndBody() {}
    virtual bool respondsToShowMessageContentError() const { return false; }
    virtual void showMessageContentError() {}
};
