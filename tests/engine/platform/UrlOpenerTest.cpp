// Which addresses the opener hands on: web addresses only, and nothing an opener could read as an
// option or a second argument.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"

namespace tuft {
namespace {

TEST(UrlOpenerTest, OnlyPlainWebAddressesAreHandedOn) {
  struct Case {
    const char* url;
    bool web;
  };
  const Case cases[] = {
      {"https://play.example.com/store/apps/details?id=game", true},
      {"HTTP://example.com", true},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"--help", false},
      {"javascript:alert(1)", false},
      {"https://example.com/a b", false},
      {"https://example.com/\nsecond", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlOpener::IsWebAddress(c.url), c.web) << c.url;
}

TEST(UrlOpenerTest, ARefusedAddressIsOneErrorLine) {
  LogCapture log;
  EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[UrlOpener] Refused to open \"file:///etc/passwd\": "
                                            "only http and https addresses open."));
}

}  // namespace
}  // namespace tuft
