/*
 * Declares one screen that plays several roles at once: source and delegate of its table, receiver
 * of the request's answer and listener to the keyboard. The caller creates it, hands over
 * restaurant and vote, and presents it; from then on the screen closes itself. View members stay
 * null until viewDidLoad, so the accessors work before and after that point.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/restaurants/API/F2ZivuRequest.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/theme/Utility/KXKeyboardEventCallbacks.h"

class F2ModalLoadingView;
class F2TableView;
class F2TableViewCell;
class F2ThemeTextView;
class F2ZivuRestaurant;

// "Write a Review": the text of a review sent with the vote chosen on the restaurant screen.
// Presented modally in a navigation controller of its own. Main thread only.
class F2ZivuAddReviewViewController : public F2ViewController,
                                      public platform::ui::TableViewDataSource,
                                      public platform::ui::TableViewDelegate,
                                      public F2ZivuRequestDelegate,
                                      public KXKeyboardEventCallbacks {
public:
    // Shown to the user as the text of the alerts that follow the server's answer.
    static constexpr const char* kSubmitted = "Review was submitted";
    static constexpr const char* kFailed = "Review submission failed";

    // The way to make the screen: the constructor alone gives a form without its Send and Cancel
    // buttons.
    static std::shared_ptr<F2ZivuAddReviewViewController> create(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2ZivuAddReviewViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2ZivuAddReviewViewController() override;

    // Call before the view loads; the name label is filled once and does not follow a later
    // change.
    void setRestaurant(std::shared_ptr<F2ZivuRestaurant> restaurant) { m_restaurant = std::move(restaurant); }
    const std::shared_ptr<F2ZivuRestaurant>& restaurant() const { return m_restaurant; }
    // Read when the review is sent, so it can change until then. The value is passed on unchecked.
    void setVote(int vote) { m_vote = vote; }
    int vote() const { return m_vote; }
    void setReviewText(std::optional<std::string> text);
    // Not const, because it first refreshes the stored text from the text view.
    std::optional<std::string> reviewText();
    // True from the start of a send until it fails; it remains true after a success.
    bool isSending() const { return m_request != nullptr; }
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }

    void submitReview();
    void cancelButtonPressed();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    // While shown, the form's insets keep it clear of the keyboard.
    void keyboardWillShow(const platform::Notification& notification) override;
    void keyboardWillHide(const platform::Notification& notification) override;

    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    // Of the request delegate's methods this screen answers just the one for adding a review.
    bool responds(Method method) const override { return method == Method::AddReview; }
    void responseAddReviewConfirmation(const F2ZivuResponse& response, const std::optional<std::string>& confirmation) override;

private:
    void close();

    std::shared_ptr<F2ZivuRestaurant> m_restaurant;
    int m_vote = 0;
    // Text held while there is no text view, and the last copy read from it afterwards.
    std::optional<std::string> m_reviewText;
    // The pending request; answers are matched against it by pointer. Null means a review may be
    // sent.
    std::shared_ptr<F2TransactionRequest> m_request;
    std::shared_ptr<F2ModalLoadingView> m_loadingView;
    std::shared_ptr<F2TableView> m_tableView;
    // The table's single cell, built once with the view and owned here.
    std::shared_ptr<F2TableViewCell> m_reviewCell;
    std::shared_ptr<F2ThemeTextView> m_reviewTextView;
};
