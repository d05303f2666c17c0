/*
 * Reads a JSON product list into catalogue entries and turns those into a store's product list for
 * one platform and language. Load and LoadText differ only in the parser they give LoadWith, which
 * runs ReadCatalogue on the result. The readers report bad data by throwing JsonDataError with its
 * JSON path, and LoadWith turns that into the error text. The members are replaced only after the
 * whole document has passed.
 */
#include "engine/platform/PurchaseCatalogue.h"

#include <set>
#include <utility>

#include "engine/core/JsonData.h"
#include "engine/text/Localization.h"

namespace tuft {
namespace {

using JsonData::Describe;
using JsonData::ExpectObject;
using JsonData::Field;
using JsonData::json;

// Store identifiers are written into receipts and used as save keys: no blanks, no controls.
std::string Identifier(const json& object, const std::string& path, const char* name) {
  const std::string id = JsonData::Text(object, path, name);
  for (const char c : id) {
    // The cast keeps UTF-8 text out of the refused range: the byte 0xC3 is 195 unsigned, but -61
    // where char is signed, which would count as below the blank.
    if (static_cast<unsigned char>(c) <= ' ') {
      throw JsonDataError{path + "." + name, "must not contain blanks, found " +
                                                 Describe(Field(object, path, name))};
    }
  }
  return id;
}

ProductType TypeField(const json& object, const std::string& path) {
  const json& value = Field(object, path, "type");
  if (value.is_string()) {
    if (auto type = ParseProductType(value.get_ref<const std::string&>())) return *type;
  }
  // Reached both by a value that is not a string and by a string that names no known type.
  throw JsonDataError{path + ".type",
                      "expected \"Consumable\", \"NonConsumable\" or \"Subscription\", found " +
                          Describe(value)};
}

std::map<std::string, std::string, std::less<>> Prices(const json& object,
                                                        const std::string& path) {
  std::map<std::string, std::string, std::less<>> prices;
  // This test has to come first: operator[] on a const object requires the key to exist. The empty
  // map makes PriceIn answer with the product's general price for each language.
  if (!object.contains("prices")) return prices;
  const std::string at = path + ".prices";
  const json& value = object["prices"];
  if (!value.is_object()) {
    throw JsonDataError{at, "expected an object of language -> price text, such as "
                            "{\"de\": \"2,99 €\"}, found " + Describe(value)};
  }
  for (const auto& [language, price] : value.items()) {
    // The language joins the path, so a bad German price in the first product is reported at
    // "$.products[0].prices.de".
    prices.emplace(language, JsonData::Text(price, at + "." + language));
  }
  return prices;
}

CatalogueProduct ReadProduct(const json& value, const std::string& path) {
  ExpectObject(value, path, {"name", "android", "ios", "type", "title", "price", "prices"});
  CatalogueProduct product;
  product.name = JsonData::Text(value, path, "name");
  product.androidId = Identifier(value, path, "android");
  product.iosId = Identifier(value, path, "ios");
  product.type = TypeField(value, path);
  product.title = JsonData::Text(value, path, "title");
  product.price = JsonData::Text(value, path, "price");
  product.prices = Prices(value, path);
  return product;
}

void ExpectUnique(std::set<std::string>& seen, const std::string& value, const std::string& path,
                  const char* what) {
  // insert reports false in second when the value was already in the set.
  if (!seen.insert(value).second) {
    throw JsonDataError{path, "repeats the " + std::string(what) + " \"" + value +
                                  "\" of an earlier product"};
  }
}

std::pair<std::vector<CatalogueProduct>, std::string> ReadCatalogue(const json& root) {
  ExpectObject(root, "$", {"noAds", "products"});
  const json& list = Field(root, "$", "products");
  if (!list.is_array() || list.empty()) {
    throw JsonDataError{"$.products",
                        "expected a list of at least one product, found " + Describe(list)};
  }
  std::vector<CatalogueProduct> entries;
  // One set for each field: a product may use the same text as name and as both identifiers, but
  // two products may not share a value within one field.
  std::set<std::string> names, androidIds, iosIds;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string path = "$.products[" + std::to_string(i) + "]";
    CatalogueProduct product = ReadProduct(list[i], path);
    ExpectUnique(names, product.name, path + ".name", "name");
    ExpectUnique(androidIds, product.androidId, path + ".android", "Android identifier");
    ExpectUnique(iosIds, product.iosId, path + ".ios", "iOS identifier");
    entries.push_back(std::move(product));
  }
  std::string noAds = JsonData::Text(root, "$", "noAds");
  // Checked after the loop, when names is complete, so the product may stand anywhere in the list.
  if (!names.contains(noAds)) {
    throw JsonDataError{"$.noAds", "names \"" + noAds + "\", which is not the name of a product"};
  }
  return {std::move(entries), std::move(noAds)};
}

}  // namespace

// The language must match exactly: with a price for "de" only, "de-AT" gets the general price. The
// reference points into this product and lives no longer than it does.
const std::string& CatalogueProduct::PriceIn(std::string_view language) const {
  const auto found = prices.find(language);
  return found == prices.end() ? price : found->second;
}

bool PurchaseCatalogue::Load(const std::filesystem::path& file, std::string& error) {
  return LoadWith([&file] { return JsonData::ParseFile(file); }, file, error);
}

bool PurchaseCatalogue::LoadText(std::string_view text, const std::filesystem::path& file,
                                 std::string& error) {
  return LoadWith(
      [text] { return JsonData::Parse(text); },
      file, error);
}

// Takes a callable instead of parsed JSON so that a JsonDataError thrown while parsing also lands
// in this try block. Other exception types pass through to the caller. On success `error` is left
// as it was.
template <class Parse>
bool PurchaseCatalogue::LoadWith(const Parse& parse, const std::filesystem::path& file,
                                 std::string& error) {
  try {
    auto [entries, noAds] = ReadCatalogue(parse());
    entries_ = std::move(entries);
    noAds_ = std::move(noAds);
    return true;
  } catch (const JsonDataError& failure) {
    error = JsonData::Message(file, failure);
    return false;
  }
}

// Names are unique after a load, so there is at most one match. The pointer leads into entries_,
// so do not keep it across another successful load.
const CatalogueProduct* PurchaseCatalogue::Find(std::string_view name) const {
  for (const CatalogueProduct& product : entries_) {
    if (product.name == name) return &product;
  }
  return nullptr;
}

// The result is a snapshot in catalogue order and has to be built again after a change of
// language. Prices follow the `language` argument while titles follow the Localization instance,
// so the caller keeps the two in step. Fields not set here, such as availableToPurchase, keep the
// defaults of Product.
std::vector<Product> PurchaseCatalogue::ProductsFor(bool ios, std::string_view language) const {
  std::vector<Product> products;
  products.reserve(entries_.size());
  for (const CatalogueProduct& entry : entries_) {
    Product product;
    product.id = entry.IdFor(ios);
    product.type = entry.type;
    product.title = Localization::Instance().Translate(entry.title);
    product.localizedPriceString = entry.PriceIn(language);
    products.push_back(std::move(product));
  }
  return products;
}

}  // namespace tuft
