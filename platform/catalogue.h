#pragma once
// The product catalogue of the purchase package, as authored in assets/catalogue.json: upgrades
// sold for coins, coin packs sold for real money, and their categories (one per shop tab).

#include <string>
#include <vector>

#include "engine/assets/content_error.h"
#include "engine/core/reflection.h"

namespace platform {

/// One way a product can be paid: type 0 is real money (shown as `text`), any other type coins.
struct PriceEntry {
  GARRISON_RECORD(PriceEntry)
  int type = 0;
  int amount = 0;
  std::string text;

  friend bool operator==(const PriceEntry&, const PriceEntry&) = default;
};

/// Whether a product or category is offered in a given store.
struct StoreEntry {
  GARRISON_RECORD(StoreEntry)
  std::string store;
  bool active = true;

  friend bool operator==(const StoreEntry&, const StoreEntry&) = default;
};

/// A sellable product.
struct Product {
  GARRISON_RECORD(Product)
  std::string id;
  std::string categoryId;
  std::string icon;
  std::string title;
  std::string description;
  std::vector<PriceEntry> prices;
  std::vector<StoreEntry> stores;
  /// Coins credited when a real-money purchase of it succeeds (the coin packs).
  int coins = 0;

  /// Paid in real money: its first price entry has type 0.
  bool IsRealMoney() const { return !prices.empty() && prices[0].type == 0; }
  /// Has a store entry for `store` that is switched off.
  bool InactiveIn(const std::string& store) const;

  friend bool operator==(const Product&, const Product&) = default;
};

/// A group of products (a shop tab, the coin packs).
struct Category {
  GARRISON_RECORD(Category)
  std::string id;
  std::string title;
  std::vector<StoreEntry> stores;

  bool InactiveIn(const std::string& store) const;

  friend bool operator==(const Category&, const Category&) = default;
};

/// Products and categories in authored order.
struct Catalogue {
  GARRISON_RECORD(Catalogue)
  std::string currentStore = "local";
  bool logging = false;
  std::vector<Category> categories;
  std::vector<Product> products;
  /// Products whose shop item is registered up front.
  std::vector<std::string> shopItems;

  const Product* FindProduct(const std::string& id) const;
  Product* FindProduct(const std::string& id);
  const Category* FindCategory(const std::string& id) const;
  /// The products of a category, in catalogue order.
  std::vector<const Product*> ProductsIn(const std::string& categoryId) const;
};

/// Reads a catalogue file; the first problem is returned with its file and JSON location.
engine::ContentResult<Catalogue> LoadCatalogue(const std::string& path);

}  // namespace platform
