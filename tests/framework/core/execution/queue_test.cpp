// The main-thread execution queue and its manager.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/lang/errors.hpp"
#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "framework/core/execution/ExecutionManager.hpp"
#include "framework/core/execution/ExecutionQueue.hpp"
#include "tests/framework/core/execution/test_support.hpp"

namespace Quorvale::testing {
namespace {

using Execution::ExecutionQueue;
using Execution::IExecutable;

// Checks that work queued from any thread runs on the thread that calls Process, in order and once
// per queueing. Pieces are small closures that write to plain test variables, so a lost, repeated
// or reordered piece shows up as a wrong list or count. The queue is first driven by hand,
// including withdrawal, shutdown and pieces that raise in the middle of a batch. The last tests
// run the same behaviour through an ExecutionManager component, where frames do the processing and
// the fixture's sink collects the exceptions.
class Work final : public IExecutable {
public:
    explicit Work(std::function<void()> body) : body_(std::move(body)) {}
    void Execute() override { body_(); }

private:
    std::function<void()> body_;
};

std::shared_ptr<IExecutable> MakeWork(std::function<void()> body) { return std::make_shared<Work>(std::move(body)); }

class QueueTest : public ::testing::Test {
protected:
    // Returns the pointer as well as building the piece, because Remove is given the same object
    // that was queued.
    std::shared_ptr<IExecutable> Recorded(int id) {
        return MakeWork([this, id] { ran.push_back(id); });
    }
    ExecutionQueue queue;
    std::vector<int> ran;
};

TEST_F(QueueTest, WorkFromAWorkerRunsOnTheProcessingThreadInOrder) {
    std::vector<std::thread::id> threads;
    std::thread worker([&] {
        // The index is captured by value since the loop changes it; the vectors are captured by
        // reference and have no lock, which holds up because Enqueue itself must not run the
        // piece.
        for (int i = 0; i < 100; ++i) queue.Enqueue(MakeWork([&, i] {
            ran.push_back(i);
            threads.push_back(std::this_thread::get_id());
        }));
    });
    worker.join();
    // Still empty after the join: queueing alone runs nothing.
    EXPECT_TRUE(ran.empty());
    queue.Process();
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[static_cast<std::size_t>(i)], i);
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(QueueTest, WithdrawnWorkIsSkippedOnlyWhenWithdrawnBeforeItsBatchIsTaken) {
    auto early = Recorded(1);
    auto late = Recorded(3);
    queue.Enqueue(early);
    queue.Enqueue(MakeWork([&] {
        ran.push_back(2);
        queue.Remove(late);  // the batch is taken: this does not withdraw it
    }));
    queue.Enqueue(late);
    // This piece is still waiting in the queue, so the withdrawal takes effect and 1 never
    // appears.
    queue.Remove(early);
    queue.Process();
    EXPECT_EQ(ran, (std::vector<int>{2, 3}));
    // That withdrawal counts for the next batch: the same work queued again is skipped once.
    queue.Enqueue(late);
    queue.Process();
    EXPECT_EQ(ran, (std::vector<int>{2, 3}));
    // The skip above used up the withdrawal, so the same object now runs again.
    queue.Enqueue(late);
    queue.Process();
    EXPECT_EQ(ran, (std::vector<int>{2, 3, 3}));
}

TEST_F(QueueTest, WorkEnqueuedByRunningWorkRunsAtTheNextProcessing) {
    queue.Enqueue(MakeWork([&] {
        ran.push_back(1);
        // Lands in a later batch, so a piece that queues more work cannot keep a single Process
        // call going.
        queue.Enqueue(Recorded(2));
    }));
    queue.Process();
    EXPECT_EQ(ran, (std::vector<int>{1}));
    queue.Process();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(QueueTest, AfterShutdownNothingRunsAndEnqueueingFails) {
    queue.Enqueue(Recorded(1));
    // Piece 1 is already waiting here and is dropped. Afterwards Enqueue throws, while Remove and
    // Process do nothing and raise no error.
    queue.Shutdown();
    try {
        queue.Enqueue(Recorded(2));
        FAIL() << "no error";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Execution Queue has been shutdown and will no longer process the queue");
    }
    EXPECT_NO_THROW(queue.Remove(Recorded(3)));
    queue.Process();
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(queue.IsShutdown());
}

// A batch whose pieces raise: the pieces after a raising one run at the next processing, each
// exactly once, before anything queued later.
struct RaiseCase {
    const char* name;
    std::set<int> raising;  // positions 0..4 of the batch
    // One inner list for each call to Process, so its length also sets how many calls the test
    // makes.
    std::vector<std::vector<int>> ranPerProcessing;
};
void PrintTo(const RaiseCase& c, std::ostream* os) { *os << c.name; }

class QueueRaiseTest : public QueueTest, public ::testing::WithParamInterface<RaiseCase> {};

// Traced for TwoInOneBatch: the first call runs 0 and 1 and raises, the second runs 2 and 3 and
// raises, the third runs 4 and then the later piece 9.
TEST_P(QueueRaiseTest, RestOfTheBatchIsNeitherLostNorRepeated) {
    const RaiseCase& c = GetParam();
    for (int i = 0; i < 5; ++i) {
        bool raises = c.raising.count(i) > 0;
        queue.Enqueue(MakeWork([this, i, raises] {
            // Noted before the throw, so a raising piece counts as run and a second run of it
            // would show.
            ran.push_back(i);
            if (raises) throw sys::InvalidOperationException("piece " + std::to_string(i));
        }));
    }
    std::size_t expectedRaises = c.raising.size();
    std::size_t raises = 0;
    for (std::size_t p = 0; p < c.ranPerProcessing.size(); ++p) {
        ran.clear();
        if (p == 1) queue.Enqueue(Recorded(9));  // queued after the raise: runs after the rest
        try {
            queue.Process();
        } catch (const sys::InvalidOperationException&) {
            ++raises;
        }
        EXPECT_EQ(ran, c.ranPerProcessing[p]) << "processing " << p;
    }
    EXPECT_EQ(raises, expectedRaises);
    ran.clear();
    // One more call proves that nothing was left behind or set aside twice.
    queue.Process();
    EXPECT_TRUE(ran.empty());
}

// In "Last" nothing remains after the raise, so the second call starts straight with 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, QueueRaiseTest,
    ::testing::Values(RaiseCase{"First", {0}, {{0}, {1, 2, 3, 4, 9}}},
                      RaiseCase{"Middle", {2}, {{0, 1, 2}, {3, 4, 9}}},
                      RaiseCase{"Last", {4}, {{0, 1, 2, 3, 4}, {9}}},
                      RaiseCase{"TwoInOneBatch", {1, 3}, {{0, 1}, {2, 3}, {4, 9}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A record that reports its outcome through the operation it holds, as the file and network
// services' records do.
class ReportingWork final : public IExecutable {
public:
    // Holds its own copy of the operation; the copied handlers still write to the counters of the
    // test that made them.
    explicit ReportingWork(DefaultAsynchronousOperation<int> operation) : operation_(std::move(operation)) {}
    void Execute() override { operation_.OnComplete(42); }

private:
    DefaultAsynchronousOperation<int> operation_;
};

TEST_F(QueueTest, OperationsBehindARaisingPieceReportExactlyOnce) {
    int completions = 0;
    int others = 0;
    // A wrong value adds 100, so it cannot be mistaken for one of the three expected completions.
    DefaultAsynchronousOperation<int> operation([&](int value) { completions += value == 42 ? 1 : 100; });
    operation.failedAction += [&](std::shared_ptr<IError>) { ++others; };
    operation.exceptionAction += [&](std::exception_ptr) { ++others; };
    operation.cancelAction += [&] { ++others; };
    queue.Enqueue(MakeWork([] { throw sys::InvalidOperationException("raise"); }));
    for (int i = 0; i < 3; ++i) queue.Enqueue(std::make_shared<ReportingWork>(operation));
    EXPECT_THROW(queue.Process(), sys::InvalidOperationException);
    EXPECT_EQ(completions, 0);
    // One call is enough to run the rest; the two extra ones would expose a repeated report.
    for (int i = 0; i < 3; ++i) queue.Process();
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(others, 0);
}

TEST_F(QueueTest, RestOfARaisingBatchIsDroppedAtShutdown) {
    queue.Enqueue(MakeWork([] { throw sys::InvalidOperationException("raise"); }));
    queue.Enqueue(Recorded(1));
    EXPECT_THROW(queue.Process(), sys::InvalidOperationException);
    // The piece set aside after the raise is still counted, the one that raised is not.
    EXPECT_EQ(queue.Count(), 1);
    queue.Shutdown();
    queue.Process();
    EXPECT_TRUE(ran.empty());
}

// A worker asks Count while the main thread processes batches whose pieces raise, so that the rest
// of each batch is set aside and taken back over and over. The set-aside rest was read without
// the lock; ThreadSanitizer shows that race, and without it the figures must still add up.
TEST_F(QueueTest, CountFromAWorkerWhileRaisingBatchesAreSetAsideAndTakenBack) {
    constexpr int kPieces = 200;
    for (int i = 0; i < kPieces; ++i) {
        queue.Enqueue(MakeWork([i] {
            // Even positions raise: 100 of the 200 pieces.
            if (i % 2 == 0) throw sys::InvalidOperationException("raise");
        }));
    }
    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    std::atomic<int> outOfRange{0};
    std::thread worker([&] {
        while (!done.load()) {
            int n = queue.Count();
            if (n < 0 || n > kPieces) ++outOfRange;
            ++reads;
        }
    });
    // Waits for the worker's first read so that the two threads overlap, with a limit so that a
    // stalled worker cannot hang the test.
    for (int spin = 0; reads.load() == 0 && spin < 1000000; ++spin) std::this_thread::yield();
    int raises = 0;
    // Each call stops at the next even piece: the first runs 0, the second 1 and 2, and so on. The
    // 101st runs 199 without raising, so the limit of 200 calls leaves room.
    for (int p = 0; p < kPieces && queue.Count() > 0; ++p) {
        try {
            queue.Process();
        } catch (const sys::InvalidOperationException&) {
            ++raises;
        }
    }
    done = true;
    worker.join();
    EXPECT_EQ(raises, kPieces / 2);
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(outOfRange.load(), 0);
    EXPECT_GT(reads.load(), 0);
}

// ---- the manager in running frames ----

using ExecutionManagerTest = ExecutionTest;

TEST_F(ExecutionManagerTest, TwoWorkersEnqueueWhileFramesRun) {
    auto* manager = engine::SceneObject::Create("ExecutionManager")->AddComponent<ExecutionManager>();
    constexpr int kPerWorker = 20000;
    std::vector<int> runs(2 * kPerWorker, 0);
    // Starts at -1 so that index 0 already counts as an increase. Order is checked per worker,
    // since nothing fixes how the two interleave.
    std::vector<int> lastSeen = {-1, -1};
    bool outOfOrder = false;
    bool offMainThread = false;
    const auto mainThread = std::this_thread::get_id();
    int executed = 0;
    std::atomic<int> workersDone{0};

    auto produce = [&](int worker) {
        for (int i = 0; i < kPerWorker; ++i) {
            manager->EnqueueExecution(MakeWork([&, worker, i] {
                if (std::this_thread::get_id() != mainThread) offMainThread = true;
                if (i <= lastSeen[static_cast<std::size_t>(worker)]) outOfOrder = true;
                lastSeen[static_cast<std::size_t>(worker)] = i;
                // Each worker has its own block of slots: piece 5 of worker 1 is slot 20005.
                ++runs[static_cast<std::size_t>(worker * kPerWorker + i)];
                ++executed;
            }));
        }
        workersDone.fetch_add(1);
    };
    std::thread a(produce, 0);
    std::thread b(produce, 1);
    int frames = 0;
    // The workers are checked before the count. Once both are done nothing more can arrive, so an
    // empty queue read after that is final; the other way round, a late piece could be missed.
    while ((workersDone.load() < 2 || manager->Queue().Count() > 0) && frames < 1000000) {
        Step();
        ++frames;
    }
    a.join();
    b.join();
    Step();

    EXPECT_EQ(executed, 2 * kPerWorker);
    // Stops at the first wrong slot instead of printing up to 40000 failures.
    for (int count : runs) ASSERT_EQ(count, 1);
    EXPECT_FALSE(outOfOrder);
    EXPECT_FALSE(offMainThread);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ExecutionManagerTest, ARaisingPieceIsReportedAndTheRestRunsNextFrame) {
    auto* manager = engine::SceneObject::Create("ExecutionManager")->AddComponent<ExecutionManager>();
    std::vector<std::string> ran;
    manager->EnqueueExecution(MakeWork([&] { ran.push_back("a@" + std::to_string(engine::Time::frameCount())); }));
    manager->EnqueueExecution(MakeWork([] { throw sys::InvalidOperationException("piece failed"); }));
    manager->EnqueueExecution(MakeWork([&] { ran.push_back("c@" + std::to_string(engine::Time::frameCount())); }));
    Step(2);
    // The fixture has already run frame 1, so the two steps are frames 2 and 3. The raise ends
    // frame 2's processing after "a", and "c" follows one frame later.
    EXPECT_EQ(ran, (std::vector<std::string>{"a@2", "c@3"}));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], ::testing::HasSubstr("piece failed"));
}

}  // namespace
}  // namespace Quorvale::testing
