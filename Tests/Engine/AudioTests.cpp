/*
 * Checks playback and decoding with a generated 220 Hz tone, one second long. The playback tests
 * work a source's controls, advance the world with Step, whose second argument is the frame's
 * length in seconds, and then look at the play time or at the mix gathered between StartRecording
 * and TakeRecording. The decoding test writes the tone to a file with libsndfile and hands its
 * bytes to the engine.
 */
#include "Engine/Audio/Audio.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/Folders.h"
#include "Tests/Support/WorldTest.h"

#include <sndfile.h>

namespace Testing
{
namespace
{
constexpr int ClipRate = 22050;

std::vector<float> Sine(float hertz, float seconds)
{
    std::vector<float> samples(static_cast<std::size_t>(seconds * ClipRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin(2 * Pi * hertz * static_cast<float>(i) / ClipRate);
    return samples;
}

std::string Encode(const std::vector<float>& samples, int format)
{
    const Folders folders;
    const auto path = folders.DataFolder() + "/sound";
    SF_INFO info{.samplerate = ClipRate, .channels = 1, .format = format};
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    sf_write_float(file, samples.data(), std::ssize(samples));
    // Must come before the read: until the file is closed, libsndfile may hold back buffered
    // samples and an unfinished header.
    sf_close(file);
    return Files::Read(path).value();
}

class Sounds : public WorldTest
{
protected:
    AudioSource& Source = Node::Create("Speaker").Add<AudioSource>();
    AudioClipPtr Tone = AudioClip::FromSamples("Tone", Sine(220, 1), ClipRate);
};

TEST_F(Sounds, WithoutADevicePlaybackFollowsTheClock)
{
    Source.SetClip(Tone);
    Source.Play();
    Step(1, 0.25);
    Source.Pause();
    Step(1, 5);
    EXPECT_NEAR(Source.PlayTime(), 0.25, 1e-3);

    // The pause kept the place at 0.25, so 2.5 seconds more reach 2.75, which wraps to 0.75 in a
    // one-second loop.
    Source.SetLoops(true);
    Source.Play();
    Step(1, 2.5);
    EXPECT_NEAR(Source.PlayTime(), 0.75, 1e-3);

    // 0.75 + 0.3 runs past the end, so without looping the source stops and its time returns to 0.
    Source.SetLoops(false);
    Step(1, 0.3);
    EXPECT_FALSE(Source.IsPlaying());
    EXPECT_EQ(Source.PlayTime(), 0);
}

TEST_F(Sounds, OneShotsOverlapAtTheirPitchAndVolume)
{
    Audio::Get().StartRecording();
    Source.SetVolume(0.5f);
    Source.PlayOneShot(Tone, 1);
    Source.PlayOneShot(Tone, 0.5f);
    Step(1, 0.1);

    const auto mix = Audio::Get().TakeRecording();
    // 0.1 seconds at 48000 frames a second, with two interleaved channels: 4800 * 2 values.
    ASSERT_EQ(mix.size(), 9600);
    // The tone's peak 0.5, times the source's volume 0.5, times the shots' summed volumes 1 + 0.5,
    // makes 0.375.
    for (std::size_t frame = 4; frame < mix.size() / 2; ++frame)
        ASSERT_NEAR(mix[2 * frame + 1], 0.375 * std::sin(2 * Pi * 220 * static_cast<double>(frame) / Mixer::SampleRate),
                    1e-3);
}

TEST_F(Sounds, NoControlMakesAClick)
{
    Audio::Get().StartRecording();
    Source.SetClip(Tone);
    // Destroy stays last, since the other controls need the source alive.
    const std::function<void()> controls[] = {[&] { Source.Play(); },
                                              [&] { Source.Seek(0.501f); },
                                              [&] { Source.SetVolume(0.1f); },
                                              [&] { Source.SetVolume(1); },
                                              [&] { Source.Pause(); },
                                              [&] { Source.Play(); },
                                              [&] { Source.GetNode().Destroy(); }};
    for (const auto& control : controls)
    {
        control();
        Step(1, 0.0238);
    }

    const auto mix = Audio::Get().TakeRecording();
    // Rules out a silent mix, which would pass the step check below.
    EXPECT_GT(std::ranges::max(mix), 0.45f);
    EXPECT_EQ(mix.back(), 0);
    // Neighbours in one channel are two apart. The full-volume tone itself moves at most 0.5 * 2 *
    // Pi * 220 / 48000, about 0.0144, so 0.02 leaves little room for a jump.
    for (std::size_t i = 2; i < mix.size(); ++i)
        ASSERT_LT(std::abs(mix[i] - mix[i - 2]), 0.02f) << "at sample " << i;
}

TEST_F(Sounds, FilesDecodeAndBadOnesGiveAnError)
{
    for (const int format : {SF_FORMAT_WAV | SF_FORMAT_PCM_16, SF_FORMAT_WAV | SF_FORMAT_FLOAT,
                             SF_FORMAT_OGG | SF_FORMAT_VORBIS, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III})
    {
        SCOPED_TRACE(format);
        const auto file = Encode(Sine(220, 1), format);
        DecodedAudio decoded;
        Source.Start(Audio::Decode("Song", file), [&](DecodedAudio result) { decoded = std::move(result); });
        Step(2);
        ASSERT_TRUE(decoded.Clip) << decoded.Error;
        EXPECT_NEAR(decoded.Clip->Length(), 1, 0.1);
        float peak = 0;
        // About ten cycles from well inside the clip, away from any padding a lossy codec adds at
        // the ends.
        for (int frame = 5000; frame < 6000; ++frame)
            peak = std::max(peak, decoded.Clip->Sample(frame));
        EXPECT_NEAR(peak, 0.5, 0.05);

        EXPECT_EQ(AudioClip::Decode("Long", file, 1000).Error, "The sound is too long");
        EXPECT_FALSE(AudioClip::Decode("Cut", file.substr(0, 20)).Clip);
    }
    EXPECT_FALSE(AudioClip::Decode("Empty", "").Clip);
    EXPECT_FALSE(AudioClip::Decode("Page", "<html>Not found</html>").Clip);
}
} // namespace
} // namespace Testing
