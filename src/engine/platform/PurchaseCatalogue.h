#pragma once
// The products the desktop store sells, from the designer's data (data/shop/catalogue.json):
// each with its identifiers on the Android and iOS stores, its kind, a title (a translation term
// or plain text) and a price text with optional prices by language; "noAds" names the product
// that removes advertisements.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/PurchasingTypes.h"

namespace tuft {

struct CatalogueProduct {
  std::string name;  // the catalogue's own key
  std::string androidId;
  std::string iosId;
  ProductType type = ProductType::NonConsumable;
  std::string title;
  std::string price;                                        // when no language has its own
  std::map<std::string, std::string, std::less<>> prices;  // by language, "de" -> "2,99 €"

  const std::string& IdFor(bool ios) const { return ios ? iosId : androidId; }
  const std::string& PriceIn(std::string_view language) const;
};

class PurchaseCatalogue {
 public:
  static constexpr const char* kFile = "shop/catalogue.json";

  // False with one line in `error` naming the file, the JSON path and the problem; the catalogue
  // keeps what it held.
  bool Load(const std::filesystem::path& file, std::string& error);
  // The same from JSON text; `file` only names it in the message.
  bool LoadText(std::string_view text, const std::filesystem::path& file, std::string& error);

  const std::vector<CatalogueProduct>& Entries() const { return entries_; }
  const CatalogueProduct* Find(std::string_view name) const;
  // The product "noAds" names; nullptr before a successful load.
  const CatalogueProduct* NoAds() const { return Find(noAds_); }
  // The products as the store of that platform lists them: its identifiers, translated titles
  // and the prices of `language`.
  std::vector<Product> ProductsFor(bool ios, std::string_view language) const;

 private:
  template <class Parse>
  bool LoadWith(const Parse& parse, const std::filesystem::path& file, std::string& error);

  std::vector<CatalogueProduct> entries_;
  std::string noAds_;
};

}  // namespace tuft
