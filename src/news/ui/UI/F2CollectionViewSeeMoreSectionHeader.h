/*
 * Declares a section header with a button and the interface that hears its taps. The header holds
 * its delegate weakly and hands itself to the callback, so one delegate can serve several headers
 * and read from each which list it stands for.
 */
#pragma once

#include <memory>

#include "src/news/ui/UI/F2CollectionViewSectionHeader.h"

namespace platform::ui {
class Button;
}
class F2CollectionViewSeeMoreSectionHeader;
class F2NewsHeadlineListId;

class F2CollectionViewSeeMoreSectionHeaderDelegate {
public:
    virtual ~F2CollectionViewSeeMoreSectionHeaderDelegate() = default;
    virtual void collectionViewSeeMoreSectionHeaderDidTap(F2CollectionViewSeeMoreSectionHeader& header) = 0;
};

// A titled section header with "SEE MORE" at its right, which opens the list behind the section.
class F2CollectionViewSeeMoreSectionHeader : public F2CollectionViewSectionHeader {
public:
    using F2CollectionViewSectionHeader::F2CollectionViewSectionHeader;

    const std::shared_ptr<F2NewsHeadlineListId>& headlineListId() const { return headlineListId_; }
    // The id is only stored here; a tap doesn't use it, and the delegate can read it from the
    // header it receives.
    void setHeadlineListId(std::shared_ptr<F2NewsHeadlineListId> id) { headlineListId_ = std::move(id); }
    // Gives null once the delegate is gone, so callers must test the result.
    std::shared_ptr<F2CollectionViewSeeMoreSectionHeaderDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2CollectionViewSeeMoreSectionHeaderDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<platform::ui::Button>& seeMoreButton() const { return seeMoreButton_; }

    void seeMore();
    void layoutSubviews() override;

    void build() override;


private:
    std::shared_ptr<F2NewsHeadlineListId> headlineListId_;
    std::weak_ptr<F2CollectionViewSeeMoreSectionHeaderDelegate> delegate_;
    std::shared_ptr<platform::ui::Button> seeMoreButton_;
};
