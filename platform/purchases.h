#pragma once
// The purchase package: buys catalogue products, keeps the coin balance and player data, and
// tells listeners how each request ended. Upgrades are paid in coins here; coin packs go to a
// local store provider that approves, declines or asks the player, as a real store would.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/callback_queue.h"
#include "platform/catalogue.h"
#include "platform/player_data.h"

namespace platform {

/// The currency upgrades are paid in and coin packs credit.
inline constexpr const char* kCoins = "coins";

/// What happened to a request.
enum class PurchaseEventKind {
  PurchaseSucceeded,
  PurchaseFailed,
  ConsumeSucceeded,
  ConsumeFailed,
  RestoreFinished,
  ItemSelected,
  ItemDeselected
};

/// One event; `reason` explains a failure ("not enough coins"), `success` a finished restore.
struct PurchaseEvent {
  PurchaseEventKind kind;
  std::string productId;
  bool success = true;
  std::string reason;
};

/// How the local store provider answers real-money purchases.
enum class StoreProviderMode { Approve, Decline, Ask };

/// Reads "approve", "decline" or "ask".
bool ParseStoreProviderMode(const std::string& text, StoreProviderMode& out);

/// The package itself: one per platform.
class Purchases {
 public:
  using Listener = std::function<void(const PurchaseEvent&)>;
  /// Shows the player a product and reports their answer (true: buy) whenever they give it.
  using PurchaseDialog = std::function<void(const Product&, std::function<void(bool)> answer)>;

  Purchases(Catalogue catalogue, PlayerData& data, CallbackQueue& queue);
  ~Purchases() { *alive_ = false; }
  Purchases(const Purchases&) = delete;
  Purchases& operator=(const Purchases&) = delete;

  /// The catalogue; price amounts may be rewritten (the upgrade shop writes the next level's price).
  Catalogue& GetCatalogue() { return catalogue_; }
  /// A product by id, or null.
  Product* FindProduct(const std::string& id) { return catalogue_.FindProduct(id); }

  /// Starts buying a product; its result arrives as an event at a later pump. Coin products are
  /// charged their first price's amount; real-money products go to the store provider. The
  /// package never raises an upgrade's level itself: the listener of the success does that.
  void Purchase(const std::string& productId);
  /// Consumes a bought product (consume succeeded, or failed for an unknown id).
  void Consume(const std::string& productId);
  /// Asks the store to restore earlier purchases; restore finished follows.
  void RestorePurchases();
  /// The player highlighted or left a product in a store list.
  void SelectItem(const std::string& productId);
  void DeselectItem(const std::string& productId);

  /// Adds a listener for every event; returns an id for Unsubscribe.
  int Subscribe(Listener listener);
  void Unsubscribe(int id);

  /// The logging flag: when set the package logs each request and its outcome.
  bool Logging() const { return catalogue_.logging; }
  void SetLogging(bool on) { catalogue_.logging = on; }

  /// Coins and player data.
  int Balance(const std::string& currency = kCoins) { return data_.Balance(currency); }
  int AddCurrency(const std::string& currency, int amount) { return data_.AddCurrency(currency, amount); }
  int GetPlayerDataInt(const std::string& key) { return data_.GetInt(key); }
  float GetPlayerDataFloat(const std::string& key) { return data_.GetFloat(key); }
  void SetPlayerDataInt(const std::string& key, int value) { data_.SetInt(key, value); }
  PlayerData& Data() { return data_; }

  /// The local store provider.
  void SetProviderMode(StoreProviderMode mode) { mode_ = mode; }
  StoreProviderMode ProviderMode() const { return mode_; }
  /// The dialog used in Ask mode (the window build installs one); without it Ask declines.
  void SetPurchaseDialog(PurchaseDialog dialog) { dialog_ = std::move(dialog); }
  /// Whether a restore reports success.
  void SetRestoreSucceeds(bool succeeds) { restoreSucceeds_ = succeeds; }

  /// The feedback window: a place to show the player a short text.
  bool HasFeedbackWindow() const { return static_cast<bool>(feedback_); }
  void SetFeedbackWindow(std::function<void(const std::string&)> window) { feedback_ = std::move(window); }
  /// Shows `text` when a window exists; every text shown is also kept in FeedbackShown.
  void ShowFeedback(const std::string& text);
  const std::vector<std::string>& FeedbackShown() const { return feedbackShown_; }

  /// Whether a shop item is already registered for a product.
  bool IsShopItemRegistered(const std::string& productId) const { return shopItems_.count(productId) != 0; }
  void RegisterShopItem(const std::string& productId) { shopItems_.insert(productId); }

 private:
  void Complete(const std::string& productId);
  void CompleteRealMoney(const Product& product, bool approved, const std::string& reason);
  void Raise(PurchaseEvent event);
  void Fail(const std::string& productId, const std::string& reason);
  void Note(const std::string& text) const;

  Catalogue catalogue_;
  PlayerData& data_;
  CallbackQueue& queue_;
  StoreProviderMode mode_ = StoreProviderMode::Approve;
  PurchaseDialog dialog_;
  bool restoreSucceeds_ = true;
  std::function<void(const std::string&)> feedback_;
  std::vector<std::string> feedbackShown_;
  std::set<std::string> shopItems_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListener_ = 1;
  // A dialog may answer after the platform closed; the answer is then dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
