// The desktop store's catalogue: what a valid file gives each platform and language, and the one
// line a bad file gets.
#include "engine/platform/PurchaseCatalogue.h"

#include <gtest/gtest.h>

#include "engine/text/Localization.h"

namespace tuft {
namespace {

// The two products differ where the tests need it: NoAds has a German price and a title that is a
// translation term, Coins has neither. The top-level "noAds" refers to a product by its "name",
// not by a store identifier.
constexpr const char* kValid = R"({
  "noAds": "NoAds",
  "products": [
    {"name": "NoAds", "android": "a.noads", "ios": "i.noads", "type": "NonConsumable",
     "title": "no_ads", "price": "$2.99", "prices": {"de": "2,99 €"}},
    {"name": "Coins", "android": "a.coins", "ios": "i.coins", "type": "Consumable",
     "title": "Coins", "price": "$0.99"}
  ]
})";

class PurchaseCatalogueTest : public ::testing::Test {
 protected:
  // Localization is one instance for the whole process, so terms loaded here would otherwise
  // change the titles seen by later tests.
  ~PurchaseCatalogueTest() override { Localization::Instance().Clear(); }
  PurchaseCatalogue catalogue;
  std::string error;
};

TEST_F(PurchaseCatalogueTest, GivesEachPlatformItsIdentifiersAndEachLanguageItsPrices) {
  ASSERT_TRUE(catalogue.LoadText(kValid, "shop.json", error)) << error;
  ASSERT_NE(catalogue.NoAds(), nullptr);
  EXPECT_EQ(catalogue.NoAds()->androidId, "a.noads");
  EXPECT_EQ(catalogue.NoAds()->type, ProductType::NonConsumable);
  // Only English terms are loaded. The language given to ProductsFor picks the price, while the
  // title comes from the loaded terms, so the German list below still reads "No ads".
  Localization::Instance().LoadJson("en", R"({"no_ads": "No ads"})", "en.json");

  // The flag chooses the identifier: false gives the Android one and true the iOS one. Products
  // keep the order of the file.
  const std::vector<Product> android = catalogue.ProductsFor(false, "de");
  ASSERT_EQ(android.size(), 2u);
  EXPECT_EQ(android[0].id, "a.noads");
  EXPECT_EQ(android[0].title, "No ads") << "titles are translation terms";
  EXPECT_EQ(android[0].localizedPriceString, "2,99 €");
  EXPECT_EQ(android[1].title, "Coins") << "an untranslated title shows as written";
  EXPECT_EQ(android[1].localizedPriceString, "$0.99") << "no German price: the default one";
  EXPECT_EQ(android[1].type, ProductType::Consumable);

  // French is not in the "prices" of NoAds, so the default price is used, just as for a product
  // without any "prices".
  const std::vector<Product> ios = catalogue.ProductsFor(true, "fr");
  EXPECT_EQ(ios[0].id, "i.noads");
  EXPECT_EQ(ios[0].localizedPriceString, "$2.99");
}

TEST_F(PurchaseCatalogueTest, TheShippedCatalogueLoads) {
  // Loads the real data file and not a sample, so an edit that breaks the catalogue fails here.
  // Only what any valid catalogue must have is checked, so prices can change freely.
  ASSERT_TRUE(catalogue.Load(std::filesystem::path(TUFT_DATA_DIR) / PurchaseCatalogue::kFile,
                             error))
      << error;
  ASSERT_NE(catalogue.NoAds(), nullptr);
  EXPECT_FALSE(catalogue.NoAds()->price.empty());
}

TEST_F(PurchaseCatalogueTest, BadDataIsRefusedWithOneLineAndKeepsTheOldCatalogue) {
  ASSERT_TRUE(catalogue.LoadText(kValid, "shop.json", error));
  // The valid fields of one product without its "type" and without braces. A case puts its own
  // "type", and where needed one wrong field, in front of it, so the rest of the product cannot
  // cause the error.
  const std::string product =
      R"("name": "NoAds", "android": "a", "ios": "i", "title": "t", "price": "$1")";
  struct Case {
    std::string json;
    std::string message;
  };
  // Each message gives the file, the JSON path and what was found there, and only the first
  // problem is told. With an empty product list, "NoAds" names no product either, yet only the
  // list is reported. In the last case the names and iOS identifiers differ, so the repeated
  // Android identifier is the only clash.
  const std::vector<Case> table = {
      {"[1", "shop.json: is not valid JSON: parse error at line 1, column 3: syntax error while "
             "parsing array - unexpected end of input; expected ']'"},
      {R"({"noAds": 1e999})", "shop.json: is not valid JSON: number overflow parsing '1e999'"},
      {R"({"noAds": "NoAds", "products": []})",
       "shop.json: $.products expected a list of at least one product, found an array"},
      {R"({"products": [{"type": "NonConsumable", )" + product + "}]}",
       "shop.json: $.noAds is missing"},
      {R"({"noAds": "Gold", "products": [{"type": "NonConsumable", )" + product + "}]}",
       "shop.json: $.noAds names \"Gold\", which is not the name of a product"},
      {R"({"noAds": "NoAds", "products": [{"type": "Durable", )" + product + "}]}",
       "shop.json: $.products[0].type expected \"Consumable\", \"NonConsumable\" or "
       "\"Subscription\", found the text \"Durable\""},
      {R"({"noAds": "NoAds", "products": [{"type": "Consumable", "name": "NoAds", "android": )"
       R"("a b", "ios": "i", "title": "t", "price": "$1"}]})",
       "shop.json: $.products[0].android must not contain blanks, found the text \"a b\""},
      {R"({"noAds": "NoAds", "products": [{"type": "Consumable", "name": "NoAds", "android": )"
       R"("a", "ios": "i", "title": "t", "price": ""}]})",
       "shop.json: $.products[0].price expected a text that is not empty, found the text \"\""},
      {R"({"noAds": "NoAds", "products": [{"type": "Consumable", "colour": 1, )" + product +
           "}]}",
       "shop.json: $.products[0].colour is not a known field"},
      {R"({"noAds": "NoAds", "products": [{"type": "Consumable", "prices": {"de": 3}, )" +
           product + "}]}",
       "shop.json: $.products[0].prices.de expected a text that is not empty, found the number 3"},
      {R"({"noAds": "NoAds", "products": [{"type": "Consumable", )" + product +
           R"(}, {"name": "Other", "android": "a", "ios": "i2", "type": "Consumable", )"
           R"("title": "t", "price": "$1"}]})",
       "shop.json: $.products[1].android repeats the Android identifier \"a\" of an earlier "
       "product"},
  };
  for (const Case& bad : table) {
    // Cleared so that a message left by the case before cannot pass for this one.
    error.clear();
    EXPECT_FALSE(catalogue.LoadText(bad.json, "shop.json", error)) << bad.json;
    EXPECT_EQ(error, bad.message);
  }
  // Two entries are those of kValid; the documents in the table hold at most one valid product
  // each or repeat an identifier. A load that replaced the catalogue before checking it would show
  // here.
  EXPECT_EQ(catalogue.Entries().size(), 2u) << "the catalogue loaded first stays";
  // A file that cannot be read fails the same way, with the full path in place of the short label
  // given to LoadText.
  EXPECT_FALSE(catalogue.Load("/nonexistent/catalogue.json", error));
  EXPECT_EQ(error,
            "/nonexistent/catalogue.json: cannot be read; is --data-dir the game's data folder?");
}

}  // namespace
}  // namespace tuft
