/*
 * Checks how a player profile changes in play and how it survives being stored as text. The first
 * tests work on a live profile: level steps, unlocked animations, defaults, and the single current
 * instance. The later ones go through the JSON reader and writer, comparing whole records so that
 * a lost member shows up as a difference. Reading has two routes: Read refuses a text that is not
 * a well-formed profile, and Salvage then recovers the members that can still be made out. The log
 * matters as much as the result, so it is cleared before each text whose warnings are counted
 * exactly.
 */
#include "RulesTestSupport.h"

#include <functional>
#include <map>

#include "controller/PlayerProfile.h"
#include "model/PlayerProfileModelJson.h"

using namespace RulesTest;
using Quorvel::Model::PlayerProfileModel;
using Quorvel::Model::PlayerProfileModelJson;

class PlayerProfileTest : public RulesFixture {};

TEST_F(PlayerProfileTest, HandicapLevelMovesTowardItsTargetByAtMostTheStep) {
    struct Case {
        const char* name;
        // Expected level after each successive call, not after independent calls: the level is set
        // once per case and carries over. The length of the list is therefore the number of calls
        // made.
        int level;
        int step;
        int target;
        bool rise;
        std::vector<int> levels;
    };
    // The target is a limit that also pulls back a level lying beyond it. From 3 with step 2 the
    // level goes 5, 7, 9 and then 10, because 11 would pass the target. From 20 with step 3 it
    // comes down through 17, 14 and 11 to 10, even though the call is the one for rising. In the
    // last case the sum would fall below the smallest int, so the level has to stay there instead
    // of wrapping. That value is spelled as a subtraction because 2147483648 does not fit an int
    // literal.
    const Case cases[] = {
        {"rises to the maximum", 3, 2, 10, true, {5, 7, 9, 10, 10}},
        {"falls to the minimum", 3, 2, 1, false, {1, 1}},
        {"a level above the maximum comes down", 12, 2, 10, true, {10}},
        {"a level below the minimum comes up", 0, 2, 1, false, {1}},
        {"far above the maximum, one step at a time", 20, 3, 10, true, {17, 14, 11, 10}},
        {"a step of zero", 5, 0, 10, true, {5, 5}},
        {"a negative step walks away", 5, -1, 10, true, {4}},
        {"the int range holds", -2147483647 - 1, -1, 0, true, {-2147483647 - 1}},
    };
    for (const Case& c : cases) {
        PlayerProfile profile;
        profile.CurrentHandicapLevel = c.level;
        for (int expected : c.levels) {
            if (c.rise) {
                profile.UpCurrentHandicapLevel(c.step, c.target);
            } else {
                profile.DownCurrentHandicapLevel(c.step, c.target);
            }
            EXPECT_EQ(profile.CurrentHandicapLevel, expected) << c.name;
        }
    }
}

TEST_F(PlayerProfileTest, UnlockedAnimationsKeepTheOrderOfFirstUnlocking) {
    PlayerProfile profile;
    // The second 4 and the second 1 are ignored and do not move the earlier entry, so the list
    // ends as 4, 1, 7, neither sorted nor ordered by latest unlock.
    for (int index : {4, 1, 4, 7, 1}) {
        profile.AddAnimationUnlockIndex(index);
    }
    EXPECT_EQ(profile.UnlockedAnimationsIndex, (std::vector<std::int32_t>{4, 1, 7}));
}

TEST_F(PlayerProfileTest, DefaultsRecordAndCurrentInstance) {
    PlayerProfile profile;
    EXPECT_EQ(profile.CurrentHandicapLevel, 3);
    EXPECT_TRUE(profile.PlayRandomAnimations);
    EXPECT_EQ(profile.SelectedAnimation, -1);
    EXPECT_TRUE(profile.UseAutoWin);
    EXPECT_FLOAT_EQ(profile.SoundVolume, 1.0f);
    EXPECT_TRUE(profile.UnlockedAnimationsIndex.empty());
    // The live profile and the stored record each have their own defaults. This fails if one of
    // them is changed without the other.
    EXPECT_EQ(profile.ToModel(), PlayerProfileModel());

    PlayerProfileModel record;
    // Each value set here differs from its default, so a member forgotten either in the
    // constructor or in ToModel comes back as the default and breaks the comparison.
    record.CurrentHandicapLevel = 6;
    record.PlayRandomAnimations = false;
    record.SelectedAnimation = 2;
    record.UseAutoWin = false;
    record.SoundVolume = 0.25f;
    record.UnlockedAnimationsIndex = {2, 0};
    EXPECT_EQ(PlayerProfile(record).ToModel(), record);

    // Nothing may be current before SetAsCurrentInstance is called. Constructing a profile, as
    // done twice above, must not register it.
    EXPECT_EQ(PlayerProfile::CurrentInstance(), nullptr);
    {
        PlayerProfile current(record);
        current.SetAsCurrentInstance();
        EXPECT_EQ(PlayerProfile::CurrentInstance(), &current);
        // With the clock fixed, the seed can be compared with an exact number. Both the seed for a
        // new game and the random seed follow the clock here.
        Platform::Services::SetClock(std::make_shared<FixedClock>(987654));
        EXPECT_EQ(current.GetSeedForNewGame(), 987654);
        EXPECT_EQ(current.GetRandomSeed(), 987654);
    }
    // A profile that goes away stops being current rather than leaving a dangling pointer.
    EXPECT_EQ(PlayerProfile::CurrentInstance(), nullptr);
}

TEST_F(PlayerProfileTest, StoredTextOfTheDefaults) {
    auto text = PlayerProfileModelJson::Write(PlayerProfileModel());
    ASSERT_TRUE(text);
    // The text is compared character by character, so the order of the members is fixed too, and a
    // whole volume is written as 1 without a fraction. The optional members are absent because
    // they are at their defaults.
    EXPECT_EQ(*text, R"({"CurrentHandicapLevel":3,"PlayRandomAnimations":true,"SelectedAnimation":-1,)"
                     R"("UseAutoWin":true,"SoundVolume":1,"UnlockedAnimationsIndex":[]})");
}

TEST_F(PlayerProfileTest, StoredTextReadsBack) {
    PlayerProfileModel record;
    // Zero is the lowest level that reads back; a stored -1 is refused further down.
    record.CurrentHandicapLevel = 0;
    record.SoundVolume = 0.7f;
    record.UnlockedAnimationsIndex = {3, 1, 2};
    auto text = PlayerProfileModelJson::Write(record);
    ASSERT_TRUE(text);
    // 0.7f is not exactly 0.7, and widened to double it would print as 0.699999988 and so on. The
    // writer has to use the short form that still reads back to the same float.
    EXPECT_NE(text->find(R"("SoundVolume":0.7,)"), std::string::npos);
    auto read = PlayerProfileModelJson::Read(*text);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, record);

    // An unknown member is skipped together with its nested value, and members that are absent
    // keep their defaults. Only the volume differs from a fresh record, and its integer 0 is
    // accepted for a float.
    auto partial = PlayerProfileModelJson::Read(R"({"SoundVolume":0,"Unknown":{"a":[1]}})");
    ASSERT_TRUE(partial);
    PlayerProfileModel expected;
    expected.SoundVolume = 0.0f;
    EXPECT_EQ(*partial, expected);

    PlayerProfileModel silent;
    // JSON has no way to write NaN, so Write gives no text at all instead of one that Read would
    // refuse.
    silent.SoundVolume = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(PlayerProfileModelJson::Write(silent).has_value());
}

// An option is written after the original members, only once it is on: older profiles (and the
// profiles of players who never changed it) read as its default and keep their text.
TEST_F(PlayerProfileTest, OptionsFollowTheOriginalMembersOnlyWhenSet) {
    PlayerProfileModel record;
    record.UnlockedAnimationsIndex = {1};
    const std::string original = *PlayerProfileModelJson::Write(record);
    EXPECT_EQ(original.find("FourColourSuits"), std::string::npos);
    record.FourColourSuits = true;
    const std::string withOption = *PlayerProfileModelJson::Write(record);
    // The expected text is the original without its closing brace, followed by the new member.
    // This proves that the option comes last and that nothing before it has changed.
    EXPECT_EQ(withOption, original.substr(0, original.size() - 1) + R"(,"FourColourSuits":true})");
    EXPECT_EQ(*PlayerProfileModelJson::Read(withOption), record);
    EXPECT_FALSE(PlayerProfileModelJson::Read(original)->FourColourSuits);
    // Mistyped, it keeps its default and the rest is kept.
    const auto mistyped = PlayerProfileModelJson::Read(R"({"SoundVolume":0.5,"FourColourSuits":1})");
    ASSERT_TRUE(mistyped);
    EXPECT_FALSE(mistyped->FourColourSuits);
    EXPECT_EQ(mistyped->SoundVolume, 0.5f);
    // The live profile carries it both ways.
    EXPECT_TRUE(PlayerProfile(record).ToModel().FourColourSuits);

    // Reduce motion is written once the player has chosen, either way.
    PlayerProfileModel calm;
    // ReduceMotion has three states: unset, true and false. Unlike the plain options, false is a
    // choice of its own and must be written, otherwise it would read back as unset.
    EXPECT_EQ(PlayerProfileModelJson::Write(calm)->find("ReduceMotion"), std::string::npos);
    for (bool choice : {true, false}) {
        calm.ReduceMotion = choice;
        const std::string text = *PlayerProfileModelJson::Write(calm);
        // The closing brace is part of the searched text, so the member also has to be the last
        // one.
        EXPECT_NE(text.find(choice ? R"("ReduceMotion":true})" : R"("ReduceMotion":false})"),
                  std::string::npos);
        EXPECT_EQ(PlayerProfileModelJson::Read(text)->ReduceMotion, choice);
    }
    // A mistyped value leaves the choice unset. It must not turn into false, which would count as
    // a decision of the player.
    EXPECT_FALSE(PlayerProfileModelJson::Read(R"({"ReduceMotion":"yes"})")->ReduceMotion.has_value());
    // Winnable deals likewise, after the four colours; a profile without it reads as off.
    EXPECT_FALSE(PlayerProfileModelJson::Read(withOption)->WinnableDeals);
    record.WinnableDeals = true;
    const std::string withBoth = *PlayerProfileModelJson::Write(record);
    EXPECT_EQ(withBoth, withOption.substr(0, withOption.size() - 1) + R"(,"WinnableDeals":true})");
    EXPECT_EQ(*PlayerProfileModelJson::Read(withBoth), record);
    EXPECT_TRUE(PlayerProfile(record).ToModel().WinnableDeals);
    // Switching an option off again removes its member from the text. What remains is the original
    // plus the winnable deals, with no trace of the four colours.
    record.FourColourSuits = false;
    EXPECT_EQ(*PlayerProfileModelJson::Write(record),
              original.substr(0, original.size() - 1) + R"(,"WinnableDeals":true})");

    // The rule of the next deal, only when it is not the default; a number that names no rule
    // keeps the default, with the warning of a mistyped member.
    PlayerProfileModel ruled;
    // The rule is stored as its number, here 2. The default rule is left out, which is why the
    // plain text serves as the base of the comparison.
    ruled.NextDealRule = Quorvel::Model::RuleSetType::DrawThree;
    const std::string withRule = *PlayerProfileModelJson::Write(ruled);
    const std::string plain = *PlayerProfileModelJson::Write(PlayerProfileModel());
    EXPECT_EQ(withRule, plain.substr(0, plain.size() - 1) + R"(,"NextDealRule":2})");
    EXPECT_EQ(*PlayerProfileModelJson::Read(withRule), ruled);
    EXPECT_EQ(PlayerProfile(ruled).ToModel().NextDealRule, Quorvel::Model::RuleSetType::DrawThree);
    for (const char* bad : {R"({"NextDealRule":3})", R"({"NextDealRule":-1})", R"({"NextDealRule":"2"})"}) {
        // The log is not cleared in this loop, so the test compares the count before and after:
        // each bad value must add exactly one warning.
        const int warnings = log.Count(Platform::LogLevel::Warning, "NextDealRule");
        EXPECT_EQ(PlayerProfileModelJson::Read(bad)->NextDealRule, Quorvel::Model::RuleSetType::Classic3Draw)
            << bad;
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "NextDealRule"), warnings + 1) << bad;
    }
}

TEST_F(PlayerProfileTest, TextsThatAreNotProfilesReadAsNothing) {
    // Several of these are valid JSON, but a profile has to be an object. The last one is an
    // object whose list is nested too deeply: that refuses the whole text, whereas an ordinary bad
    // entry in the list costs only itself.
    const char* texts[] = {
        "", "{", "[]", "null", "3", R"({"UnlockedAnimationsIndex":[[[[[[[[[[1]]]]]]]]]]})",
    };
    for (const char* text : texts) {
        log.Clear();
        EXPECT_FALSE(PlayerProfileModelJson::Read(text).has_value()) << text;
        EXPECT_EQ(
            log.Count(Platform::LogLevel::Warning, "PlayerProfileModelJson.Read - Unreadable profile : "), 1)
            << text;
    }
}

// One bad member costs only itself: it keeps its default (with a warning naming it), and every
// other member of the stored profile is kept.
TEST_F(PlayerProfileTest, AMistypedMemberKeepsItsDefaultAndTheOthersAreKept) {
    // These values all differ from the defaults, so a member that wrongly fell back to its default
    // is noticed.
    const std::map<std::string, std::string> stored = {
        {"CurrentHandicapLevel", "7"}, {"PlayRandomAnimations", "false"},
        {"SelectedAnimation", "2"},    {"UseAutoWin", "false"},
        {"SoundVolume", "0.5"},        {"UnlockedAnimationsIndex", "[2,0]"},
    };
    // Builds a complete profile text in which only the named member gets the given value. For
    // UseAutoWin and "yes" the result holds
    // "SelectedAnimation":2,"UseAutoWin":"yes","SoundVolume":0.5 in its middle.
    auto text = [&](const std::string& name, const std::string& value) {
        std::string result = "{";
        // The keys are listed again because iterating over the map would give them in alphabetical
        // order instead of the order in which the profile is written.
        for (const char* key : {"CurrentHandicapLevel", "PlayRandomAnimations", "SelectedAnimation",
                                "UseAutoWin", "SoundVolume", "UnlockedAnimationsIndex"}) {
            // The result starts with the opening brace alone, so a size above 1 means that a
            // member has already been added and a comma is due.
            result += (result.size() > 1 ? "," : "") + std::string("\"") + key +
                      "\":" + (key == name ? value : stored.at(key));
        }
        return result + "}";
    };
    PlayerProfileModel kept;
    kept.CurrentHandicapLevel = 7;
    kept.PlayRandomAnimations = false;
    kept.SelectedAnimation = 2;
    kept.UseAutoWin = false;
    kept.SoundVolume = 0.5f;
    kept.UnlockedAnimationsIndex = {2, 0};
    const PlayerProfileModel defaults;
    struct Case {
        const char* member;
        const char* value;
        std::function<void(PlayerProfileModel&)> expect; // from `kept`
    };
    // The values go wrong in different ways: another type, a fraction where an integer is needed,
    // a number below the lowest allowed one, or one too large for the member. 1e10 is an integer
    // but exceeds an int, and 1e40 is a valid double but exceeds a float. For the selected
    // animation -1 is the default, so -2 is the first value below the range.
    const Case cases[] = {
        {"CurrentHandicapLevel", R"("3")",
         [&](auto& m) { m.CurrentHandicapLevel = defaults.CurrentHandicapLevel; }},
        {"CurrentHandicapLevel", "2.5",
         [&](auto& m) { m.CurrentHandicapLevel = defaults.CurrentHandicapLevel; }},
        {"CurrentHandicapLevel", "-1",
         [&](auto& m) { m.CurrentHandicapLevel = defaults.CurrentHandicapLevel; }},
        {"CurrentHandicapLevel", "1e10",
         [&](auto& m) { m.CurrentHandicapLevel = defaults.CurrentHandicapLevel; }},
        {"PlayRandomAnimations", "0",
         [&](auto& m) { m.PlayRandomAnimations = defaults.PlayRandomAnimations; }},
        {"SelectedAnimation", "2.5", [&](auto& m) { m.SelectedAnimation = defaults.SelectedAnimation; }},
        {"SelectedAnimation", "-2", [&](auto& m) { m.SelectedAnimation = defaults.SelectedAnimation; }},
        {"UseAutoWin", R"("yes")", [&](auto& m) { m.UseAutoWin = defaults.UseAutoWin; }},
        {"SoundVolume", "1e40", [&](auto& m) { m.SoundVolume = defaults.SoundVolume; }},
        {"SoundVolume", R"("loud")", [&](auto& m) { m.SoundVolume = defaults.SoundVolume; }},
        {"SoundVolume", "-0.1", [&](auto& m) { m.SoundVolume = defaults.SoundVolume; }},
        {"UnlockedAnimationsIndex", "{}", [&](auto& m) { m.UnlockedAnimationsIndex.clear(); }},
        {"UnlockedAnimationsIndex", "3", [&](auto& m) { m.UnlockedAnimationsIndex.clear(); }},
    };
    for (const Case& c : cases) {
        log.Clear();
        auto read = PlayerProfileModelJson::Read(text(c.member, c.value));
        ASSERT_TRUE(read) << c.member << " " << c.value;
        PlayerProfileModel expected = kept;
        c.expect(expected);
        EXPECT_EQ(*read, expected) << c.member << " " << c.value;
        // The two counts belong together: one warning names the bad member, and there is no second
        // warning about a member that was fine.
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning, c.member), 1) << c.member << " " << c.value;
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 1) << c.member << " " << c.value;
    }

    // Integers written with a zero fraction are integers.
    log.Clear();
    auto whole = PlayerProfileModelJson::Read(R"({"CurrentHandicapLevel":7.0,"SelectedAnimation":2.0})");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->CurrentHandicapLevel, 7);
    EXPECT_EQ(whole->SelectedAnimation, 2);
    EXPECT_TRUE(log.Lines().empty());

    // Bad entries of the unlocked list are left out; the good ones stay, in order, once.
    auto list = PlayerProfileModelJson::Read(R"({"UnlockedAnimationsIndex":[1,"2",-3,1,0,4.0]})");
    ASSERT_TRUE(list);
    // The text "2" and the negative -3 are dropped, and so is the repeated 1, while 4.0 counts as
    // 4. One warning covers the whole list, however many entries were left out.
    EXPECT_EQ(list->UnlockedAnimationsIndex, (std::vector<std::int32_t>{1, 0, 4}));
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "UnlockedAnimationsIndex"), 1);
}

// A text that does not read as a whole still holds the player's progress: every member whose
// value reads on its own is kept, and an unlocked list cut short keeps its complete entries.
TEST_F(PlayerProfileTest, AnUnreadableTextKeepsEveryMemberThatStillReads) {
    // Stops right after the colon of the volume, so each case that uses it begins with the
    // volume's value and can break the text from there on.
    const std::string head =
        R"({"CurrentHandicapLevel":7,"PlayRandomAnimations":false,"SelectedAnimation":2,)"
        R"("UseAutoWin":false,"SoundVolume":)";
    // The volume is not set here. It keeps the default of 1, which is what the cases with an
    // unreadable volume expect.
    PlayerProfileModel kept;
    kept.CurrentHandicapLevel = 7;
    kept.PlayRandomAnimations = false;
    kept.SelectedAnimation = 2;
    kept.UseAutoWin = false;
    kept.UnlockedAnimationsIndex = {4, 0, 12};
    struct Case {
        const char* name;
        std::string text;
        std::function<void(PlayerProfileModel&)> expect; // from `kept`
    };
    // The entry 12 shows where a cut matters. In "[4,0,12," the comma proves that the number is
    // complete, so it is kept; in "[4,0,12" the text might have gone on to 120, so only 4 and 0
    // are kept. The same holds for a volume cut at "0.", which falls back to the default. A bad
    // entry inside the list, such as NaN, is skipped and the entries after it are still read.
    const Case cases[] = {
        {"NaN", head + R"(NaN,"UnlockedAnimationsIndex":[4,0,12]})", [](auto&) {}},
        {"Infinity", head + R"(Infinity,"UnlockedAnimationsIndex":[4,0,12]})", [](auto&) {}},
        {"a number beyond a double", head + R"(1e999,"UnlockedAnimationsIndex":[4,0,12]})", [](auto&) {}},
        {"a bad entry in the list", head + R"(0.5,"UnlockedAnimationsIndex":[4,NaN,0,12]})",
         [](auto& m) { m.SoundVolume = 0.5f; }},
        {"cut after an entry", head + R"(0.5,"UnlockedAnimationsIndex":[4,0,12,)",
         [](auto& m) { m.SoundVolume = 0.5f; }},
        {"cut inside an entry", head + R"(0.5,"UnlockedAnimationsIndex":[4,0,12)",
         [](auto& m) {
             m.SoundVolume = 0.5f;
             m.UnlockedAnimationsIndex = {4, 0};
         }},
        {"cut inside a value", head + "0.", [](auto& m) { m.UnlockedAnimationsIndex.clear(); }},
        {"cut inside a key", R"({"CurrentHandicapLevel":7,"PlayRandomAnim)",
         [](auto& m) {
             // Only the level comes before the cut. The next key is incomplete and has no value,
             // so the record starts again from the defaults.
             m = PlayerProfileModel();
             m.CurrentHandicapLevel = 7;
         }},
        {"a key with a colon and a bad value before good ones",
         R"({"a:b":-,"CurrentHandicapLevel":7,"SelectedAnimation":2, "UnlockedAnimationsIndex" : [4,0,12]} x)",
         [](auto& m) {
             // Saved first, because the next line resets the whole record, including the list that
             // this case still expects.
             const auto unlocked = m.UnlockedAnimationsIndex;
             m = PlayerProfileModel();
             m.CurrentHandicapLevel = 7;
             m.SelectedAnimation = 2;
             m.UnlockedAnimationsIndex = unlocked;
         }},
        {"not an object", "[1,2]", [](auto& m) { m = PlayerProfileModel(); }},
        {"broken at once", "{broken", [](auto& m) { m = PlayerProfileModel(); }},
        {"deep nesting", R"({"CurrentHandicapLevel":7,"X":)" + std::string(100000, '[') + "}",
         [](auto& m) {
             // The level in front of the nested value is kept. With 100000 open brackets, the
             // salvage also has to cope with a depth at which recursion per bracket could exhaust
             // the stack.
             m = PlayerProfileModel();
             m.CurrentHandicapLevel = 7;
         }},
    };
    for (const Case& c : cases) {
        log.Clear();
        // Guards the premise of the test: a text that Read accepts would say nothing about
        // salvaging.
        ASSERT_FALSE(PlayerProfileModelJson::Read(c.text).has_value()) << c.name;
        PlayerProfileModel expected = kept;
        c.expect(expected);
        EXPECT_EQ(PlayerProfileModelJson::Salvage(c.text), expected) << c.name;
        // The summary is logged once per call, even when no member could be recovered and the
        // result is a default record.
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "PlayerProfileModelJson.Salvage - Members read"), 1)
            << c.name;
    }
}
