#include "platform/catalogue.h"

#include <set>

#include "platform/json_reader.h"

namespace platform {

using nlohmann::json;

namespace {

bool HasInactiveEntry(const std::vector<StoreEntry>& stores, const std::string& store) {
  for (const auto& entry : stores)
    if (entry.store == store && !entry.active) return true;
  return false;
}

bool ReadStores(JsonReader& reader, const json& owner, const std::string& pointer,
                std::vector<StoreEntry>& out) {
  const json* stores = reader.Member(owner, pointer, "stores", false);
  if (!stores) return !reader.Error();
  const std::string at = JsonReader::Child(pointer, "stores");
  if (!reader.ExpectArray(*stores, at)) return false;
  for (size_t i = 0; i < stores->size(); ++i) {
    const json& item = (*stores)[i];
    const std::string itemAt = JsonReader::Child(at, i);
    StoreEntry entry;
    if (!reader.ExpectObject(item, itemAt) || !reader.String(item, itemAt, "store", entry.store, true) ||
        !reader.Bool(item, itemAt, "active", entry.active, false))
      return false;
    out.push_back(entry);
  }
  return true;
}

bool ReadPrices(JsonReader& reader, const json& product, const std::string& pointer,
                std::vector<PriceEntry>& out) {
  const json* prices = reader.Member(product, pointer, "prices", true);
  const std::string at = JsonReader::Child(pointer, "prices");
  if (!prices || !reader.ExpectArray(*prices, at)) return false;
  for (size_t i = 0; i < prices->size(); ++i) {
    const json& item = (*prices)[i];
    const std::string itemAt = JsonReader::Child(at, i);
    PriceEntry price;
    if (!reader.ExpectObject(item, itemAt) || !reader.Int(item, itemAt, "type", price.type, true) ||
        !reader.Int(item, itemAt, "amount", price.amount, true) ||
        !reader.String(item, itemAt, "text", price.text, false))
      return false;
    if (price.amount < 0)
      return reader.Fail(JsonReader::Child(itemAt, "amount"), "expected an amount of 0 or more");
    out.push_back(price);
  }
  return true;
}

bool ReadCategories(JsonReader& reader, const json& root, Catalogue& out) {
  const json* categories = reader.Member(root, "", "categories", true);
  if (!categories || !reader.ExpectArray(*categories, "/categories")) return false;
  std::set<std::string> seen;
  for (size_t i = 0; i < categories->size(); ++i) {
    const json& item = (*categories)[i];
    const std::string at = JsonReader::Child("/categories", i);
    Category category;
    if (!reader.ExpectObject(item, at) || !reader.String(item, at, "id", category.id, true) ||
        !reader.String(item, at, "title", category.title, false) ||
        !ReadStores(reader, item, at, category.stores))
      return false;
    if (!seen.insert(category.id).second)
      return reader.Fail(JsonReader::Child(at, "id"),
                         "expected a category id not used before (\"" + category.id + "\")");
    out.categories.push_back(std::move(category));
  }
  return true;
}

bool ReadProducts(JsonReader& reader, const json& root, Catalogue& out) {
  const json* products = reader.Member(root, "", "products", true);
  if (!products || !reader.ExpectArray(*products, "/products")) return false;
  std::set<std::string> seen;
  for (size_t i = 0; i < products->size(); ++i) {
    const json& item = (*products)[i];
    const std::string at = JsonReader::Child("/products", i);
    Product product;
    if (!reader.ExpectObject(item, at) || !reader.String(item, at, "id", product.id, true) ||
        !reader.String(item, at, "category", product.categoryId, true) ||
        !reader.String(item, at, "icon", product.icon, false) ||
        !reader.String(item, at, "title", product.title, false) ||
        !reader.String(item, at, "description", product.description, false) ||
        !ReadPrices(reader, item, at, product.prices) || !ReadStores(reader, item, at, product.stores) ||
        !reader.Int(item, at, "coins", product.coins, false))
      return false;
    if (!seen.insert(product.id).second)
      return reader.Fail(JsonReader::Child(at, "id"),
                         "expected a product id not used before (\"" + product.id + "\")");
    if (!out.FindCategory(product.categoryId))
      return reader.Fail(
          JsonReader::Child(at, "category"),
          "expected the id of a category listed under /categories (\"" + product.categoryId + "\")");
    if (product.coins < 0) return reader.Fail(JsonReader::Child(at, "coins"), "expected 0 or more coins");
    out.products.push_back(std::move(product));
  }
  return true;
}

bool ReadShopItems(JsonReader& reader, const json& root, Catalogue& out) {
  const json* items = reader.Member(root, "", "shopItems", false);
  if (!items) return !reader.Error();
  if (!reader.ExpectArray(*items, "/shopItems")) return false;
  for (size_t i = 0; i < items->size(); ++i) {
    const std::string at = JsonReader::Child("/shopItems", i);
    if (!(*items)[i].is_string()) return reader.Fail(at, "expected a product id");
    const std::string id = (*items)[i].get<std::string>();
    if (!out.FindProduct(id)) return reader.Fail(at, "expected the id of a listed product (\"" + id + "\")");
    out.shopItems.push_back(id);
  }
  return true;
}

}  // namespace

bool Product::InactiveIn(const std::string& store) const { return HasInactiveEntry(stores, store); }
bool Category::InactiveIn(const std::string& store) const { return HasInactiveEntry(stores, store); }

const Product* Catalogue::FindProduct(const std::string& id) const {
  for (const auto& product : products)
    if (product.id == id) return &product;
  return nullptr;
}

Product* Catalogue::FindProduct(const std::string& id) {
  return const_cast<Product*>(static_cast<const Catalogue&>(*this).FindProduct(id));
}

const Category* Catalogue::FindCategory(const std::string& id) const {
  for (const auto& category : categories)
    if (category.id == id) return &category;
  return nullptr;
}

std::vector<const Product*> Catalogue::ProductsIn(const std::string& categoryId) const {
  std::vector<const Product*> found;
  for (const auto& product : products)
    if (product.categoryId == categoryId) found.push_back(&product);
  return found;
}

ContentResult LoadCatalogue(const std::string& path, Catalogue& out) {
  json root;
  if (auto error = ParseJsonFile(path, root)) return error;
  JsonReader reader(path);
  Catalogue catalogue;
  if (reader.ExpectObject(root, "") &&
      reader.String(root, "", "currentStore", catalogue.currentStore, false) &&
      reader.Bool(root, "", "logging", catalogue.logging, false) && ReadCategories(reader, root, catalogue) &&
      ReadProducts(reader, root, catalogue) && ReadShopItems(reader, root, catalogue)) {
    out = std::move(catalogue);
    return std::nullopt;
  }
  return reader.Error();
}

}  // namespace platform
