// The session statistics: the money formulas as a table (single precision, halves to even), the
// bonuses and their order, rush hour per green wave, the target, and the crashed vehicle list.
#include <string>
#include <vector>

#include "game/junction/JunctionNotifications.hpp"
#include "game/junction/game/MiniGameSessionStatisticsManager.hpp"
#include "tests/game/junction/junction_fixture.hpp"

namespace Fennmoor::JunctionTests {
namespace {

// Feeds passes and crashes of hand-made vehicles to the session statistics and checks score,
// bonuses, money and the order of the notifications. This subclass replaces the level data, target
// and vehicle value with plain members, so a test tunes the manager by assignment before the pass
// that should use it. An initialiser acquires it, and the fixture writes bonus, score and target
// notifications into one list, which makes their relative order visible. Table tests call TearDown
// and SetUp between rows because score, bonuses and waves add up over a session.
class ScoringStatistics : public engine::ComponentT<ScoringStatistics, MiniGameSessionStatisticsManager> {
public:
    ScoringStatistics() = default;
    // The notification listener is a virtual base, so the most derived class constructs it, here
    // afresh and not from the source. The members below are not copied either: a copy starts with
    // target 20 and value 1.
    ScoringStatistics(const ScoringStatistics& other)
        : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}
    DataStorageMiniGameNode tuning;
    int target = 20;
    int value = 1;

protected:
    // Hands out the member's address, so a change a test makes to the tuning shows the next time
    // the manager asks.
    const DataStorageMiniGameNode* MiniGameData() const override { return &tuning; }
    int TargetScoreOfLevel() const override { return target; }
    // The type id is ignored, so a cash van in the player's lane is worth as much as a compact.
    int VehicleValue(const std::string&) const override { return value; }
};

// Stands in for the game's own start-up. The statistics pointer stays null until OnInitialise has
// run, and the base step goes first.
class ScoringInitialiser : public engine::ComponentT<ScoringInitialiser, Quorvale::Initialiser> {
public:
    ScoringStatistics* statistics = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        statistics = AcquireManager<ScoringStatistics>();
    }
};

// The defaults describe a plain scoring pass: player lane, lane 0, one second spent standing and
// no near miss. Tests set the standing time to 0 on the pass that should earn the non-stop bonus.
struct PassingVehicle : IMiniGameVehicle {
    std::string type = "compact";
    bool player = true;
    int lane = 0;
    float stationary = 1.0f;
    bool nearMiss = false;
    int wave = 0;
    const std::string& VehicleTypeId() const override { return type; }
    bool InPlayerLane() const override { return player; }
    int LaneId() const override { return lane; }
    float TotalStationaryTime() const override { return stationary; }
    bool NearMiss() const override { return nearMiss; }
    int TrafficLightGoWave() const override { return wave; }
};

// Has no behaviour of its own; it only serves as the identity under which the fixture subscribes.
class ScoringEar : public Quorvale::NotificationManagement::INotificationListener {};

class StatisticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        // Needed because table tests call SetUp again on the same fixture object, where the list
        // would still hold the previous row's entries.
        heard.clear();
        (void)Quorvale::KilnAsyncExecution::OfRoot();
        initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<ScoringInitialiser>();
        driver.Step();
        stats = initialiser->statistics;
        // A frame has run by now, so a null pointer means OnInitialise did not do its work; the
        // assert leaves SetUp before the pointer is used.
        ASSERT_NE(stats, nullptr);
        stats->Listen<NotificationMiniGameBonus>(&ear, std::function<void(const NotificationMiniGameBonus&)>(
                                                           [this](const NotificationMiniGameBonus& b) {
                                                               heard.push_back(std::string(sys::EnumName(b.BonusType)));
                                                           }));
        stats->Listen<NotificationInGameScoreUpdated>(
            &ear, std::function<void(const NotificationInGameScoreUpdated&)>([this](const NotificationInGameScoreUpdated& u) {
                // Score first, then the percentage of the target: 6 points towards 10 are written
                // as "score 6 60".
                heard.push_back("score " + std::to_string(u.currentScore) + " " + std::to_string(u.percentageComplete));
            }));
        stats->Listen<NotificationTargetScoreReached>(&ear, std::function<void(const NotificationTargetScoreReached&)>(
                                                                [this](const NotificationTargetScoreReached&) { heard.push_back("target"); }));
    }
    void TearDown() override { engine::Runtime::Reset(); }
    // The vehicle is passed by address and is usually a local of the caller's loop. The tests rely
    // on the pass being handled before Trigger returns, as they read the results on the next line.
    void Pass(const PassingVehicle& vehicle) { stats->Trigger(NotificationVehiclePassedJunction(&vehicle, {})); }

    engine::HeadlessDriver driver{0.02};
    ScoringInitialiser* initialiser = nullptr;
    ScoringStatistics* stats = nullptr;
    ScoringEar ear;
    std::vector<std::string> heard;
};

// The first row of numbers is the input and the second the expected result. The bonus input is the
// percentage a single non-stop pass earns, and maxBonus is the share of the main cash that a full
// 100 percent bonus would pay.
struct MoneyCase {
    const char* what;
    int capacity, production, target, score, bonus, maxBonus;
    int progress, cleared, main, bonusMoney, total, shy;
};

TEST_F(StatisticsTest, TheMoneyFormulasRoundHalvesToEven) {
    // The first case traced: 10 of 20 is progress 50, and at production 80 that clears 40 percent,
    // so 400 of 1000. The bonus is 400 x 30% x 50% = 60, the total 460. The shortfall of 600 is
    // capacity less the main cash, with the bonus left out.
    const MoneyCase cases[] = {
        {"the worked example", 1000, 80, 20, 10, 30, 50, 50, 40, 400, 60, 460, 600},
        {"score 1 of 200: 0.5 rounds to 0", 1000, 100, 200, 1, 0, 50, 0, 0, 0, 0, 0, 1000},
        {"score 3 of 200: 1.5 rounds to 2", 1000, 100, 200, 3, 0, 50, 2, 2, 20, 0, 20, 980},
        {"an event game: production 100", 420, 100, 20, 7, 0, 50, 35, 35, 147, 0, 147, 273},
        {"a full game with the bonus at 100", 1000, 80, 20, 20, 100, 50, 100, 80, 800, 400, 1200, 200},
        {"no target: no progress, no division by zero", 1000, 80, 0, 0, 0, 50, 0, 0, 0, 0, 0, 1000},
    };
    for (const MoneyCase& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        stats->SetInitialValues(c.capacity, c.production);
        stats->target = c.target;
        stats->tuning.maxBonusPercentage = c.maxBonus;
        stats->tuning.nonStopBonusPercentage = c.bonus;
        // One vehicle carries the whole score, so the non-stop bonus is earned once and its
        // percentage equals the table's figure.
        stats->value = c.score;
        // With a score of 0 no vehicle passes at all, as even a worthless pass would earn the
        // bonus.
        if (c.score > 0) {
            PassingVehicle v;
            v.stationary = 0.0f;
            Pass(v);
        }
        EXPECT_EQ(stats->MiniGameProgressPercentage(), c.progress);
        EXPECT_EQ(stats->PercentageOfFullCapacityJunctionCleared(), c.cleared);
        EXPECT_EQ(stats->CashCollectedIgnoringBonuses(), c.main);
        EXPECT_EQ(stats->BonusCashCollected(), c.bonusMoney);
        EXPECT_EQ(stats->TotalCashCollected(), c.total);
        EXPECT_EQ(stats->CashCollectedShyOfFullJunctionCash(), c.shy);
        EXPECT_EQ(stats->JunctionCapacityAtStartOfGameplay(), c.capacity);
    }
}

TEST_F(StatisticsTest, TheBonusWithTheCashVanAddsTheVansValueOnceItHasPassed) {
    // The worked example: bonus money 60, short of full 600 at progress 50, so the van carries 300.
    stats->SetInitialValues(1000, 80);
    stats->tuning.maxBonusPercentage = 50;
    stats->tuning.nonStopBonusPercentage = 30;
    // Ten points towards the default target of 20 give the progress of 50 that the figures above
    // rest on.
    stats->value = 10;
    PassingVehicle scoring;
    scoring.stationary = 0.0f;
    Pass(scoring);
    EXPECT_EQ(stats->BonusCashCollectedWithCashVan(), 60) << "no van yet";
    PassingVehicle van;
    van.type = GameManager::cashVanId;
    // Outside the player's lane the van adds no score. In it, another 10 points would reach the
    // target and move the progress away from 50.
    van.player = false;
    Pass(van);
    // The plain bonus of 60 plus the van's 300, which is half of the 600 shortfall.
    EXPECT_EQ(stats->BonusCashCollectedWithCashVan(), 360);
    EXPECT_EQ(stats->BonusCashCollected(), 60) << "the plain bonus leaves the van out";
}

TEST_F(StatisticsTest, BonusesComeInOrderBeforeTheScoreAndTheTotalStopsAt100) {
    stats->tuning.nonStopBonusPercentage = 40;
    stats->tuning.nearMissBonusPercentage = 40;
    // Three bonuses of 40 come to 120, which puts the last pass over the limit of 100.
    stats->tuning.rushHourBonusPercnetage = 40;
    // Kept well above the ten passes of this test, since passes after the target are ignored.
    stats->target = 100;
    // Two of each lane in wave 5, then the third of lane 2 makes every lane reach 3.
    for (int lane : {0, 1, 2, 0, 1, 2, 0, 1}) {
        PassingVehicle v;
        v.lane = lane;
        v.wave = 5;
        Pass(v);
    }
    // Drops the notifications of the eight preparing passes so that the comparison sees the last
    // vehicle alone.
    heard.clear();
    PassingVehicle last;
    last.lane = 2;
    last.wave = 5;
    last.stationary = 0.0f;
    last.nearMiss = true;
    Pass(last);
    // The ninth pass at value 1 gives score 9, which is 9 percent of 100. The bonuses are
    // announced before it, in this fixed order.
    EXPECT_EQ(heard, (std::vector<std::string>{"NonStop", "NearMiss", "RushHour", "score 9 9"}));
    EXPECT_EQ(stats->TotalBonusPercentageComplete(), 100);
    // At 100 a bonus is still announced.
    heard.clear();
    // The same vehicle is now the fourth of lane 2 in wave 5. That wave has already paid, so rush
    // hour is missing from the list while the other two bonuses return.
    Pass(last);
    EXPECT_EQ(heard, (std::vector<std::string>{"NonStop", "NearMiss", "score 10 10"}));
    EXPECT_EQ(stats->TotalBonusPercentageComplete(), 100);
}

TEST_F(StatisticsTest, RushHourPaysOncePerWaveAndNeedsEveryLane) {
    struct Case {
        const char* what;
        std::vector<int> lanes;
        int bonuses;
    };
    // The road has lanes 0 to 2, and each needs three passes within one wave. In the last row
    // lanes 0 and 1 reach three, but the passes in lane 3 do not stand in for lane 2.
    const Case cases[] = {
        {"3, 3, 3 pays", {0, 1, 2, 0, 1, 2, 0, 1, 2}, 1},
        {"3, 3, 2 pays nothing", {0, 1, 2, 0, 1, 2, 0, 1}, 0},
        {"a fourth in a paid wave pays no second bonus", {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2}, 1},
        {"a lane outside the road is not counted", {0, 1, 3, 0, 1, 3, 0, 1, 3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        stats->target = 1000;
        stats->tuning.rushHourBonusPercnetage = 10;
        for (int lane : c.lanes) {
            PassingVehicle v;
            v.lane = lane;
            v.wave = 2;
            Pass(v);
        }
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "RushHour"), c.bonuses);
    }
    // Different waves count apart.
    TearDown();
    SetUp();
    stats->target = 1000;
    for (int i = 0; i < 9; ++i) {
        PassingVehicle v;
        v.lane = i % 3;
        // Each lane gets three passes in total, but two fall in wave 1 and one in wave 2. A count
        // that ignored the wave would pay here.
        v.wave = i < 6 ? 1 : 2;
        Pass(v);
    }
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "RushHour"), 0);
}

TEST_F(StatisticsTest, TheTargetPassCarriesTheUnclampedScoreAndLaterPassesChangeNothing) {
    stats->target = 10;
    stats->value = 6;
    PassingVehicle v;
    Pass(v);
    Pass(v);
    // The second pass brings 12 points against a target of 10: the notification reports 12 while
    // its percentage stops at 100, and the target message comes after the score.
    EXPECT_EQ(heard, (std::vector<std::string>{"score 6 60", "score 12 100", "target"}));
    // The stored score is held at the target even though the notification carried 12.
    EXPECT_EQ(stats->Score(), 10);
    heard.clear();
    PassingVehicle van;
    // This van is in the player's lane, so before the target it would both score and be noted as
    // passed.
    van.type = GameManager::cashVanId;
    Pass(van);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(stats->HasPassedCashVan()) << "a pass after the target changes nothing";
}

TEST_F(StatisticsTest, ACashVanInACrossingLaneIsSeenButScoresNothing) {
    PassingVehicle van;
    van.type = GameManager::cashVanId;
    van.player = false;
    // Zero standing time would earn a non-stop bonus in the player's lane. The empty list at the
    // end shows that the lane rules out bonuses as well as score, while the van is noted whatever
    // its lane.
    van.stationary = 0.0f;
    Pass(van);
    EXPECT_TRUE(stats->HasPassedCashVan());
    EXPECT_EQ(stats->Score(), 0);
    EXPECT_TRUE(heard.empty());
}

TEST_F(StatisticsTest, ACrashedTypeIsListedOnceInOrderOfFirstCrash) {
    // Two different vehicle objects share the type "van", so the list must compare type ids and
    // not addresses.
    PassingVehicle van, compact, again;
    van.type = "van";
    compact.type = "compact";
    again.type = "van";
    for (const PassingVehicle* v : {&van, &compact, &again}) stats->Trigger(NotificationVehicleCollision(v));
    EXPECT_EQ(stats->CrashedVehicleIds(), (std::vector<std::string>{"van", "compact"}));
}

}  // namespace
}  // namespace Fennmoor::JunctionTests
