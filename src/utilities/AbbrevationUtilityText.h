#pragma once
// The cutting rules shared by both copies of AbbrevationUtility (the utility library's and the
// game's), which differ only in the precision of their arithmetic and number text.
#include <string>
#include <string_view>

namespace tuft::detail {

// The quotient's number text cut to four characters, or five when "." (else ",") stands at index
// 3 or later; then `suffix` (lower-cased unless `capital`) and "," turned into ".".
std::string CutQuotient(std::string_view quotientText, std::string_view suffix, bool capital);

// A value below the first threshold: the separator is looked for in the current culture's text
// (first ",", then "."), the cut made on the invariant text, one digit after the separator.
std::string CutPlain(std::string_view cultureText, std::string_view invariantText);

}  // namespace tuft::detail
