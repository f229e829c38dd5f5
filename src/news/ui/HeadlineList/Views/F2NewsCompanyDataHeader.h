#pragma once

#include <memory>

#include "platform/ui/View.h"

class F2NewsCompanyData;
class F2NewsCompanyDataHeader;
namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

// Told of a tap on a company header.
class F2NewsCompanyNewsDataHeaderDelegate {
public:
    virtual ~F2NewsCompanyNewsDataHeaderDelegate() = default;
    virtual void didTapCompanyDataHeader(F2NewsCompanyDataHeader& header) = 0;
};

// The 39-point header of a company's section in a ticker-list list: the company's name and, in
// three right-aligned columns, its last price, change and percent change coloured by the move, or
// "Market Data Locked" for a locked user. The company and the lock status are read once, when the
// header is made.
class F2NewsCompanyDataHeader : public platform::ui::View {
public:
    static constexpr double kHeight = 39;
    static double height() { return kHeight; }
    static std::shared_ptr<F2NewsCompanyDataHeader> create(std::shared_ptr<F2NewsCompanyData> companyData,
                                                           int marketDataLockStatus);
    F2NewsCompanyDataHeader();

    const std::shared_ptr<F2NewsCompanyData>& companyData() const { return m_companyData; }
    void setCompanyData(std::shared_ptr<F2NewsCompanyData> data) { m_companyData = std::move(data); }
    int marketDataLockStatus() const { return m_marketDataLockStatus; }
    void setMarketDataLockStatus(int status) { m_marketDataLockStatus = status; }
    std::shared_ptr<F2NewsCompanyNewsDataHeaderDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2NewsCompanyNewsDataHeaderDelegate> delegate) { m_delegate = std::move(delegate); }

    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<platform::ui::Label>& lastPriceLabel() const { return m_lastPriceLabel; }
    const std::shared_ptr<platform::ui::Label>& changeLabel() const { return m_changeLabel; }
    const std::shared_ptr<platform::ui::Label>& percentChangeLabel() const { return m_percentChangeLabel; }

    void updateLabelText();
    void layoutSubviews() override;
    void didTap();

private:
    void build();

    std::shared_ptr<F2NewsCompanyData> m_companyData;
    int m_marketDataLockStatus = 0;
    std::weak_ptr<F2NewsCompanyNewsDataHeaderDelegate> m_delegate;
    std::shared_ptr<platform::ui::ImageView> m_background;
    std::shared_ptr<platform::ui::Label> m_titleLabel, m_lastPriceLabel, m_changeLabel, m_percentChangeLabel;
    double m_percentFittedWidth = 0;
};
