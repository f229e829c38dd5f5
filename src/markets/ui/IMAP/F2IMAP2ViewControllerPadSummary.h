#pragma once

#include <memory>

#include "src/markets/ui/IMAP/F2IMAP2ViewController.h"

class F2QuoteViewControllerDelegate;

// The pad quote's "SECTORS" panel: the grid (totals, then the sectors) and the heat map side by
// side, without interaction; a tap anywhere opens the full map. It refreshes once when loaded and
// when the transport starts while it has no table, never on a timer; its height follows the
// grid's content and is never below 400 points, and the delegate (else the quote screen that
// holds it) is told of every change.
class F2IMAP2ViewControllerPadSummary : public F2IMAP2ViewController {
public:
    static constexpr double kMinimumHeight = 400;
    static constexpr const char* kTitle = "SECTORS";
    static constexpr const char* kSeeMore = "SEE MORE";

    static std::shared_ptr<F2IMAP2ViewControllerPadSummary> controllerWithSecurity(const std::shared_ptr<QuoteSecurityModel>& model,
                                                                                  const std::shared_ptr<F2UserContext>& userContext);
    using F2IMAP2ViewController::F2IMAP2ViewController;

    bool shouldAutoRefresh() const override { return false; }
    void transportRunningStateDidStart() override;
    void viewDidLoad() override;
    void setHeight(double height);
    void reloadGridWithTable(const std::shared_ptr<F2TableGrid>& table, bool flash) override;
    std::shared_ptr<F2TableGridHeaderCell> cellForHeaderColumn(F2GridView& grid, std::size_t headerColumn,
                                                               std::size_t headerRow) override;
    void didTap();

    std::shared_ptr<F2QuoteViewControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2QuoteViewControllerDelegate> delegate) { m_delegate = std::move(delegate); }

private:
    std::shared_ptr<platform::ui::Label> m_titleLabel;
    std::shared_ptr<platform::ui::Label> m_seeMoreLabel;
    std::weak_ptr<F2QuoteViewControllerDelegate> m_delegate;
};
