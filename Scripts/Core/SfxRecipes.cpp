/*
 * Computes short sound effects as plain functions of time. Each recipe function takes the time t
 * since the sound began and a length d, and returns one sample value; it keeps no state, so
 * samples can be asked for in any order. Small helpers supply tones, glides and envelopes, and
 * Sequence layers several decaying notes. The table at the end pairs each function with its name
 * and settings, and SfxRecipes hands it out.
 */
#include "Scripts/Core/SfxRecipes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

// Times are seconds and frequencies hertz. A sweep multiplies its changing frequency by the absolute time instead of
// integrating a phase; that exaggerates the glide and is part of the sound.
namespace ZuviQuest::Core
{
namespace
{
using std::exp;
using std::sin;

constexpr double Pi = std::numbers::pi;
constexpr double AttackSeconds = 0.008;

// The notes of a C major chord across two octaves.
constexpr double C5 = 523.25, E5 = 659.25, G5 = 783.99, C6 = 1046.5, E6 = 1318.51, G6 = 1567.98;

// The phase is 0 at t = 0, so callers pass a note's own age rather than the sound's time to let it
// begin at a zero crossing.
double Tone(double hertz, double t)
{
    return sin(2 * Pi * hertz * t);
}

double Sweep(double from, double to, double progress)
{
    // The clamp holds the end frequency once the glide is over.
    return from + (to - from) * std::clamp(progress, 0.0, 1.0);
}

/// Swells from silence and back as the progress goes from 0 to 1.
double Arch(double progress)
{
    // The progress is not clamped: past 1 the sine turns negative and the sound would swell up
    // again, inverted. Callers therefore cut off at the length or clamp the progress themselves.
    return sin(Pi * progress);
}

// A linear fade-in over the first 8 ms, half way up at 4 ms. It softens the onset of notes whose
// decay envelope starts at full height.
double Attack(double t)
{
    return std::clamp(t / AttackSeconds, 0.0, 1.0);
}

/// A short glide under an arch.
double Chirp(double from, double to, double t, double length)
{
    return Arch(t / length) * Tone(Sweep(from, to, t / length), t);
}

/// A tone and its octave.
double Bright(double hertz, double level, double octaveLevel, double t)
{
    return level * Tone(hertz, t) + octaveLevel * Tone(2 * hertz, t);
}

// Cuts off peaks where overlapping notes add up to more than the limit.
double Limit(double value, double limit)
{
    return std::clamp(value, -limit, limit);
}

struct Note
{
    double Start;
    double Hertz;
    // A decay of 16 brings a note down to about 37% after 1/16 s.
    double Decay; ///< Per second.
};

/// Sums what `voice` gives for each note that has started, from its frequency and age.
double Sequence(std::initializer_list<Note> notes, double t, double (*voice)(double hertz, double age))
{
    // The voice is a plain function pointer, so a lambda passed for it must not capture anything.
    double sum = 0;
    for (const auto& note : notes)
    {
        if (const double age = t - note.Start; age >= 0)
            sum += exp(-note.Decay * age) * voice(note.Hertz, age);
    }
    return sum;
}

double Tap(double t, double d)
{
    // The linear factor lowers the level from 0.55 at the start to about 0.36 at the end, on top
    // of the arch.
    return 0.55 * (1 - 0.35 * t / d) * Chirp(520, 880, t, d);
}

double Pet(double t, double)
{
    double sum = t < 0.12 ? 0.55 * Chirp(587, 880, t, 0.12) : 0;
    if (const double u = t - 0.09; u >= 0)
    {
        // The second chirp starts at 0.09, while the first still sounds until 0.12, and is over at
        // 0.26. From then on the clamped progress keeps the arch at practically 0.
        const double progress = std::min(u / 0.17, 1.0);
        sum += 0.45 * Arch(progress) * Bright(Sweep(784, 1175, progress), 1, 0.25, u);
    }
    return sum;
}

double Feed(double t, double)
{
    // Two falling chirps of 80 ms with a 20 ms pause between them, then a ringing pair of tones
    // from 0.18 on.
    if (t < 0.08)
        return 0.5 * Chirp(420, 260, t, 0.08);
    if (t < 0.1)
        return 0;
    if (t < 0.18)
        return 0.5 * Chirp(480, 300, t - 0.1, 0.08);
    const double v = t - 0.18;
    return exp(-14 * v) * (0.55 * Tone(C6, v) + 0.3 * Tone(1568, v));
}

double Coin(double t, double)
{
    // The first note has decayed to about 24% when the second replaces it at 0.09.
    if (t < 0.09)
        return exp(-16 * t) * (0.65 * Tone(987.77, t) + 0.22 * Tone(1975.5, t));
    const double u = t - 0.09;
    return exp(-11 * u) * Bright(1318.5, 0.65, 0.22, u);
}

double LevelUp(double t, double)
{
    const auto voice = [](double f, double u) { return Attack(u) * Bright(f, 0.45, 0.14, u); };
    // The first three notes fade quickly, while the last, with a decay of 7, is left to ring.
    return Limit(Sequence({{0, C5, 16}, {0.095, E5, 16}, {0.19, G5, 16}, {0.285, C6, 7}}, t, voice), 0.95);
}

double Equip(double t, double d)
{
    const double p = t / d;
    // Squaring the progress makes the lower voice lag. Half way through it is at 825 while the
    // upper one is at 1485, yet at both ends the two stand 2 to 3, a fifth apart.
    return Arch(p) * exp(-1.4 * p) * (0.5 * Tone(Sweep(660, 1320, p * p), t) + 0.3 * Tone(Sweep(990, 1980, p), t));
}

// Here and below, the bare sines are high inharmonic partials, in radians a second, that pass for noise.
double Shutter(double t, double)
{
    // The first burst is cut at 30 ms, when it is down to about 7%; after a silence the weaker
    // second one starts at 55 ms.
    const double open = t < 0.03 ? exp(-90 * t) : 0;
    const double close = t >= 0.055 ? 0.75 * exp(-75 * (t - 0.055)) : 0;
    return 0.7 * sin(91831 * t) * std::cos(43177 * t) * (open + close);
}

double Error(double t, double d)
{
    return 0.6 * exp(-2 * t / d) * Chirp(260, 155, t, d);
}

double DropTap(double t, double)
{
    double sum = t < 0.08 ? 0.65 * Chirp(340, 960, t, 0.08) : 0;
    if (const double u = t - 0.06; u >= 0)
    {
        // The factor 4 makes the glide last 0.25 s, so it reaches 1760 at t = 0.31 and holds
        // there.
        const double f = Sweep(880, 1760, 4 * u);
        sum += exp(-9 * u) * (0.45 * Tone(f, u) + 0.22 * Tone(1.5 * f, u));
    }
    return Limit(sum, 0.95);
}

double Correct(double t, double)
{
    if (t < 0.085)
        return 0.65 * exp(-20 * t) * Tone(880, t);
    const double u = t - 0.085;
    return exp(-14 * u) * Bright(1318.5, 0.62, 0.18, u);
}

double CatchBad(double t, double d)
{
    const double p = t / d;
    // The slow 18 hertz tone shifts the falling pitch by up to 24 hertz either way. As the
    // frequency is multiplied by the absolute time, the wobble grows wider towards the end.
    return Arch(p) * (1 - 0.3 * p) * Bright(Sweep(230, 115, p) + 24 * Tone(18, t), 0.6, 0.2, t);
}

double CardFlip(double t, double d)
{
    return 0.48 * exp(-1.8 * t / d) * Chirp(620, 1180, t, d);
}

double GachaCrank(double t, double)
{
    // Each click stops after 70 ms, at about 3% of its envelope, so the four clicks stay apart.
    const auto click = [](double f, double u) { return u <= 0.07 ? 0.25 * sin(45123 * u) + 0.65 * Tone(f, u) : 0; };
    return Limit(Sequence({{0.02, 420, 48}, {0.12, 520, 48}, {0.22, 640, 48}, {0.31, 300, 48}}, t, click), 0.95);
}

double GachaRoll(double t, double)
{
    const auto tick = [](double f, double u) { return u <= 0.08 ? Bright(f, 0.55, 0.18, u) : 0; };
    // The ticks speed up, with gaps shrinking from 0.14 to 0.06 s, while the pitch climbs by 95
    // hertz each time.
    const std::initializer_list<Note> ticks = {{0.03, 440, 34}, {0.17, 535, 34}, {0.29, 630, 34}, {0.40, 725, 34},
                                               {0.49, 820, 34}, {0.56, 915, 34}, {0.62, 1010, 34}};
    return Limit(Sequence(ticks, t, tick), 0.95);
}

double LegendaryFanfare(double t, double)
{
    const auto voice = [](double f, double u) {
        return Attack(u) * (Bright(f, 0.38, 0.14, u) + 0.05 * Tone(3 * f, u));
    };
    // The last two notes carry the ending: 0.3 s after its start a decay of 4.2 leaves about 28%,
    // against about 3% for a decay of 12.
    const std::initializer_list<Note> notes = {{0, C5, 12},    {0.08, E5, 12},  {0.16, G5, 12},
                                               {0.25, C6, 12}, {0.36, E6, 4.2}, {0.48, G6, 4.2}};
    return Limit(Sequence(notes, t, voice), 0.95);
}

double RideHonk(double t, double)
{
    if (t < 0.11)
        return Arch(t / 0.11) * (0.52 * Tone(587.33, t) + 0.25 * Tone(740, t));
    const double u = t - 0.15;
    // The second beep lasts 0.14 s from 0.15 on. The upper bound of 0.29 is where its arch returns
    // to 0 and would otherwise go negative.
    return u >= 0 && t < 0.29 ? Arch(u / 0.14) * (0.54 * Tone(E5, u) + 0.26 * Tone(830.6, u)) : 0;
}

double EscrowLock(double t, double)
{
    // A click that has all but died away at 60 ms, 10 ms of silence, then two tones a fifth apart.
    if (t < 0.06)
        return exp(-65 * t) * (0.6 * Tone(340, t) + 0.2 * sin(32000 * t));
    const double u = t - 0.07;
    return u >= 0 ? exp(-9.5 * u) * (0.48 * Tone(987.77, u) + 0.28 * Tone(1479.98, u)) : 0;
}

double ReceiptSnap(double t, double)
{
    // A noisy snap of 55 ms, then silence up to 0.08, where the ringing pair sets in.
    if (t < 0.055)
        return 0.55 * exp(-80 * t) * sin(51341 * t);
    const double u = t - 0.08;
    return u >= 0 ? exp(-12 * u) * (0.52 * Tone(1174.66, u) + 0.22 * Tone(1760, u)) : 0;
}

double HandshakeComplete(double t, double)
{
    const auto voice = [](double f, double u) { return Attack(u) * Bright(f, 0.42, 0.15, u); };
    // All four notes decay at the same slow rate, so they overlap into one chord.
    return Limit(Sequence({{0, C5, 6.5}, {0.07, E5, 6.5}, {0.14, G5, 6.5}, {0.22, C6, 6.5}}, t, voice), 0.92);
}

// The rows are filled in by position, so their values must keep the order of the fields in
// SfxRecipe.
constexpr SfxRecipe Recipes[] = {
    {"SFX_Tap", 0.065f, 0.45f, Tap},
    {"SFX_Pet", 0.26f, 0.78f, Pet},
    {"SFX_Feed", 0.36f, 0.78f, Feed},
    {"SFX_Coin", 0.32f, 0.8f, Coin},
    {"SFX_LevelUp", 0.56f, 0.85f, LevelUp},
    {"SFX_Equip", 0.28f, 0.78f, Equip},
    {"SFX_Shutter", 0.12f, 0.75f, Shutter},
    {"SFX_Error", 0.2f, 0.65f, Error},
    {"SFX_DropTap", 0.34f, 0.85f, DropTap},
    {"SFX_Correct", 0.22f, 0.8f, Correct},
    {"SFX_CatchBad", 0.26f, 0.75f, CatchBad},
    {"SFX_CardFlip", 0.085f, 0.58f, CardFlip},
    {"SFX_GachaCrank", 0.42f, 0.85f, GachaCrank},
    {"SFX_GachaRoll", 0.68f, 0.82f, GachaRoll},
    {"SFX_Legendary", 0.85f, 0.92f, LegendaryFanfare},
    {"SFX_RideHonk", 0.32f, 0.78f, RideHonk},
    {"SFX_EscrowLock", 0.38f, 0.85f, EscrowLock},
    {"SFX_ReceiptSnap", 0.3f, 0.8f, ReceiptSnap},
    {"SFX_Handshake", 0.64f, 0.9f, HandshakeComplete},
};
} // namespace

std::span<const SfxRecipe> SfxRecipes()
{
    // The span views a constant with static storage, so it stays valid for the whole run and
    // callers need not copy it.
    return Recipes;
}
} // namespace ZuviQuest::Core
