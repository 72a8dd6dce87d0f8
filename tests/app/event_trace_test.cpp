/*
 * Checks the event trace from both ends. The first test registers observers, raises events and
 * removes an observer in the middle of a raise; the second builds the JSON arguments that describe
 * objects and items. Observers are registered on EventTrace itself, so one left over from
 * elsewhere would make the final Observed check fail.
 */
#include <gtest/gtest.h>

#include "engine/core/event_trace.h"
#include "engine/core/scene_fixture.h"

namespace engine {

TEST(EventTrace, ObserversSeeEveryRaiseUntilTheyLeaveEvenFromInsideARaise) {
  std::vector<std::string> seen;
  int second = 0;
  // Captures second by reference: its id is assigned only by the next registration, yet must be
  // known when the first raise runs this.
  int first = EventTrace::AddObserver([&](const std::string& name, const Json& args) {
    seen.push_back(name + args.dump());
    EventTrace::RemoveObserver(second);  // the raise in progress still reaches it
  });
  int secondCalls = 0;
  second = EventTrace::AddObserver([&](const std::string&, const Json&) { ++secondCalls; });
  EXPECT_TRUE(EventTrace::Observed());
  EventTrace::Raise("onLifeE", Json::array({-1}));
  EventTrace::Raise("onWaveE");
  EventTrace::RemoveObserver(first);
  EventTrace::Raise("onUnheardE");
  EXPECT_FALSE(EventTrace::Observed());
  EXPECT_EQ(seen, (std::vector<std::string>{"onLifeE[-1]", "onWaveE[]"}));
  // The one call comes from onLifeE; by onWaveE it is gone.
  EXPECT_EQ(secondCalls, 1);
}

TEST_F(SceneFixture, EventArgumentsRecordNamesAndIdsAtTheMomentOfTheRaise) {
  ASSERT_TRUE(LoadScene("s", R"j({"objects": [{"name": "Runner(Clone)"}]})j"));
  SceneObject* runner = SceneManager::ActiveScene()->FindPath("Runner(Clone)");
  Json unit = EventTrace::UnitArg(runner, "Runner");
  EXPECT_EQ(unit["object"], "Runner(Clone)");
  EXPECT_EQ(unit["unitName"], "Runner");
  EXPECT_EQ(unit["instanceID"], runner->GetHandle().index);
  EXPECT_EQ(EventTrace::ObjectArg(runner)["object"], "Runner(Clone)");
  EXPECT_TRUE(EventTrace::UnitArg(nullptr, "x").is_null());
  EXPECT_EQ(EventTrace::ItemArg(2, "Airstrike"), (Json{{"ID", 2}, {"name", "Airstrike"}}));
}

}  // namespace engine
