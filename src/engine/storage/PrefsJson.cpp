/*
 * Converts between a store and one JSON object whose members are its entries. Export builds the
 * whole text before touching the file, and import checks every value before it hands the list to
 * ReplaceAll, so a bad file or entry changes nothing.
 */
#include "engine/storage/PrefsJson.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/core/JsonData.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/KeyValueStore.h"

namespace tuft {
namespace {

using nlohmann::json;

// Both integer types, signed and unsigned, end in the default case.
std::string Describe(const json& value) {
  switch (value.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return std::string("the boolean ") + value.dump();
    case json::value_t::number_float:
      return "the fraction number " + value.dump();
    case json::value_t::array:
      return "an array";
    case json::value_t::object:
      return "an object";
    case json::value_t::string:
      return "the text " + value.dump();
    default:
      return "the number " + value.dump();
  }
}

// Building a json string checks nothing; dump is what throws on bytes that are not UTF-8.
bool IsValidUtf8(const std::string& text) {
  try {
    (void)json(text).dump();
    return true;
  } catch (const json::type_error&) {
    return false;
  }
}

}  // namespace

// Visiting keeps the kind: an integer becomes a JSON number and a string a JSON text. Invalid
// UTF-8 passes here and shows only when the result is dumped.
json PrefsToJson(const KeyValueStore& store) {
  json object = json::object();
  for (const StoreEntry& entry : store.Entries()) {
    std::visit([&](const auto& value) { object[entry.key] = value; }, entry.value);
  }
  return object;
}

bool PrefsFromJson(const json& value, std::vector<StoreEntry>& entries, std::string& error) {
  if (!value.is_object()) {
    error = "the prefs must be one JSON object of key to integer or text, not " + Describe(value);
    return false;
  }
  std::vector<StoreEntry> read;
  read.reserve(value.size());
  for (const auto& [key, item] : value.items()) {
    if (item.is_string()) {
      read.push_back({key, StoreValue(item.get<std::string>())});
      continue;
    }
    // True for signed and unsigned integers alike. A value such as 3.0 is parsed as a float and
    // refused.
    if (!item.is_number_integer()) {
      error = "key '" + key + "' holds " + Describe(item) +
              "; every value must be a 32-bit integer or a text";
      return false;
    }
    // The parser stores non-negative integers as unsigned, so each form is compared in its own
    // type: 2147483648 is refused, -2147483648 fits. Read as signed, 18446744073709551615 would
    // turn into -1 and pass.
    const bool fits =
        item.is_number_unsigned()
            ? item.get<std::uint64_t>() <=
                  static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
            : item.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                  item.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!fits) {
      error = "key '" + key + "' holds " + item.dump() +
              ", outside the 32-bit integer range -2147483648 to 2147483647";
      return false;
    }
    read.push_back({key, StoreValue(item.get<std::int32_t>())});
  }
  // Assigned only after every member was accepted, so a failure leaves the caller's list as it
  // was.
  entries = std::move(read);
  return true;
}

bool ExportJson(const KeyValueStore& store, const std::filesystem::path& file, std::string& error) {
  std::string text;
  try {
    text = PrefsToJson(store).dump(2) + "\n";
  } catch (const json::type_error&) {
    // The exception does not say which entry is at fault, so the entries are tested one by one to
    // name the first bad one.
    for (const StoreEntry& entry : store.Entries()) {
      const auto* value = std::get_if<std::string>(&entry.value);
      if (!IsValidUtf8(entry.key) || (value != nullptr && !IsValidUtf8(*value))) {
        error = "Cannot export to '" + file.string() + "': the entry '" + entry.key +
                "' holds text that is not valid UTF-8.";
        return false;
      }
    }
    error = "Cannot export to '" + file.string() + "': the store holds text that is not UTF-8.";
    return false;
  }
  std::string why;
  if (!WriteFileAtomically(file, text, why)) {
    error = "Cannot write '" + file.string() + "' (" + why + ").";
    return false;
  }
  return true;
}

// Replaces the whole content: keys that the file lacks are gone afterwards, and pending writes
// with them. An error from ReplaceAll is passed on unchanged.
bool ImportJson(KeyValueStore& store, const std::filesystem::path& file, std::string& error) {
  std::string content;
  std::string problem;
  json parsed;
  if (!JsonData::ReadFile(file, content, problem) ||
      !JsonData::TryParse(content, parsed, problem)) {
    error = JsonData::Message(file, {"", problem}) + ". Nothing was imported.";
    return false;
  }
  std::vector<StoreEntry> entries;
  if (!PrefsFromJson(parsed, entries, error)) {
    error = JsonData::Message(file, {"", error}) + ". Nothing was imported.";
    return false;
  }
  return store.ReplaceAll(entries, error);
}

}  // namespace tuft
