/*
 * Builds what a test of the split app stack needs: a stored user, an unlocked key store with a
 * key-value store on it, a user context that offers that store as a service, an app, and a stack
 * whose delegate records the master items. Each piece is made from the ones before it, so the
 * order in the constructor matters. The stack goes on screen only when a test asks for it. On the
 * way out the fixture lets go of its objects and wipes the stored data, so that one test's values
 * do not reach the next.
 */
#pragma once

#include <memory>
#include <vector>

#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/shell/F2AppStackController/F2AppStackControllerDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/shell/Frame/ShellFrameTestSupport.h"

namespace stacks_test {

// The owner of the stacks: the master items it was handed, newest last.
class RecordingOwner : public F2AppStackControllerDelegate {
public:
    void appStackWillPresentMasterItem(F2AppStackController&, const std::shared_ptr<F2AppStackItem>& master,
                                       const std::shared_ptr<F2AppStackItem>&, bool) override {
        masters.push_back(master);
    }
    void appStackShowMenu(F2AppStackController&, bool) override {}
    void appStackCannotPerformSegue(F2AppStackController&, const std::shared_ptr<F2Segue>&, bool) override {}
    std::vector<std::shared_ptr<F2AppStackItem>> masters;
};

// A pad with a signed-in user's key-value store and one app, "Research", whose split stack is
// on screen.
class StacksFixture {
public:
    explicit StacksFixture(testing_support::ScreenHarness::Options options = testing_support::ScreenHarness::Options::pad())
        : harness(options) {
        shell_frame_test::setStoredUser(4242, 7);
        keyStore = Tarvo::Key::Store::create(91);
        // The key store is unlocked before the key-value store is created on top of it.
        keyStore->unlock();
        kvs = F2KeyValueStore::create(keyStore);
        auto services = std::make_shared<KXAUserServiceRegistry>();
        services->add(KXAObjectUserService<F2KeyValueStore>::create("key-value store", kvs, {}));
        context = F2UserContext::create({.userServices = services});
        app = std::make_shared<shell_frame_test::TestApp>(context, "Research");
        owner = std::make_shared<RecordingOwner>();
        // Comes last because it reads the app, the context and the owner, all of which must be set
        // by now.
        stack = makeStack();
    }
    // Goes from the users down to what they use: the stack, the app, the context, then the store.
    // The wipe waits until the fixture has dropped its own reference to the store.
    ~StacksFixture() {
        stack.reset();
        app.reset();
        context.reset();
        kvs.reset();
        F2KeyValueStore::wipeData();
    }

    // A test can call this again for a second stack that shares the app, the context and the owner
    // with the first.
    std::shared_ptr<F2AppStackControllerSplit> makeStack() {
        auto made = F2AppStackControllerSplit::create(app, context);
        made->setDelegate(owner);
        return made;
    }
    void show() { harness.show(stack); }
    std::shared_ptr<F2ViewController> screen() { return std::make_shared<F2ViewController>(context); }

    // Declared first, so it is destroyed last, after the objects that were made while it was
    // running.
    testing_support::ScreenHarness harness;
    std::shared_ptr<Tarvo::Key::Store> keyStore;
    std::shared_ptr<F2KeyValueStore> kvs;
    std::shared_ptr<F2UserContext> context;
    std::shared_ptr<shell_frame_test::TestApp> app;
    std::shared_ptr<RecordingOwner> owner;
    std::shared_ptr<F2AppStackControllerSplit> stack;
};

}  // namespace stacks_test
