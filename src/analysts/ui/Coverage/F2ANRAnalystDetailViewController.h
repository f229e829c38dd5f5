/*
 * Holds the two child screens, the phone's row views and the weak link to the owner that make up
 * the coverage head. The owner creates it through initWithAnalystId, may register as delegate, and
 * sends period titles in while taps travel out. Types used here only through pointers are
 * forward-declared, so code that calls into them must include their headers itself.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/shell/F2ViewController/F2ViewController.h"

class F2ANRAnalystBioViewController;
class F2ANRAnalystBioViewPeriodButtonDelegate;
class F2AnalystCoverageSummaryViewController;
namespace platform {
class Object;
}
namespace platform::ui {
class Button;
class Label;
class View;
}  // namespace platform::ui

// The head of an analyst's coverage: the bio card, the coverage summary ("COVERAGE_SUMMARY|<id>")
// and, on the phone, a "Coverage" row whose drop-down button (right-aligned, its title from the
// owner) hands its taps to the delegate. Main thread only.
class F2ANRAnalystDetailViewController : public F2ViewController {
public:
    // Height of both the label and the button. The lower separator and the summary are placed from
    // the label's bottom, so changing this moves them too.
    static constexpr double kRowHeight = 42;
    static constexpr const char* kCoverageText = "Coverage";

    // Use this rather than the inherited constructors, which leave both child pointers null
    // although viewDidLoad needs them.
    static std::shared_ptr<F2ANRAnalystDetailViewController> initWithAnalystId(std::int32_t analystId, const std::string& name,
                                                                              const std::string& company,
                                                                              const std::shared_ptr<F2UserContext>& userContext,
                                                                              const std::string& security);
    using F2ViewController::F2ViewController;
    ~F2ANRAnalystDetailViewController() override;

    // "COVERAGE_SUMMARY|<id>".
    static std::string summaryGridId(std::int32_t analystId);

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void setupUILayout();
    void setPeriodButtonTitle(const std::string& title);
    void selectPeriod(const std::shared_ptr<platform::Object>& sender);

    const std::shared_ptr<F2ANRAnalystBioViewController>& analystCard() const { return m_analystCard; }
    // Only replaces the pointer. viewDidLoad is what adds the card to the view hierarchy, so set
    // another card before the view loads.
    void setAnalystCard(std::shared_ptr<F2ANRAnalystBioViewController> card) { m_analystCard = std::move(card); }
    const std::shared_ptr<F2AnalystCoverageSummaryViewController>& coverageSummary() const { return m_analystCoverageSummary; }
    const std::shared_ptr<platform::ui::Label>& coverageLabel() const { return m_coverageLabel; }
    const std::shared_ptr<platform::ui::Button>& coverageButton() const { return m_coverageButton; }
    // Returns null once the delegate has been destroyed; otherwise the result keeps it alive while
    // held.
    std::shared_ptr<F2ANRAnalystBioViewPeriodButtonDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2ANRAnalystBioViewPeriodButtonDelegate> delegate) { m_delegate = std::move(delegate); }

private:
    std::string m_security;
    std::shared_ptr<F2AnalystCoverageSummaryViewController> m_analystCoverageSummary;
    std::shared_ptr<F2ANRAnalystBioViewController> m_analystCard;
    // This and the next three members are created by viewDidLoad on the phone and stay null on the
    // pad.
    std::shared_ptr<platform::ui::Label> m_coverageLabel;
    std::shared_ptr<platform::ui::Button> m_coverageButton;
    std::shared_ptr<platform::ui::View> m_upSeparator;
    std::shared_ptr<platform::ui::View> m_downSeparator;
    // Weak because F2AnrCoverageViewController owns this screen and registers itself here; a
    // strong pointer would keep both alive forever.
    std::weak_ptr<F2ANRAnalystBioViewPeriodButtonDelegate> m_delegate;
};
