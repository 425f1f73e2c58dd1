#include "Engine/Audio/Audio.h"
#include "Engine/Audio/AudioSource.h"
#include "Scripts/Core/PibboBgmManager.h"
#include "Scripts/Core/PibboSfx.h"
#include "Scripts/Core/SfxRecipes.h"
#include "Tests/Support/App/Journey.h"

namespace Testing
{
namespace
{
class Sound : public Journey
{
protected:
    static AudioSource& Theme() { return *PibboBgmManager::Instance()->GetNode().Get<AudioSource>(); }
};

TEST_F(Sound, EveryEffectIsAudibleAndStartsFromSilence)
{
    std::int64_t total = 0;
    for (const auto& recipe : SfxRecipes())
    {
        const auto clip = PibboSfx::Synthesize(recipe.Name, recipe.Duration, recipe.Sample);
        float peak = 0;
        for (std::int64_t frame = 0; frame < clip->FrameCount(); ++frame)
            peak = std::max(peak, std::abs(clip->Sample(frame)));
        EXPECT_EQ(clip->Sample(0), 0) << recipe.Name;
        EXPECT_THAT(peak, testing::AllOf(testing::Gt(0.2f), testing::Lt(0.96f))) << recipe.Name;
        total += clip->FrameCount();
    }
    EXPECT_EQ(total, 146'852);
}

TEST_F(Sound, EffectsObeyTheirStoredSwitch)
{
    PibboSfx::Toggle();
    Restart();
    std::vector<std::string> heard;
    Audio::Get().Output()->OnOneShot.Subscribe(this, [&](const std::string& name) { heard.push_back(name); });

    PibboSfx::PlayTap();
    EXPECT_TRUE(PibboSfx::Toggle());
    PibboSfx::PlayHandshakeComplete();
    EXPECT_THAT(heard, testing::ElementsAre("SFX_Coin", "SFX_Handshake"));
}

TEST_F(Sound, TheThemeFadesInAndYieldsToTheSwitchOtherMusicAndTheBackground)
{
    RunFor(0.5);
    EXPECT_NEAR(Theme().Volume(), 0.153, 0.015);
    RunFor(0.7);
    EXPECT_EQ(Theme().Volume(), 0.34f);

    const float before = Theme().PlayTime();
    Minimise(5);
    EXPECT_TRUE(Theme().IsPlaying());
    EXPECT_NEAR(Theme().PlayTime(), before, 0.2);

    PibboBgmManager::SetEnabled(false);
    RunFor(0.15);
    EXPECT_TRUE(Theme().IsPlaying()) << "still fading";
    RunFor(0.15);
    Minimise(1);
    EXPECT_FALSE(Theme().IsPlaying());

    PibboBgmManager::SetExternalNftMusicOverride(true);
    PibboBgmManager::SetEnabled(true);
    RunFor(0.2);
    EXPECT_FALSE(Theme().IsPlaying());
    PibboBgmManager::SetExternalNftMusicOverride(false);
    EXPECT_TRUE(Theme().IsPlaying());
}
} // namespace
} // namespace Testing
