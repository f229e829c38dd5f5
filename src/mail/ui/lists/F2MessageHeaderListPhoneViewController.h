#pragma once

#include "src/mail/ui/lists/F2MessageHeaderListViewController.h"

// The phone form: the shared screen in the phone's stack; a tap on a row lets it be deselected again.
class F2MessageHeaderListPhoneViewController : public F2MessageHeaderListViewController {
public:
    using F2MessageHeaderListViewController::F2MessageHeaderListViewController;
};
