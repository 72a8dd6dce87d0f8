/*
 * Checks the shop from request to outcome. Purchase and the other requests queue their work, and a
 * pump decides it, changes the balance and tells the subscribed listeners. Upgrades are paid in
 * coins from the player data, while coin packs go through a store provider whose mode approves,
 * declines or asks the player. The fixture records the outcomes in order, so a test makes
 * requests, pumps, and then compares events and balance. The last test checks the shipped
 * catalogue itself.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "platform_fixture.h"

namespace platform {
namespace {

class PurchasesTest : public test::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    Platform::OpenInMemory(test::Assets());
    // Subscribed before a test adds its own listener, and it stays subscribed, so it still records
    // outcomes after such a listener has left.
    Purchasing().Subscribe([this](const PurchaseEvent& event) { events.push_back(event); });
  }
  Purchases& Purchasing() { return Platform::Get().Purchasing(); }
  void Pump() { Platform::Get().PumpCallbacks(); }
  std::vector<PurchaseEvent> events;
};

TEST_F(PurchasesTest, AnUpgradeIsChargedItsFirstPriceAtTheNextPumpAndItsLevelIsLeftToTheListener) {
  Purchasing().AddCurrency(kCoins, 1000);
  Purchasing().SetPlayerDataInt("laser_damage1", 4);
  // The shop writes the price of the next level into the first price entry.
  Purchasing().FindProduct("laser_damage1")->prices[0].amount = 970;
  Purchasing().Purchase("laser_damage1");
  EXPECT_TRUE(events.empty()) << "nothing is decided inside the call";
  EXPECT_EQ(Purchasing().Balance(), 1000);
  Pump();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, PurchaseEventKind::PurchaseSucceeded);
  EXPECT_EQ(events[0].productId, "laser_damage1");
  EXPECT_EQ(Purchasing().Balance(), 30);
  // The purchase takes the coins, 1000 - 970 = 30, but leaves the stored level at 4; raising it is
  // up to the listener.
  EXPECT_EQ(Purchasing().GetPlayerDataInt("laser_damage1"), 4);
}

TEST_F(PurchasesTest, PurchasesThatCannotGoThroughFailWithAReasonAndChangeNothing) {
  struct Case {
    const char* product;
    int coins;
    StoreProviderMode mode;
    const char* reason;
  };
  // gun_range1 costs 90 coins, so 89 is the largest balance that must fail. The coin packs need no
  // coins, hence a balance of 0: there the provider mode decides. Asking with no dialog installed
  // has to fail at once, or the request would wait for an answer that cannot come.
  const Case cases[] = {
      {"gun_range1", 89, StoreProviderMode::Approve, "not enough coins"},
      {"no_such_product", 5000, StoreProviderMode::Approve, "unknown product"},
      {"", 5000, StoreProviderMode::Approve, "unknown product"},
      {"coin_pack1", 0, StoreProviderMode::Decline, "declined by the store"},
      {"coin_pack1", 0, StoreProviderMode::Ask, "no purchase dialog to ask the player"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product);
    // Sets the balance rather than adding to it, so a row does not inherit coins from the row
    // before.
    Platform::Get().Data().SetBalance(kCoins, c.coins);
    Purchasing().SetProviderMode(c.mode);
    events.clear();
    Purchasing().Purchase(c.product);
    Pump();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, PurchaseEventKind::PurchaseFailed);
    EXPECT_EQ(events[0].productId, c.product);
    EXPECT_EQ(events[0].reason, c.reason);
    EXPECT_EQ(Purchasing().Balance(), c.coins);
  }
}

TEST_F(PurchasesTest, AnUnknownProductIsAlsoNamedInAWarning) {
  // Logging is not switched on here: this warning does not depend on the flag that logs requests
  // and outcomes.
  engine::LogCapture log;
  Purchasing().Purchase("gun_range2");
  Pump();
  EXPECT_TRUE(log.Contains("purchases: no product \"gun_range2\" in the catalogue"));
}

TEST_F(PurchasesTest, ApprovedCoinPacksCreditTheirCatalogueCoins) {
  const std::pair<const char*, int> packs[] = {
      {"coin_pack1", 2000},  {"coin_pack2", 5500},   {"coin_pack3", 12000}, {"coin_pack4", 26000},
      {"coin_pack5", 75000}, {"coin_pack6", 200000}, {"first_pack", 2500}};
  // The balance carries over from pack to pack: 2000, 7500, 19500 and so on up to 323000, so a
  // pack credited twice or not at all shows at once.
  int expected = 0;
  for (const auto& [id, coins] : packs) {
    Purchasing().Purchase(id);
    Pump();
    expected += coins;
    EXPECT_EQ(Purchasing().Balance(), expected) << id;
    EXPECT_EQ(events.back().kind, PurchaseEventKind::PurchaseSucceeded);
    EXPECT_EQ(events.back().productId, id);
  }
}

TEST_F(PurchasesTest, AskingThePlayerWaitsForTheAnswerAndDeliversItAtTheNextPump) {
  Purchasing().SetProviderMode(StoreProviderMode::Ask);
  std::vector<std::pair<std::string, std::function<void(bool)>>> asked;
  Purchasing().SetPurchaseDialog([&](const Product& product, std::function<void(bool)> answer) {
    // The answer is copied out and called long after the dialog function has returned, so it must
    // not refer to anything local to that call.
    asked.emplace_back(product.title, answer);
  });
  Purchasing().Purchase("coin_pack2");
  Purchasing().Purchase("coin_pack3");
  Pump();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].first, "5500 Coins");
  Pump();
  EXPECT_TRUE(events.empty()) << "the player has not answered yet";
  // The answers come in the opposite order to the purchases, and the events follow the answers:
  // the refusal of coin_pack3 is told first.
  asked[1].second(false);
  asked[0].second(true);
  asked[0].second(false);  // a second answer to the same dialog is ignored
  EXPECT_TRUE(events.empty());
  Pump();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, PurchaseEventKind::PurchaseFailed);
  EXPECT_EQ(events[0].reason, "cancelled by the player");
  EXPECT_EQ(events[1].kind, PurchaseEventKind::PurchaseSucceeded);
  EXPECT_EQ(events[1].productId, "coin_pack2");
  // Only coin_pack2 was accepted, and its 5500 coins are credited once despite the second answer.
  EXPECT_EQ(Purchasing().Balance(), 5500);
}

TEST_F(PurchasesTest, AnAnswerThatComesAfterThePlatformClosedIsDropped) {
  Purchasing().SetProviderMode(StoreProviderMode::Ask);
  std::function<void(bool)> answer;
  Purchasing().SetPurchaseDialog([&](const Product&, std::function<void(bool)> reply) { answer = reply; });
  Purchasing().Purchase("coin_pack1");
  Pump();
  ASSERT_TRUE(answer);
  Platform::Close();
  // The answer outlives the platform that issued it, so calling it must not reach into the closed
  // one.
  answer(true);
  // Get opens a new in-memory platform here; a balance of 0 shows that the late approval did not
  // credit this one either.
  EXPECT_EQ(Platform::Get().Purchasing().Balance(), 0);
}

TEST_F(PurchasesTest, OtherRequestsReportInOrderAtThePump) {
  Purchasing().SetRestoreSucceeds(false);
  Purchasing().Consume("coin_pack1");
  Purchasing().Consume("nothing");
  Purchasing().RestorePurchases();
  Purchasing().SelectItem("coin_pack4");
  Purchasing().DeselectItem("coin_pack4");
  EXPECT_TRUE(events.empty());
  Pump();
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].kind, PurchaseEventKind::ConsumeSucceeded);
  EXPECT_EQ(events[1].kind, PurchaseEventKind::ConsumeFailed);
  EXPECT_EQ(events[1].productId, "nothing");
  EXPECT_EQ(events[2].kind, PurchaseEventKind::RestoreFinished);
  // A failed restore has no event kind of its own; the outcome is in the success field.
  EXPECT_FALSE(events[2].success);
  EXPECT_EQ(events[3].kind, PurchaseEventKind::ItemSelected);
  EXPECT_EQ(events[4].kind, PurchaseEventKind::ItemDeselected);
}

TEST_F(PurchasesTest, AListenerMayUnsubscribeOrBuyAgainWhileBeingTold) {
  Purchasing().AddCurrency(kCoins, 10000);
  // id is declared before the listener because the listener captures it by reference, while its
  // value is known only once Subscribe has returned.
  int told = 0, id = 0;
  id = Purchasing().Subscribe([&](const PurchaseEvent&) {
    ++told;
    Purchasing().Unsubscribe(id);
    Purchasing().Purchase("gun_crit1");  // completes at the next pump, not inside this one
  });
  Purchasing().Purchase("gun_range1");
  Pump();
  EXPECT_EQ(told, 1);
  // The purchase made by the listener is queued for the next pump. Finishing it inside the current
  // one would let a listener that buys again keep the pump from ending.
  EXPECT_EQ(events.size(), 1u);
  Pump();
  EXPECT_EQ(told, 1);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].productId, "gun_crit1");
}

TEST_F(PurchasesTest, PlayerDataReadsAsIntegerOrFloatAndAbsentIsZero) {
  PlayerData& data = Platform::Get().Data();
  EXPECT_EQ(data.GetInt("gun_range1"), 0);
  EXPECT_EQ(data.GetFloat("gun_range1"), 0.0f);
  data.SetInt("gun_range1", 3);
  EXPECT_EQ(data.GetFloat("gun_range1"), 3.0f);
  data.SetNumber("atom_stime1", 9.75);
  // Reading a fraction as an integer cuts it off: 9.75 gives 9, not 10.
  EXPECT_EQ(data.GetInt("atom_stime1"), 9);
  EXPECT_EQ(data.GetFloat("atom_stime1"), 9.75f);
  // AddCurrency returns the new balance, and a negative amount takes coins away.
  EXPECT_EQ(data.AddCurrency(kCoins, 500000), 500000);
  EXPECT_EQ(data.AddCurrency(kCoins, -1), 499999);
}

TEST_F(PurchasesTest, TheFeedbackWindowShowsTextsOnlyWhileItExists) {
  std::vector<std::string> shown;
  // A window counts as present from the start, before a display function is set.
  EXPECT_TRUE(Purchasing().HasFeedbackWindow());
  Purchasing().SetFeedbackWindow([&](const std::string& text) { shown.push_back(text); });
  Purchasing().ShowFeedback("Restored transactions!");
  // Passing nullptr removes the window. Text sent after that is neither shown nor added to
  // FeedbackShown.
  Purchasing().SetFeedbackWindow(nullptr);
  EXPECT_FALSE(Purchasing().HasFeedbackWindow());
  Purchasing().ShowFeedback("lost");
  EXPECT_EQ(shown, std::vector<std::string>{"Restored transactions!"});
  EXPECT_EQ(Purchasing().FeedbackShown(), std::vector<std::string>{"Restored transactions!"});
}

TEST_F(PurchasesTest, TheLoggingFlagLogsRequestsAndOutcomes) {
  engine::LogCapture log;
  Purchasing().Purchase("coin_pack1");
  Pump();
  EXPECT_TRUE(log.lines.empty());
  Purchasing().SetLogging(true);
  Purchasing().Purchase("coin_pack1");
  Pump();
  EXPECT_TRUE(log.Contains("purchases: buying coin_pack1"));
  EXPECT_TRUE(log.Contains("purchases: coin_pack1 bought, 2000 coins credited"));
}

TEST_F(PurchasesTest, ShopItemsCanBeRegisteredOncePerProduct) {
  EXPECT_FALSE(Purchasing().IsShopItemRegistered("gun_range1"));
  Purchasing().RegisterShopItem("gun_range1");
  EXPECT_TRUE(Purchasing().IsShopItemRegistered("gun_range1"));
}

TEST_F(PurchasesTest, TheShippedCatalogueSellsEveryUpgradeForCoinsAndThePacksForMoney) {
  // The ids are compared as exact text and in catalogue order, so irregular spellings such as
  // "lighting_range1" or "ice_crit" must stay as they are: player data and purchases use the same
  // keys.
  const std::vector<std::pair<std::string, std::vector<std::string>>> tabs = {
      {"gun", {"gun_range1", "gun_damage1", "gun_crit1", "gun_stun1", "gun_pshield1"}},
      {"slow", {"slow_range1", "slow_damage1", "slow_time1", "slow_cooldown1"}},
      {"missile",
       {"missile_range1", "missile_cooldown1", "missile_damage1", "missile_crit1", "missile_aoe1"}},
      {"laser",
       {"laser_range1", "laser_cooldown1", "laser_damage1", "laser_crit1", "laser_bshield1",
        "laser_pshield1"}},
      {"power", {"power_range1", "power_damage1"}},
      {"ice", {"ice_cooldown1", "ice_damage1", "ice_slow_mul1", "ice_slow_time1", "ice_crit"}},
      {"lightning",
       {"lighting_range1", "lighting_cooldown1", "lighting_damage1", "lighting_stime1", "lighting_schance1",
        "lighting_crit1"}},
      {"abilities",
       {"buff_damage1", "buff_cooldown1", "buff_time1", "atom_damage1", "atom_cooldown1", "atom_stime1"}},
  };
  const Catalogue& catalogue = Purchasing().GetCatalogue();
  size_t upgrades = 0;
  for (const auto& [category, ids] : tabs) {
    std::vector<std::string> listed;
    for (const Product* product : catalogue.ProductsIn(category)) {
      listed.push_back(product->id);
      EXPECT_FALSE(product->IsRealMoney()) << product->id;
      // The first price entry is the one a purchase charges, so it has to be above zero.
      EXPECT_GT(product->prices[0].amount, 0) << product->id;
      EXPECT_FALSE(product->InactiveIn(catalogue.currentStore)) << product->id;
    }
    EXPECT_EQ(listed, ids) << category;
    upgrades += listed.size();
  }
  EXPECT_EQ(upgrades, 39u);
  EXPECT_EQ(catalogue.FindProduct("gun_range1")->prices[0].amount, 90);
  std::vector<std::string> packs;
  for (const Product* product : catalogue.ProductsIn("coin_packs")) {
    packs.push_back(product->id);
    EXPECT_TRUE(product->IsRealMoney());
    // Real-money products carry their price as text for display.
    EXPECT_FALSE(product->prices[0].text.empty());
  }
  EXPECT_EQ(packs, (std::vector<std::string>{"coin_pack1", "coin_pack2", "coin_pack3", "coin_pack4",
                                             "coin_pack5", "coin_pack6"}));
  // The first-purchase offer is not one of the coin store's packs.
  EXPECT_NE(catalogue.FindProduct("first_pack")->categoryId, "coin_packs");
  ASSERT_NE(catalogue.FindProduct("restore"), nullptr);
  // 39 upgrades, 6 coin packs, and the two entries first_pack and restore make 47. A product added
  // to the catalogue has to be counted here as well.
  EXPECT_EQ(catalogue.products.size(), 39u + 6u + 2u);
}

}  // namespace
}  // namespace platform
