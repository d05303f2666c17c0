// The sound data file: the shipped one is complete, and each kind of mistake stops the load with
// one line naming the file, the JSON path and the problem.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "audio/SoundCatalogue.h"
#include "audio/SoundSettings.h"
#include "engine/audio/AudioClip.h"
#include "support/TempDir.h"

namespace tuft {
namespace {

// The folder of the shipped data, set when the tests are built. The error cases below also borrow
// a real WAV file from it.
const std::filesystem::path kData = TUFT_DATA_DIR;

TEST(SoundCatalogueTest, TheShippedCatalogueCoversEverySoundType) {
  SoundCatalogue catalogue;
  std::string error;
  ASSERT_TRUE(SoundCatalogue::Load(kData / "audio/sounds.json", kData / "sounds", catalogue, error))
      << error;
  const SoundSettings& settings = *catalogue.settings;
  // The right number of entries, together with finding each type in the loop below, means that no
  // type is missing and none appears twice.
  EXPECT_EQ(settings.sounds.size(), static_cast<std::size_t>(kSoundTypeCount));
  // Relies on the sound types being numbered from 0 to kSoundTypeCount - 1 without gaps.
  for (int i = 0; i < kSoundTypeCount; ++i) {
    const auto type = static_cast<SoundType>(i);
    SCOPED_TRACE(SoundTypeName(type));
    const Sound* sound = settings.GetSound(type);
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isSoundEnabled);
    // The product is what a player uses as its volume, so neither factor is enough alone: an entry
    // at 0.5 under a master volume of 0.2 gives 0.1 and fails.
    EXPECT_GT(sound->soundVolume * settings.masterVolume, 0.1f);
    // An entry may bring one clip or a list to choose from; either will do here.
    EXPECT_TRUE(sound->audioClip || !sound->audioClipsList.empty());
  }
  // Ambient needs audioClip itself, not just a list, because the clip's length is the period of
  // its loop.
  EXPECT_GT(settings.GetSound(SoundType::Ambient)->audioClip->Length(), 2.0f);
  // Compares the pointers, not the samples: two entries naming the same file must share one loaded
  // clip.
  EXPECT_EQ(settings.GetSound(SoundType::WindowButtonClick)->audioClip,
            settings.GetSound(SoundType::OptionsButtonClick)->audioClip)
      << "one file, one clip";
  EXPECT_FALSE(catalogue.soundMute);
  std::set<SoundType> limited;
  for (const auto& interval : catalogue.repeatIntervals) {
    // Shorter intervals are left out as too small to limit anything: a type with 0.02 s would not
    // enter the set and would fail below if it is one of the cut sounds.
    if (interval.delta >= 0.05f) limited.insert(interval.type);
  }
  for (SoundType cut : {SoundType::CutGrassFinger, SoundType::CutGrassSaw,
                        SoundType::CutGrassBonusBomb, SoundType::GrassFallenFinger,
                        SoundType::GrassFallenSaw, SoundType::GrassFallenBomb}) {
    EXPECT_TRUE(limited.count(cut)) << SoundTypeName(cut) << " needs a repeat interval";
  }
}

// One faulty catalogue. `json` is the whole text of the file, and `expected` may contain DIR where
// the message names the temporary folder.
struct BadCase {
  const char* name;
  std::string json;
  std::string expected;  // after "<file>: "
};

// A valid file with `entry` as its only sound and `controller` as its controller.
std::string File(const std::string& entry, const std::string& controller = "{}") {
  // Both arguments are pasted in as raw text, so an entry must bring its own closing brace, and a
  // single string can hold two entries separated by a comma.
  return R"({"masterVolume": 1, "controller": )" + controller + R"(, "sounds": [)" + entry + "]}";
}

// Left without its closing brace so that a case can append fields before closing it. A field given
// again replaces the earlier one: LoudEntry ends up with soundVolume 0.5 and then 1.5, and the
// error names 1.5.
const std::string kClick = R"({"soundType": "CutGrassFinger", "isSoundEnabled": true, "audioClip": "click.wav", "soundVolume": 0.5)";

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadCase.
// A failing case is then printed by its name instead of as raw bytes.
void PrintTo(const BadCase& bad, std::ostream* out) { *out << bad.name; }

// Each BadCase becomes a separate test with a fresh temporary folder, so the files of one case
// cannot influence another.
class SoundCatalogueErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(SoundCatalogueErrorTest, StopsWithOneLine) {
  testing::TempDir dir;
  std::filesystem::create_directories(dir / "sounds");
  // The valid clip that most entries name; without it they would fail on the missing file before
  // or instead of the mistake they are meant to show.
  std::filesystem::copy_file(kData / "sounds/click.wav", dir / "sounds/click.wav");
  // Begins like a WAV file but has no usable content, so it exists and still cannot be read as a
  // clip.
  testing::WriteFile(dir / "sounds/broken.wav", "RIFF, but not really");
  const std::filesystem::path file = dir / "sounds.json";
  testing::WriteFile(file, GetParam().json);

  SoundCatalogue catalogue;
  std::string error;
  EXPECT_FALSE(SoundCatalogue::Load(file, dir / "sounds", catalogue, error));
  std::string expected = GetParam().expected;
  // The folder's path is known only at run time, so the marker is replaced here:
  // DIR/sounds/nope.wav becomes the full path of nope.wav in this test's folder. The loop covers a
  // message that holds the marker more than once.
  for (auto at = expected.find("DIR"); at != std::string::npos; at = expected.find("DIR")) {
    expected.replace(at, 3, dir.Path().string());
  }
  // The whole text is compared, so a second problem reported after the first would fail the test
  // too.
  EXPECT_EQ(error, file.string() + ": " + expected);
  // A failed load must leave the caller's catalogue as it was, even when the mistake sits behind
  // entries that were already read correctly.
  EXPECT_EQ(catalogue.settings, nullptr) << "nothing is taken";
}

// Ends the messages about a single field of an entry whose type is already known. An unknown type
// has no name to show, and a repeated type is named in the message itself, so those cases go
// without it.
const std::string kEntry = " (the \"Cut Grass Finger\" entry)";

// In NotJson the text is 17 characters long, so its end is reported at column 18.
// TwoEntriesOfAType closes kClick twice, and the error points at index 1, the later entry.
// LoopWithoutItsClip does list a clip, yet fails because a looped sound needs audioClip for its
// period. The function at the end turns `name` into part of the test's name, so names must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundCatalogueErrorTest,
    ::testing::Values(
        BadCase{"NotJson", "{\"masterVolume\": ",
                "is not valid JSON: parse error at line 1, column 18: syntax error while parsing value - unexpected end of input; "
                "expected '[', '{', or a literal"},
        BadCase{"MissingMaster", R"({"controller": {}, "sounds": []})", "$.masterVolume is missing"},
        BadCase{"UnknownTopField", R"({"masterVolume": 1, "controller": {}, "sounds": [], "x": 1})",
                "$.x is not a known field"},
        BadCase{"UnknownType",
                File(R"({"soundType": "Thunder", "isSoundEnabled": true, "soundVolume": 1})"),
                "$.sounds[0].soundType expected the name of a sound type such as "
                "\"CutGrassFinger\", found the text \"Thunder\""},
        BadCase{"LoudEntry", File(kClick + R"(, "soundVolume": 1.5})"),
                "$.sounds[0].soundVolume expected a number from 0 to 1, found the number 1.5" +
                    kEntry},
        BadCase{"UnknownEntryField", File(kClick + R"(, "volume": 1})"),
                "$.sounds[0].volume is not a known field" + kEntry},
        BadCase{"MissingEnabled",
                File(R"({"soundType": "CutGrassFinger", "audioClip": "click.wav", "soundVolume": 1})"),
                "$.sounds[0].isSoundEnabled is missing" + kEntry},
        BadCase{"NoClip",
                File(R"({"soundType": "CutGrassFinger", "isSoundEnabled": true, "soundVolume": 1})"),
                "$.sounds[0].audioClip is missing (or set useRandomAudioClipsRange and list the "
                "clips in audioClipsList)" + kEntry},
        BadCase{"MissingFile", File(kClick + R"(, "audioClipsList": ["nope.wav"]})"),
                "$.sounds[0].audioClipsList[0] names DIR/sounds/nope.wav, which does not exist" +
                    kEntry},
        BadCase{"NotAWav", File(kClick + R"(, "audioClip": "broken.wav"})"),
                "$.sounds[0].audioClip names DIR/sounds/broken.wav, which is not a readable WAV "
                "file" + kEntry},
        BadCase{"ClipOutsideTheFolder", File(kClick + R"(, "audioClip": "../sounds.json"})"),
                "$.sounds[0].audioClip expected the name of a WAV file in DIR/sounds, such as "
                "\"click.wav\", found the text \"../sounds.json\"" + kEntry},
        BadCase{"LoopWithoutItsClip",
                File(R"({"soundType": "Ambient", "isSoundEnabled": true, "soundVolume": 1,
                         "useRandomAudioClipsRange": true, "audioClipsList": ["click.wav"]})"),
                "$.sounds[0].audioClip is missing: the game loops this sound, and the loop's "
                "period is the length of audioClip (the \"Ambient\" entry)"},
        BadCase{"PitchRangeUpsideDown",
                File(kClick + R"(, "usePitchRange": true, "pitchRange": [1.2, 0.8]})"),
                "$.sounds[0].pitchRange has its minimum above its maximum" + kEntry},
        BadCase{"PitchRangeMissing", File(kClick + R"(, "usePitchRange": true})"),
                "$.sounds[0].pitchRange is missing" + kEntry},
        BadCase{"DelayMissing", File(kClick + R"(, "hasDelay": true})"),
                "$.sounds[0].delay is missing" + kEntry},
        BadCase{"NegativeDelay", File(kClick + R"(, "hasDelay": true, "delay": -1})"),
                "$.sounds[0].delay expected a number from 0 to 60, found the number -1" + kEntry},
        BadCase{"EnabledNotABool", File(kClick + R"(, "isSoundEnabled": 1})"),
                "$.sounds[0].isSoundEnabled expected true or false, found the number 1" + kEntry},
        BadCase{"TwoEntriesOfAType", File(kClick + "}, " + kClick + "}"),
                "$.sounds[1].soundType repeats CutGrassFinger: the catalogue holds one entry per "
                "type"},
        BadCase{"TwoIntervalsOfAType",
                File(kClick + "}", R"({"sounds": [{"type": "LvlUp", "delta": 0.1},
                                                  {"type": "LvlUp", "delta": 0.2}]})"),
                "$.controller.sounds[1].type repeats LvlUp: give each type one repeat interval"},
        BadCase{"NegativeInterval",
                File(kClick + "}", R"({"sounds": [{"type": "LvlUp", "delta": -0.1}]})"),
                "$.controller.sounds[0].delta expected a number from 0 to 60, found the number "
                "-0.1"}),
    [](const ::testing::TestParamInfo<BadCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tuft
