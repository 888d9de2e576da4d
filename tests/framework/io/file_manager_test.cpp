// The file manager: results on the main thread through the execution queue, a missing file
// reported apart from other errors, writes that replace the target whole, cancellation at every
// step of a write, and requests across a scene change.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/framework/io/test_support.hpp"

namespace io_test {
namespace {

using Quorvale::Io::Path::SystemPath;
using State = FileManager::OperationState;
using WorkStep = FileManager::WorkStep;

// Sends requests through the file manager in a scratch folder and checks which callbacks arrive,
// how often, on which thread, and what the folder holds afterwards. Work either runs at once or is
// held back by HoldWork until RunHeld, and stepping frames then delivers the result into an
// Outcome. Holding the work lets a test cancel, change the scene or reset the runtime at a chosen
// moment between request and delivery, so such tests hold first, then request, disturb, run the
// held work, step and compare. Town is the small value that the JSON forms write and read.
class Town {
public:
    std::string name;
    int level = 0;
    static void Describe(sys::TypeBuilder<Town>& t) {
        t.Named("FileTests.Town", "FileTests");
        t.Field("name", &Town::name);
        t.Field("level", &Town::level);
    }
};

TEST_F(FileManagerTest, RequestsReportEachOutcomeOnceOnTheMainThread) {
    folder.Write("old.txt", "old contents");
    folder.Write("bad.json", "{\"name\": ");
    std::filesystem::create_directory(folder.Root() / "sub");
    const std::string root = folder.Root().string();
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Quorvale::IHandle>(Outcome&)> request;
        std::string outcome;             // a trailing '*' matches any rest
        std::vector<std::string> names;  // the folder afterwards
    };
    // Names() sorts, so the expected lists have to be alphabetical: "new.txt" belongs between
    // "bad.json" and "old.txt".
    const std::vector<std::string> before{"bad.json", "old.txt", "sub"};
    // The cases share one folder and run in this order. The second one changes old.txt to
    // "replaced", which the check after the loop still expects, so no later case may write to that
    // file.
    const Case cases[] = {
        {"write a new file",
         [&](Outcome& o) {
             return manager->WriteFile(folder.Path("new.txt"), BytesOf("new"), o.WriteCallbacks(), false);
         },
         "complete",
         {"bad.json", "new.txt", "old.txt", "sub"}},
        {"write over a file",
         [&](Outcome& o) {
             return manager->WriteFile(folder.Path("old.txt"), BytesOf("replaced"), o.WriteCallbacks(), false);
         },
         "complete", before},
        {"write into a missing folder",
         [&](Outcome& o) {
             return manager->WriteFile(folder.Path("none/x.txt"), BytesOf("x"), o.WriteCallbacks(), false);
         },
         "exception: System.IO.DirectoryNotFoundException: Could not find a part of the path '" + root +
             "/none/x.txt.*",
         before},
        {"read a file", [&](Outcome& o) { return manager->ReadFile(folder.Path("old.txt"), o.ByteCallbacks(), false); },
         "complete", before},
        {"read a missing file",
         [&](Outcome& o) { return manager->ReadFile(folder.Path("missing.txt"), o.ByteCallbacks(), false); },
         "failed: System.IO.FileNotFoundException: Could not find file '" + root + "/missing.txt'.", before},
        {"read a folder", [&](Outcome& o) { return manager->ReadFile(folder.Path("sub"), o.ByteCallbacks(), false); },
         "exception: System.IO.IOException: The path '" + root + "/sub' is a folder, not a file (read).", before},
        {"read malformed JSON",
         [&](Outcome& o) {
             return manager->ReadFile<Town>(folder.Path("bad.json"), o.ReadCallbacks<Town>([](Town) {}));
         },
         "exception: *", before},
        {"read missing JSON",
         [&](Outcome& o) {
             return manager->ReadFile<Town>(folder.Path("gone.json"), o.ReadCallbacks<Town>([](Town) {}));
         },
         "failed: System.IO.FileNotFoundException: Could not find file '" + root + "/gone.json'.", before},
    };
    for (const Case& c : cases) {
        Outcome outcome;
        auto handle = c.request(outcome);
        EXPECT_TRUE(outcome.calls.empty()) << c.name << ": nothing is delivered within the call";
        ASSERT_TRUE(PumpUntilCalled(outcome)) << c.name;
        Step(3);  // nothing else follows
        ASSERT_EQ(outcome.calls.size(), 1u) << c.name;
        std::string got = outcome.calls[0];
        // For a pattern such as "exception: *" the text must start with "exception: ". On a match
        // got becomes the pattern itself, so the comparison below passes; on a mismatch got keeps
        // the real text and the failure message shows it.
        if (c.outcome.ends_with('*') && got.rfind(c.outcome.substr(0, c.outcome.size() - 1), 0) == 0) got = c.outcome;
        EXPECT_EQ(got, c.outcome) << c.name;
        EXPECT_TRUE(outcome.onMainThread[0]) << c.name;
        EXPECT_EQ(folder.Names(), c.names) << c.name;
        EXPECT_FALSE(handle->Cancel()) << c.name << ": a delivered request cancels nothing";
        EXPECT_EQ(outcome.calls.size(), 1u) << c.name;
        // Puts the folder back to the names in before for the next case. Only the first case
        // creates new.txt; for the others, removing an absent file is not an error.
        std::filesystem::remove(folder.Root() / "new.txt");
    }
    EXPECT_EQ(folder.Read("old.txt"), "replaced");
    EXPECT_TRUE(reports.empty());
}

TEST_F(FileManagerTest, ReadReturnsTheBytesAndJsonRoundTrips) {
    // Holds zero bytes, 255 and a line feed (10), which would be cut short or altered if the
    // contents were treated as text anywhere on the way.
    Bytes binary{0, 1, 2, 255, 0, 10};
    Outcome wrote;
    manager->WriteFile(folder.Path("blob.bin"), binary, wrote.WriteCallbacks(), false);
    ASSERT_TRUE(PumpUntilCalled(wrote));
    Outcome read;
    manager->ReadFile(folder.Path("blob.bin"), read.ByteCallbacks(), false);
    ASSERT_TRUE(PumpUntilCalled(read));
    EXPECT_EQ(read.data, binary);

    Outcome wroteTown;
    manager->WriteFile(folder.Path("town.json"), Town{"Fenn", 4}, wroteTown.WriteCallbacks());
    ASSERT_TRUE(PumpUntilCalled(wroteTown));
    // The exact text fixes both the field names and their order, which follow the Field calls in
    // Town::Describe.
    EXPECT_EQ(folder.Read("town.json"), R"({"name":"Fenn","level":4})");
    Town town;
    Outcome readTown;
    // The callback writes to town by reference during a later pump, so town has to outlive the
    // delivery.
    manager->ReadFile<Town>(folder.Path("town.json"), readTown.ReadCallbacks<Town>([&town](Town t) { town = t; }));
    ASSERT_TRUE(PumpUntilCalled(readTown));
    EXPECT_EQ(readTown.calls, (std::vector<std::string>{"complete"}));
    EXPECT_EQ(town.name, "Fenn");
    EXPECT_EQ(town.level, 4);
}

// A write cancelled at each point of its work: the cancel callback runs once at once, nothing else
// follows, and the target is the old whole file before the commit point and the new one after.
TEST_F(FileManagerTest, CancellingAWriteAtEveryStepLeavesAWholeFile) {
    struct Case {
        const char* name;
        std::optional<WorkStep> at;  // none: at once after the call
        bool delivered;              // cancel after the completion ran
        std::string contents;
        // What Cancel must return. True does not promise an untouched file: from Committed on,
        // Cancel still succeeds and replaces "complete" with "cancel", yet the contents are
        // already "new".
        bool cancels;
    };
    const Case cases[] = {
        {"after the call", std::nullopt, false, "old", true},
        {"work started", WorkStep::Started, false, "old", true},
        {"temporary written", WorkStep::TemporaryWritten, false, "old", true},
        {"committed", WorkStep::Committed, false, "new", true},
        {"replaced", WorkStep::Replaced, false, "new", true},
        {"handed over", WorkStep::Finished, false, "new", true},
        {"after completion", std::nullopt, true, "new", false},
    };
    for (const Case& c : cases) {
        // Written again for each case, because the cases from "committed" on leave "new" behind.
        folder.Write("p.json", "old");
        // Held work starts no earlier than RunHeld, when handle has been assigned. If it ran at
        // once, the observer could call Cancel through a handle that is still null.
        HoldWork();
        Outcome outcome;
        std::shared_ptr<Quorvale::IHandle> handle;
        std::vector<std::string> atCancel;
        bool cancelled = false;
        manager->SetStepObserver([&](WorkStep step) {
            // Cancel is called from inside the observed step, so the cancellation lands at exactly
            // that point of the write and not somewhere near it.
            if (c.at && step == *c.at) {
                cancelled = handle->Cancel();
                atCancel = outcome.calls;  // the callback ran before Cancel returned
            }
        });
        handle = manager->WriteFile(folder.Path("p.json"), BytesOf("new"), outcome.WriteCallbacks(), false);
        // Cleared before the held work runs, so the cases that name a step count on the request
        // having taken its observer when it was created.
        manager->SetStepObserver(nullptr);
        // Reached by the "after the call" case alone: the request exists but none of its work has
        // begun.
        if (!c.at && !c.delivered) {
            cancelled = handle->Cancel();
            atCancel = outcome.calls;
        }
        RunHeld();
        Step(3);
        // The steps above have already delivered "complete", so this Cancel comes too late: it
        // returns false and must add no second callback.
        if (c.delivered) {
            ASSERT_EQ(outcome.calls, (std::vector<std::string>{"complete"})) << c.name;
            cancelled = handle->Cancel();
        }
        EXPECT_EQ(cancelled, c.cancels) << c.name;
        if (c.cancels) {
            EXPECT_EQ(atCancel, (std::vector<std::string>{"cancel"})) << c.name;
            EXPECT_EQ(outcome.calls, (std::vector<std::string>{"cancel"})) << c.name;
            EXPECT_EQ(std::static_pointer_cast<FileManager::BaseOperation>(handle)->State(), State::Cancelled)
                << c.name;
        } else {
            EXPECT_EQ(outcome.calls, (std::vector<std::string>{"complete"})) << c.name;
        }
        EXPECT_EQ(folder.Read("p.json"), c.contents) << c.name;
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{"p.json"})) << c.name << ": no temporary sibling remains";
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(FileManagerTest, CancelCallbackMayUseTheOperationWithoutDeadlock) {
    HoldWork();
    std::shared_ptr<Quorvale::IHandle> handle;
    std::vector<std::string> trace;
    Quorvale::DefaultAsynchronousOperation<> callbacks([&] { trace.push_back("complete"); });
    // The callback re-enters the operation while the outer Cancel is still on the stack, once
    // through the handle and once through the manager. If a lock were held around the callback,
    // the test would hang here instead of failing.
    callbacks.cancelAction += [&] {
        trace.push_back(std::string("cancel, again: ") + (handle->Cancel() ? "true" : "false"));
        manager->CancelExecution(std::dynamic_pointer_cast<Quorvale::Execution::IExecutable>(handle));
    };
    handle = manager->WriteFile(folder.Path("x.txt"), BytesOf("x"), callbacks, false);
    // From another thread as well: the callback runs on that thread, before Cancel returns.
    bool result = false;
    // Joined straight away, so result and trace are not touched by two threads at once.
    std::thread other([&] { result = handle->Cancel(); });
    other.join();
    EXPECT_TRUE(result);
    RunHeld();
    Step(3);
    // A single entry with "false": the operation already counts as cancelled when its callback
    // runs, and neither the nested calls nor the held work run the callback again.
    EXPECT_EQ(trace, (std::vector<std::string>{"cancel, again: false"}));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{});
}

TEST_F(FileManagerTest, TwoWritesOfOneFileEachReplaceItWhole) {
    // Both writers draw the same temporary number: the second still gets a sibling of its own.
    Quorvale::Io::Path::TemporaryNumbers::SetSource([] { return 42; });
    HoldWork();
    Outcome first, second;
    manager->WriteFile(folder.Path("p.json"), Bytes(1000, 'a'), first.WriteCallbacks(), false);
    manager->WriteFile(folder.Path("p.json"), Bytes(2000, 'b'), second.WriteCallbacks(), false);
    Quorvale::Io::Path::TemporaryNumbers::Reset();
    // One piece of work per request. The threads below index held[0] and held[1], so the test has
    // to stop here if either is absent.
    ASSERT_EQ(held.size(), 2u);
    std::thread a(held[0]), b(held[1]);
    a.join();
    b.join();
    // The threads ran this work directly and not through RunHeld, so it is dropped here to keep it
    // from being run again.
    held.clear();
    Step(2);
    EXPECT_EQ(first.calls, (std::vector<std::string>{"complete"}));
    EXPECT_EQ(second.calls, (std::vector<std::string>{"complete"}));
    std::string contents = folder.Read("p.json");
    // The two threads race, so either write may be the last. The lengths differ as well as the
    // letters, so a mixture, or one body cut to the other's length, matches neither string.
    EXPECT_TRUE(contents == std::string(1000, 'a') || contents == std::string(2000, 'b'));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"p.json"}));
}

TEST_F(FileManagerTest, SceneChangeCancelsPlainRequestsAndKeepsTheJsonForms) {
    // The new scene's initialiser stores the manager it acquires into the fixture's pointer, which
    // the comparison with before then checks.
    RegisterScene("Next", [this](Quorvale::testing::ScriptedInitialiser& initialiser) {
        manager = initialiser.AcquireManager<FileManager>();
    });
    folder.Write("p.json", "old");
    HoldWork();
    Outcome plain, kept, json;
    // The last argument decides what a scene change does: false lets the request be cancelled,
    // true keeps it. The JSON form below takes no such flag and is kept.
    manager->WriteFile(folder.Path("p.json"), BytesOf("plain"), plain.WriteCallbacks(), false);
    manager->WriteFile(folder.Path("kept.txt"), BytesOf("kept"), kept.WriteCallbacks(), true);
    manager->WriteFile(folder.Path("town.json"), Town{"Fenn", 2}, json.WriteCallbacks());
    FileManager* before = manager;
    ChangeScene("Next");
    ASSERT_EQ(manager, before) << "the manager carries over";
    // The cancel callback has already run by the time ChangeScene returns, while the work itself
    // is still held.
    EXPECT_EQ(plain.calls, (std::vector<std::string>{"cancel"}));
    EXPECT_TRUE(kept.calls.empty());
    EXPECT_TRUE(json.calls.empty());
    RunHeld();
    ASSERT_TRUE(PumpUntil([&] { return !kept.calls.empty() && !json.calls.empty(); }));
    EXPECT_EQ(plain.calls, (std::vector<std::string>{"cancel"}));
    EXPECT_EQ(kept.calls, (std::vector<std::string>{"complete"}));
    EXPECT_EQ(json.calls, (std::vector<std::string>{"complete"}));
    // The cancelled request's work was still among the held pieces and ran with the rest, but it
    // must not touch the file.
    EXPECT_EQ(folder.Read("p.json"), "old");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"kept.txt", "p.json", "town.json"}));
}

TEST_F(FileManagerTest, DeliveredRequestsAreReleasedFromTheManager) {
    Outcome outcome;
    auto handle = manager->WriteFile(folder.Path("a.txt"), BytesOf("a"), outcome.WriteCallbacks(), true);
    // Used as a key for asking the manager. The handle stays in scope for the whole test, so the
    // address cannot pass to another object between the two questions.
    auto* operation = dynamic_cast<Quorvale::IManaged<>*>(handle.get());
    EXPECT_TRUE(manager->IsPersistentManaged(operation));
    ASSERT_TRUE(PumpUntilCalled(outcome));
    EXPECT_FALSE(manager->IsPersistentManaged(operation));
    EXPECT_EQ(std::static_pointer_cast<FileManager::BaseOperation>(handle)->State(), State::Released);

    // Delivery of a request whose work has not finished is a fault of the caller.
    HoldWork();
    Outcome pending;
    auto active = manager->WriteFile(folder.Path("b.txt"), BytesOf("b"), pending.WriteCallbacks(), false);
    try {
        // The work is held, so the operation is still Active, and calling Execute by hand has to
        // raise instead of delivering. The line after it is reached only when nothing was thrown.
        std::dynamic_pointer_cast<Quorvale::Execution::IExecutable>(active)->Execute();
        ADD_FAILURE() << "no error";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Operation is in an unexpected state: Active");
    }
    EXPECT_TRUE(pending.calls.empty());
}

}  // namespace
}  // namespace io_test

namespace io_test {
namespace {

// The process may end while a write is on a worker: the scene and its managers go first.
TEST_F(FileManagerTest, AWriteThatEndsAfterTheSceneIsGoneHandsNothingOver) {
    HoldWork();
    Outcome outcome;
    manager->WriteFile(folder.Path("p.json"), BytesOf("whole"), outcome.WriteCallbacks(), true);
    // Takes the scene and its manager away while the write is still held, so the work later runs
    // without either of them.
    engine::Runtime::Reset();
    // The old manager is gone after the reset, so the pointer is cleared instead of being left
    // dangling.
    manager = nullptr;
    RunHeld();
    // Tearing down the scene may cancel the request or leave it silent; "complete" is the result
    // that must not appear.
    EXPECT_TRUE(outcome.calls.empty() || outcome.calls == std::vector<std::string>{"cancel"});
    const auto names = folder.Names();
    // Both ends are allowed for the file as well: no file at all, or the finished one. A temporary
    // sibling left behind would fail either check.
    EXPECT_TRUE(names.empty() || (names == std::vector<std::string>{"p.json"} && folder.Read("p.json") == "whole"));
}

}  // namespace
}  // namespace io_test
