#pragma once

#include <memory>
#include <string>

#include "src/news/ui/App/Segue/F2NewsSegue.h"

class F2NewsHeadlineList;

// Opens one story: alone, or as a page of the headline list it was chosen from (the pager steps
// through the list). A hard landing first puts the News app on its Worldwide page (pad) or its
// root (phone). Turns to landscape on the phone too. Main thread.
class F2NewsStorySegue : public F2NewsSegue {
public:
    static constexpr std::uint32_t kPadOrientations = 30;
    static constexpr std::uint32_t kPhoneOrientations = 26;

    static std::shared_ptr<F2NewsStorySegue> segueWithSuid(const std::string& suid);
    static std::shared_ptr<F2NewsStorySegue> segueWithSuid(const std::string& suid, bool hardland);
    static std::shared_ptr<F2NewsStorySegue> segueWithSuid(const std::string& suid, std::shared_ptr<F2NewsHeadlineList> headlineList,
                                                          bool modal);
    static std::shared_ptr<F2NewsStorySegue> segueWithSuid(const std::string& suid, std::shared_ptr<F2NewsHeadlineList> headlineList,
                                                          bool modal, bool hardland);
    // The pager over the list on the story, presented with "Done" (pad, modal) or pushed.
    static void presentStoryViewControllerForSuid(const std::string& suid, const std::shared_ptr<F2NewsHeadlineList>& headlineList,
                                                  F2Segue& segue, bool modal);
};
