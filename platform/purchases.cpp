/*
 * Turns shop requests into callbacks on the shared queue and reports their outcome from there, so
 * no listener runs inside the call that made the request. A purchase goes from Purchase to
 * Complete, which charges coins at once or follows the provider mode for real money, and ends in
 * Raise. Balances change before the event is raised, so listeners already see the new amount.
 */
#include "platform/purchases.h"

#include <memory>

#include "engine/core/log.h"

namespace platform {

// On unknown text `out` keeps its old value.
bool ParseStoreProviderMode(const std::string& text, StoreProviderMode& out) {
  if (text == "approve")
    out = StoreProviderMode::Approve;
  else if (text == "decline")
    out = StoreProviderMode::Decline;
  else if (text == "ask")
    out = StoreProviderMode::Ask;
  else
    return false;
  return true;
}

Purchases::Purchases(Catalogue catalogue, PlayerData& data, CallbackQueue& queue)
    : catalogue_(std::move(catalogue)), data_(data), queue_(queue) {
  // Taken from the member, because the parameter has already been moved from.
  shopItems_.insert(catalogue_.shopItems.begin(), catalogue_.shopItems.end());
  // Headless runs have no dialog box; the texts are still kept for tests and scenarios.
  feedback_ = [](const std::string&) {};
}

void Purchases::Note(const std::string& text) const {
  if (catalogue_.logging) engine::Log::Info(text);
}

void Purchases::Purchase(const std::string& productId) {
  Note("purchases: buying " + productId);
  // Everything is decided at the pump, as a store's callback would arrive after the request.
  queue_.Post([this, productId] { Complete(productId); });
}

void Purchases::Complete(const std::string& productId) {
  const Product* product = catalogue_.FindProduct(productId);
  if (!product) {
    engine::Log::Warning("purchases: no product \"" + productId + "\" in the catalogue");
    return Fail(productId, "unknown product");
  }
  if (product->prices.empty()) return Fail(productId, "no price");
  if (!product->IsRealMoney()) {
    const int price = product->prices[0].amount;
    // The balance is checked when the callback runs, not at the request. With 120 coins and two
    // purchases at 100 queued, the first leaves 20 and the second fails.
    if (data_.Balance(kCoins) < price) return Fail(productId, "not enough coins");
    data_.AddCurrency(kCoins, -price);
    Note("purchases: " + productId + " paid " + std::to_string(price) + " coins");
    return Raise({PurchaseEventKind::PurchaseSucceeded, productId});
  }
  switch (mode_) {
    case StoreProviderMode::Approve:
      return CompleteRealMoney(*product, true, "");
    case StoreProviderMode::Decline:
      return CompleteRealMoney(*product, false, "declined by the store");
    case StoreProviderMode::Ask:
      break;
  }
  if (!dialog_) return CompleteRealMoney(*product, false, "no purchase dialog to ask the player");
  // The player may answer in any later frame; the answer is delivered at the pump after it.
  auto answered = std::make_shared<bool>(false);
  // The dialog may keep this callback longer than Purchases lives, so it tests alive_ through a
  // weak pointer before touching `this`. The shared `answered` flag makes a second answer count
  // for nothing, even from a copy of the callback.
  dialog_(*product, [this, productId, answered, alive = std::weak_ptr<bool>(alive_)](bool buy) {
    const auto stillOpen = alive.lock();
    if (*answered || !stillOpen || !*stillOpen) return;
    *answered = true;
    queue_.Post([this, productId, buy] {
      // Looked up again by id rather than holding a product pointer across frames, as the
      // catalogue can be changed from outside meanwhile.
      if (const Product* asked = catalogue_.FindProduct(productId))
        CompleteRealMoney(*asked, buy, buy ? "" : "cancelled by the player");
    });
  });
}

void Purchases::CompleteRealMoney(const Product& product, bool approved, const std::string& reason) {
  if (!approved) return Fail(product.id, reason);
  if (product.coins > 0) data_.AddCurrency(kCoins, product.coins);
  Note("purchases: " + product.id + " bought, " + std::to_string(product.coins) + " coins credited");
  Raise({PurchaseEventKind::PurchaseSucceeded, product.id});
}

void Purchases::Fail(const std::string& productId, const std::string& reason) {
  Note("purchases: " + productId + " failed (" + reason + ")");
  Raise({PurchaseEventKind::PurchaseFailed, productId, false, reason});
}

void Purchases::Consume(const std::string& productId) {
  queue_.Post([this, productId] {
    if (catalogue_.FindProduct(productId))
      Raise({PurchaseEventKind::ConsumeSucceeded, productId});
    else
      Raise({PurchaseEventKind::ConsumeFailed, productId, false, "unknown product"});
  });
}

void Purchases::RestorePurchases() {
  // The outcome is read when the callback runs, so a SetRestoreSucceeds made before the pump still
  // counts.
  queue_.Post([this] { Raise({PurchaseEventKind::RestoreFinished, "", restoreSucceeds_}); });
}

void Purchases::SelectItem(const std::string& productId) {
  queue_.Post([this, productId] { Raise({PurchaseEventKind::ItemSelected, productId}); });
}

void Purchases::DeselectItem(const std::string& productId) {
  queue_.Post([this, productId] { Raise({PurchaseEventKind::ItemDeselected, productId}); });
}

int Purchases::Subscribe(Listener listener) {
  // Ids start at 1 and are not reused, so an old id cannot remove a newer listener.
  listeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void Purchases::Unsubscribe(int id) {
  // The entry is emptied, not erased, because Raise may be walking the list by index; Raise drops
  // it afterwards.
  for (auto& entry : listeners_)
    if (entry.first == id) entry.second = nullptr;
}

void Purchases::Raise(PurchaseEvent event) {
  // Listeners may subscribe or unsubscribe while being told; only those present now hear this.
  const size_t count = listeners_.size();
  for (size_t i = 0; i < count; ++i) {
    // Called through a copy: a listener that subscribes another can make the vector reallocate,
    // which would destroy the function while it runs.
    Listener listener = listeners_[i].second;
    if (listener) listener(event);
  }
  std::erase_if(listeners_, [](const auto& entry) { return !entry.second; });
}

void Purchases::ShowFeedback(const std::string& text) {
  if (!feedback_) return;
  feedbackShown_.push_back(text);
  feedback_(text);
}

}  // namespace platform
