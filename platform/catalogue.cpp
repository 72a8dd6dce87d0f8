/*
 * Ties the catalogue's records to their JSON keys and turns a file into a checked Catalogue.
 * LoadCatalogue parses the JSON, fills the records through the registrations below, then runs
 * CheckCatalogue, so a caller gets either a catalogue whose cross-references hold or the first
 * error. The lookups scan linearly and return pointers into the catalogue's own vectors, which
 * adding or removing elements can invalidate.
 */
#include "platform/catalogue.h"

#include <set>

#include "engine/assets/json_values.h"

namespace platform {

GARRISON_REGISTER_RECORD(PriceEntry) {
  r.Required("type", &PriceEntry::type);
  r.Required("amount", &PriceEntry::amount);
  r.Field("text", &PriceEntry::text);
}

GARRISON_REGISTER_RECORD(StoreEntry) {
  r.Required("store", &StoreEntry::store);
  r.Field("active", &StoreEntry::active);
}

GARRISON_REGISTER_RECORD(Product) {
  r.Required("id", &Product::id);
  // The JSON key differs from the member name; CheckCatalogue reports the key, as that is what an
  // author sees in the file.
  r.Required("category", &Product::categoryId);
  r.Field("icon", &Product::icon);
  r.Field("title", &Product::title);
  r.Field("description", &Product::description);
  r.Required("prices", &Product::prices);
  r.Field("stores", &Product::stores);
  r.Field("coins", &Product::coins);
}

GARRISON_REGISTER_RECORD(Category) {
  r.Required("id", &Category::id);
  r.Field("title", &Category::title);
  r.Field("stores", &Category::stores);
}

GARRISON_REGISTER_RECORD(Catalogue) {
  r.Field("currentStore", &Catalogue::currentStore);
  r.Field("logging", &Catalogue::logging);
  r.Required("categories", &Catalogue::categories);
  r.Required("products", &Catalogue::products);
  r.Field("shopItems", &Catalogue::shopItems);
}

namespace {

// A store without an entry is not inactive, and with duplicate entries a single inactive one is
// enough.
bool HasInactiveEntry(const std::vector<StoreEntry>& stores, const std::string& store) {
  for (const auto& entry : stores)
    if (entry.store == store && !entry.active) return true;
  return false;
}

// What the field types alone cannot say: ids are unique, products name listed categories, and
// no price or coin count is negative.
engine::ContentResult<> CheckCatalogue(const Catalogue& catalogue, const std::string& file) {
  // Builds the error location from the list name, index and field: ("products", 3, "id") points at
  // the id of the fourth product.
  auto at = [&](const std::string& list, std::size_t i, const std::string& field) {
    return engine::JsonPointerJoin(engine::JsonPointerJoin("/" + list, i), field);
  };
  std::set<std::string> seen;
  for (std::size_t i = 0; i < catalogue.categories.size(); ++i) {
    const Category& category = catalogue.categories[i];
    if (!seen.insert(category.id).second)
      return engine::ContentError{file, at("categories", i, "id"),
                                  "expected a category id not used before (\"" + category.id + "\")"};
  }
  // The set is reused, so without clearing it a product could not share an id with a category.
  seen.clear();
  for (std::size_t i = 0; i < catalogue.products.size(); ++i) {
    const Product& product = catalogue.products[i];
    if (!seen.insert(product.id).second)
      return engine::ContentError{file, at("products", i, "id"),
                                  "expected a product id not used before (\"" + product.id + "\")"};
    if (!catalogue.FindCategory(product.categoryId))
      return engine::ContentError{
          file, at("products", i, "category"),
          "expected the id of a category listed under /categories (\"" + product.categoryId + "\")"};
    // An empty price list and an amount of 0 both pass. An amount of -5 in the first price of the
    // fourth product is reported at /products/3/prices/0/amount.
    for (std::size_t p = 0; p < product.prices.size(); ++p)
      if (product.prices[p].amount < 0)
        return engine::ContentError{file, engine::JsonPointerJoin(at("products", i, "prices"), p) + "/amount",
                                    "expected an amount of 0 or more"};
    if (product.coins < 0)
      return engine::ContentError{file, at("products", i, "coins"), "expected 0 or more coins"};
  }
  // Only existence is checked here, so an id listed twice is accepted.
  for (std::size_t i = 0; i < catalogue.shopItems.size(); ++i) {
    const std::string& id = catalogue.shopItems[i];
    if (!catalogue.FindProduct(id))
      return engine::ContentError{file, engine::JsonPointerJoin("/shopItems", i),
                                  "expected the id of a listed product (\"" + id + "\")"};
  }
  return {};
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
  // The static_cast selects the const overload; without it this function would call itself
  // forever. Casting const away is allowed because this catalogue is not const here.
  return const_cast<Product*>(static_cast<const Catalogue&>(*this).FindProduct(id));
}

const Category* Catalogue::FindCategory(const std::string& id) const {
  for (const auto& category : categories)
    if (category.id == id) return &category;
  return nullptr;
}

// An unknown category gives an empty list, the same as a category without products.
std::vector<const Product*> Catalogue::ProductsIn(const std::string& categoryId) const {
  std::vector<const Product*> found;
  for (const auto& product : products)
    if (product.categoryId == categoryId) found.push_back(&product);
  return found;
}

engine::ContentResult<Catalogue> LoadCatalogue(const std::string& path) {
  GARRISON_TRY_ASSIGN(const engine::Json root, engine::ReadJsonFile(path));
  Catalogue catalogue;
  GARRISON_TRY(engine::ReadContent(catalogue, root, path));
  // Runs after the records are filled, since it compares entries across the finished lists.
  GARRISON_TRY(CheckCatalogue(catalogue, path));
  return catalogue;
}

}  // namespace platform
