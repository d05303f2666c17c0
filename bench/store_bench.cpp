// The key-value store: writes into memory (every cut blade may write the balance) and commits of
// N pending keys to a real save file in a temporary folder (synchronous, so the disk's sync time
// dominates).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SaveFolder.h"

namespace {

using tuft::KeyValueStore;

// Owns a fresh directory for one benchmark and deletes it with its contents on destruction.
// Declare it before any store opened inside it: locals are destroyed in reverse order, so the
// store then goes away before its folder.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp replaces the six X characters in place, so the path is kept only after the call
    // succeeds.
    std::string pattern = (std::filesystem::temp_directory_path() / "tuft-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  std::filesystem::path StoreFile() const { return tuft::SaveFolder::StoreFile(path_); }

 private:
  std::filesystem::path path_;
};

std::vector<std::string> Keys(int count) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back("Upgrade" + std::to_string(i) + "Level");
  return keys;
}

// Hands ownership of the opened store to the caller; a failed open ends the process, so callers
// need no null check.
std::unique_ptr<KeyValueStore> OpenOrDie(const std::filesystem::path& file) {
  tuft::StoreOpenResult opened = KeyValueStore::Open(file);
  if (!opened) std::abort();
  return std::move(opened.store);
}

void BM_SetInt(benchmark::State& state) {
  auto store = KeyValueStore::InMemory();
  const auto keys = Keys(32);
  std::int32_t value = 0;
  for (auto _ : state) {
    // The counter is both key index and value: key 1 gets 1, then 33, so a key's next write
    // differs from its last.
    store->SetInt(keys[static_cast<std::size_t>(value) % keys.size()], value);
    ++value;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetInt);

void BM_SetString(benchmark::State& state) {
  auto store = KeyValueStore::InMemory();
  std::vector<std::string> balances;
  // Formatted before the loop so that number-to-text conversion is not timed.
  for (int i = 0; i < 64; ++i) balances.push_back(std::to_string(123456.789 + i * 0.5));
  std::size_t i = 0;
  for (auto _ : state) {
    store->SetString("Money", balances[i++ % balances.size()]);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetString);

void BM_GetInt(benchmark::State& state) {
  auto store = KeyValueStore::InMemory();
  const auto keys = Keys(32);
  for (const auto& key : keys) store->SetInt(key, 1);
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(keys[i++ % keys.size()]));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt);

void BM_Flush(benchmark::State& state) {
  TempFolder folder;
  auto store = OpenOrDie(folder.StoreFile());
  const auto keys = Keys(static_cast<int>(state.range(0)));
  std::int32_t value = 0;
  for (auto _ : state) {
    // A new value each round, so no key is set to what the previous flush left there.
    ++value;
    for (const auto& key : keys) store->SetInt(key, value);
    if (!store->Flush()) state.SkipWithError("flush failed");
  }
  // An item here is one flush, whether it carries 1 key or 100.
  state.SetItemsProcessed(state.iterations());
  state.counters["keys"] = static_cast<double>(keys.size());
}
// Waiting on the disk uses little CPU time, so the measurement goes by wall time.
BENCHMARK(BM_Flush)->Arg(1)->Arg(10)->Arg(100)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Start-up cost: open, check and load a save of 100 entries.
void BM_OpenSave(benchmark::State& state) {
  TempFolder folder;
  {
    // The inner scope destroys this store before the timed loop reopens its file.
    auto store = OpenOrDie(folder.StoreFile());
    for (const auto& key : Keys(100)) store->SetString(key, "12345.6789");
  }
  // The returned store is a temporary that dies within the iteration, so closing is timed along
  // with opening.
  for (auto _ : state) benchmark::DoNotOptimize(OpenOrDie(folder.StoreFile()));
}
BENCHMARK(BM_OpenSave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
