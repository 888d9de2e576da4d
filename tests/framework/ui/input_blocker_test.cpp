// UI input blockers dropped on error paths: every way out ends with input free.
#include "framework/ui/UiManager.hpp"
#include "tests/framework/ui/ui_manager_fixture.hpp"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quorvale::Ui {
namespace {

using BlockerPanel = UiManager::Panel;
using panel_test::UiManagerTest;

// Adds a helper that starts a panel load whose own handlers throw, so the tests can check that a
// failing handler does not keep the blocker count above zero.
class InputBlockerTest : public UiManagerTest {
protected:
    // Opens a panel whose handlers for every outcome throw.
    std::shared_ptr<IAssetHandle> OpenThrowing(const std::string& name) {
        auto operation = std::make_shared<DefaultAsynchronousOperation<std::shared_ptr<BlockerPanel>>>(
            [this](std::shared_ptr<BlockerPanel> panel) {
                // Stored before the throw, so the test can still check the panel's raycasters and
                // close it although this handler fails.
                opened.push_back(panel);
                throw std::runtime_error("completion handler failed");
            });
        operation->failedAction += [](std::shared_ptr<IError>) { throw std::runtime_error("failure handler failed"); };
        operation->exceptionAction += [](std::exception_ptr) { throw std::runtime_error("exception handler failed"); };
        operation->cancelAction += [] { throw std::runtime_error("cancel handler failed"); };
        return ui->Load<BlockerPanel>(name, operation, nullptr, nullptr, false);
    }
};

// The cases run one after another on the same manager, so the checks after a case also confirm the
// starting state of the next: input free and a count of 0.
TEST_F(InputBlockerTest, EveryWayOutEndsWithInputFree) {
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    const std::vector<Case> cases = {
        {"a blocker dropped undisposed", [this] { ui->BlockInput(); }},
        {"a blocker replaced by another, then dropped",
         [this] {
             // The right-hand side runs first: the second blocker exists before the assignment
             // lets go of the first, and one reference is left afterwards.
             auto blocker = ui->BlockInput();
             blocker = ui->BlockInput();
             EXPECT_EQ(ui->BlockInputReferenceCount(), 1);
         }},
        {"a broken panel scene whose exception handler throws",
         [this] {
             OpenThrowing("uiscene_nostorage");
             Step(5);
         }},
        {"a missing scene whose failure handler throws",
         [this] {
             OpenThrowing("uiscene_missing");
             Step(5);
         }},
        {"a cancelled open whose cancel handler throws",
         [this] {
             auto handle = OpenThrowing("uiscene_popup");
             // The handler's own error reaches the one who cancelled.
             EXPECT_THROW(handle->Cancel(), std::runtime_error);
         }},
        {"an opened panel whose completion handler throws",
         [this] {
             OpenThrowing("uiscene_popup");
             StepUntilOpened(1);
             Step(2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied first, so the two loops below handle this case's panels and do nothing for a
        // case that opened none.
        opened.clear();
        c.run();
        EXPECT_FALSE(ui->InputBlocked());
        EXPECT_EQ(ui->BlockInputReferenceCount(), 0);
        for (const auto& panel : opened) EXPECT_TRUE(RaycastersOn(*panel));
        for (const auto& panel : opened) ui->Close(panel);
        Step(2);
    }
}

TEST_F(InputBlockerTest, ABlockerThatOutlivesItsManagerReleasesNothing) {
    auto blocker = ui->BlockInput();
    // The manager goes while the test still holds the blocker. The pointer is cleared so that
    // nothing uses it afterwards, and the reset then runs the blocker's release with no manager
    // behind it.
    engine::DestroyImmediate(ui);
    ui = nullptr;
    EXPECT_NO_THROW(blocker.reset());
}

}  // namespace
}  // namespace Quorvale::Ui
