/*
 * Declares a company header for a grid section and the interface that hears its taps. An update
 * brings the company and the lock status together, and the header keeps both for its owner to read
 * back. Taps reach a weakly held delegate, which receives the header itself and can ask it for the
 * company.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "src/news/ui/UI/F2CollectionViewSectionHeader.h"

namespace platform::ui {
class Label;
class View;
}  // namespace platform::ui
class F2NewsCompanyData;
class F2NewsCompanyDataCollectionViewHeader;
class F2NewsCompanyDataHeaderFormatter;

class F2NewsCompanyDataCollectionViewHeaderDelegate {
public:
    virtual ~F2NewsCompanyDataCollectionViewHeaderDelegate() = default;
    virtual void newsCompanyDataCollectionViewHeaderDidTapHeader(F2NewsCompanyDataCollectionViewHeader& header) = 0;
};

// A company's header in a ticker-list grid: its name over "Last", "Chg" and "% Chg" with their
// values (green up, red down, "N.A." without a price), or "Market Data Locked" in their place while
// the user's market data is locked (status 1). A tap tells the delegate (the quote opens).
class F2NewsCompanyDataCollectionViewHeader : public F2CollectionViewSectionHeader {
public:
    // Any other status shows the values.
    static constexpr std::int32_t kLockStatusLocked = 1;

    explicit F2NewsCompanyDataCollectionViewHeader(const platform::ui::Rect& frame = {});
    // Declared here and defined in the source file, because the formatter is only forward declared
    // in this header.
    ~F2NewsCompanyDataCollectionViewHeader() override;

    // Locks the weak reference for the caller; the result is null when no delegate is set or it
    // has gone.
    std::shared_ptr<F2NewsCompanyDataCollectionViewHeaderDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2NewsCompanyDataCollectionViewHeaderDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<F2NewsCompanyData>& companyData() const { return companyData_; }
    std::int32_t marketDataLockStatus() const { return marketDataLockStatus_; }

    // Shares ownership of the data. Both arguments replace the earlier ones, so a change of lock
    // status alone still needs the company passed again.
    void updateWithCompanyData(std::shared_ptr<F2NewsCompanyData> companyData, std::int32_t marketDataLockStatus);
    void reset();
    void prepareForReuse() override;
    void layoutSubviews() override;
    // Also callable directly, with the same effect as a tap; without a delegate it does nothing.
    void didTapSectionHeader();

    const std::shared_ptr<platform::ui::Label>& companyName() const { return companyName_; }
    const std::shared_ptr<platform::ui::Label>& lastValue() const { return lastValue_; }
    const std::shared_ptr<platform::ui::Label>& changeValue() const { return changeValue_; }
    const std::shared_ptr<platform::ui::Label>& percentChangeValue() const { return percentChangeValue_; }
    const std::shared_ptr<platform::ui::Label>& marketDataLockedLabel() const { return marketDataLockedLabel_; }
    const std::shared_ptr<platform::ui::View>& marketDataView() const { return marketDataView_; }

    static std::shared_ptr<platform::ui::Label> createCompanyLabel();
    static std::shared_ptr<platform::ui::Label> createKeyLabel(const std::string& text);
    static std::shared_ptr<platform::ui::Label> createValueLabel();

    // Extends the base build and needs the header to be owned by a `shared_ptr`, as it is when
    // created through `make`.
    void build() override;


private:
    std::weak_ptr<F2NewsCompanyDataCollectionViewHeaderDelegate> delegate_;
    std::shared_ptr<F2NewsCompanyData> companyData_;
    // Survives reuse: `prepareForReuse` drops the company but leaves the status until the next
    // update.
    std::int32_t marketDataLockStatus_ = 0;
    // Null until `build` has run. The captions have no accessors because their text is fixed.
    std::shared_ptr<platform::ui::Label> companyName_, lastLabel_, lastValue_, changeLabel_, changeValue_, percentChangeLabel_,
        percentChangeValue_, marketDataLockedLabel_;
    std::shared_ptr<platform::ui::View> marketDataView_;
    std::unique_ptr<F2NewsCompanyDataHeaderFormatter> labelFormatter_;
};
