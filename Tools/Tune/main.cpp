// Renders a score to a mono WAV file that loops without a seam. The score's own header describes its notation.

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

constexpr int SampleRate = 44100; // Hz
constexpr int StepsPerBeat = 2;
// Eight steps at two a beat make a bar of four beats.
constexpr int StepsPerBar = 8;
constexpr double Swing = 0.16;       // how late an off-beat falls, in steps
constexpr double OffBeatGain = 0.82; // of an on-beat's loudness
constexpr double PeakLevel = 0.8;    // of full scale

using Samples = std::vector<double>;

// One decaying sine; Play adds several of them up to make a note.
struct Overtone
{
    double Ratio; // to the note's frequency
    double Gain;
    double DecaySeconds;
};

// The release follows the held time, so a note rings on past its written length.
struct Instrument
{
    double Gain;
    double AttackSeconds;
    double ReleaseSeconds;
    std::vector<Overtone> Overtones;
};

struct Echo
{
    double DelaySeconds;
    double Gain;
};

// A negative gain mixes the copy in upside down.
constexpr Echo Room[] = {{0.043, 0.12}, {0.071, -0.1}, {0.113, 0.08}, {0.179, -0.06}, {0.3, 0.09}, {0.6, 0.04}};

// Each overtone reads ratio, gain, decay in seconds. The shaker's ratios lie close together and
// die within hundredths of a second, which gives a rattle more than a pitch.
const std::map<std::string, Instrument> Instruments = {
    {"marimba", {1.0, 0.004, 0.35, {{1, 1, 0.5}, {2, 0.16, 0.3}, {4, 0.22, 0.07}, {9.2, 0.04, 0.02}}}},
    {"bell", {0.2, 0.003, 0.9, {{1, 1, 0.6}, {2, 0.2, 0.25}, {4.2, 0.08, 0.06}}}},
    {"keys", {0.22, 0.012, 0.2, {{1, 1, 1.1}, {2, 0.4, 0.5}, {3, 0.15, 0.25}, {5, 0.04, 0.1}}}},
    {"bass", {0.6, 0.01, 0.1, {{1, 1, 0.9}, {2, 0.5, 0.5}, {3, 0.22, 0.25}, {4, 0.08, 0.12}}}},
    {"shaker",
     {0.025, 0.008, 0.05, {{1, 1, 0.02}, {1.19, 1, 0.03}, {1.37, 1, 0.02}, {1.62, 1, 0.03}, {1.93, 1, 0.02}}}},
};

struct Note
{
    // Counted from the start of the voice, not of the tune.
    int Step;
    int Length;                      // steps
    std::vector<double> Frequencies; // Hz; none for a rest
};

struct Voice
{
    std::vector<Note> Notes;
    // The length so far, rests included, and so also the step where the next note starts.
    int Steps = 0;
};

struct Score
{
    double Tempo = 0; // beats a minute
    std::map<std::string, Voice> Voices;
};

/// The frequency in Hz of a pitch such as "A4", "Bb3" or "F#5".
double Frequency(const std::string& pitch)
{
    // A letter's index is its semitones above C, with dots in place of the black keys: E is 4, F
    // is 5, A is 9.
    const std::string scale = "C.D.EF.G.A.B";
    const bool isAltered = pitch.size() == 3 && (pitch[1] == '#' || pitch[1] == 'b');
    // The length is tested first, so the empty pitch in "C4++E4" is refused before its letters are
    // read.
    if ((pitch.size() != 2 && !isAltered) || pitch[0] < 'A' || pitch[0] > 'G' || pitch.back() < '0' ||
        pitch.back() > '8')
        throw std::runtime_error("not a pitch: " + pitch);

    int semitone = static_cast<int>(scale.find(pitch[0])) + 12 * (pitch.back() - '0');
    if (isAltered)
        semitone += pitch[1] == '#' ? 1 : -1;
    constexpr int ConcertA = 57; // semitones above C0
    // Twelve semitones double the frequency. "A4" is 9 + 48 = 57 and gives 440 Hz; "Bb3" is 11 +
    // 36 - 1 = 46 and gives about 233 Hz.
    return 440 * std::exp2((semitone - ConcertA) / 12.0);
}

// Adds one word of the score to the voice. "C4+E4 - . G4" becomes a chord of two steps at step 0,
// a rest at step 2 and a G4 at step 3, which leaves Steps at 4.
void Append(Voice& voice, const std::string& word)
{
    if (word == "|")
    {
        // Bar lines take no time; they only check that the steps so far fill whole bars.
        if (voice.Steps % StepsPerBar != 0)
            throw std::runtime_error("a bar is not eight steps long");
        return;
    }
    // A hyphen also lengthens a rest. With no note before it, it is read as a pitch and refused.
    if (word == "-" && !voice.Notes.empty())
        ++voice.Notes.back().Length;
    else
    {
        Note& note = voice.Notes.emplace_back(Note{voice.Steps, 1, {}});
        // A rest gives an empty stream and so a note without frequencies, which still takes up its
        // step.
        std::istringstream pitches(word == "." ? "" : word);
        for (std::string pitch; std::getline(pitches, pitch, '+');)
            note.Frequencies.push_back(Frequency(pitch));
    }
    ++voice.Steps;
}

// Further lines for the same instrument carry on its voice, so a long part can be split over
// several lines.
void ReadLine(Score& score, const std::string& line)
{
    std::istringstream words(line);
    std::string name;
    if (!(words >> name) || name.starts_with('#'))
        return;
    // A tempo that is not a number leaves 0 here, which ReadScore refuses once the file is read.
    if (name == "tempo")
        words >> score.Tempo;
    else if (!Instruments.contains(name))
        throw std::runtime_error("no such instrument: " + name);
    else
        for (std::string word; words >> word;)
            Append(score.Voices[name], word);
}

Score ReadScore(const std::string& path)
{
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error("cannot read " + path);

    Score score;
    int number = 1;
    for (std::string line; std::getline(file, line); ++number)
    {
        try
        {
            ReadLine(score, line);
        }
        catch (const std::runtime_error& error)
        {
            // Adds the file and line, which the functions that parse the words do not know.
            throw std::runtime_error(path + ":" + std::to_string(number) + ": " + error.what());
        }
    }
    // Checked after the last line, since the tempo may stand anywhere in the score.
    if (score.Tempo <= 0 || score.Voices.empty())
        throw std::runtime_error(path + " needs a tempo and some notes");
    return score;
}

size_t ToSamples(double seconds)
{
    return static_cast<size_t>(std::lround(seconds * SampleRate));
}

/// Rises from 0 to 1 with no corner at either end, so that a note starts and stops without a click.
double Ease(double progress)
{
    const double t = std::clamp(progress, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

Samples Play(const Instrument& instrument, double frequency, double heldSeconds)
{
    const double seconds = heldSeconds + instrument.ReleaseSeconds;
    Samples sound(ToSamples(seconds));
    for (size_t i = 0; i < sound.size(); ++i)
    {
        const double time = static_cast<double>(i) / SampleRate;
        const double phase = 2 * std::numbers::pi * frequency * time;
        for (const Overtone& overtone : instrument.Overtones)
            sound[i] += overtone.Gain * std::exp(-time / overtone.DecaySeconds) * std::sin(phase * overtone.Ratio);
        sound[i] *= Ease(time / instrument.AttackSeconds) * Ease((seconds - time) / instrument.ReleaseSeconds);
    }
    return sound;
}

/// Whatever rings past the end of the loop is heard at its start, which is what hides the seam.
void Mix(Samples& loop, const Samples& sound, double startSeconds, double gain)
{
    const size_t start = ToSamples(startSeconds);
    // The index wraps as often as needed, so a sound may even be longer than the loop. The loop
    // must not be empty.
    for (size_t i = 0; i < sound.size(); ++i)
        loop[(start + i) % loop.size()] += gain * sound[i];
}

void MixNote(Samples& loop, const Instrument& instrument, const Note& note, int firstStep, double stepSeconds)
{
    const bool isOffBeat = note.Step % StepsPerBeat != 0;
    // An odd step is an off-beat: step 3 starts at 3.16 steps and plays at 0.82 of the
    // instrument's gain. Its length stays the same.
    const double start = (firstStep + note.Step + (isOffBeat ? Swing : 0)) * stepSeconds;
    const double gain = instrument.Gain * (isOffBeat ? OffBeatGain : 1);
    for (const double frequency : note.Frequencies)
        Mix(loop, Play(instrument, frequency, note.Length * stepSeconds), start, gain);
}

// The longest voice sets the length of the loop, and shorter ones repeat to fill it: beside 32
// steps, a voice of 8 plays four times, while one of 12 is refused.
Samples Render(const Score& score)
{
    // At 120 beats a minute a step lasts 60 / 120 / 2 = 0.25 seconds, so 32 steps make 8 seconds.
    const double stepSeconds = 60 / score.Tempo / StepsPerBeat;
    int steps = 0;
    for (const auto& [name, voice] : score.Voices)
        steps = std::max(steps, voice.Steps);

    Samples loop(ToSamples(steps * stepSeconds));
    for (const auto& [name, voice] : score.Voices)
    {
        // A voice of nothing but bar lines has no steps; testing that first avoids a division by
        // zero.
        if (voice.Steps == 0 || steps % voice.Steps != 0)
            throw std::runtime_error("the " + name + " does not fit the tune a whole number of times");
        for (int firstStep = 0; firstStep < steps; firstStep += voice.Steps)
            for (const Note& note : voice.Notes)
                MixNote(loop, Instruments.at(name), note, firstStep, stepSeconds);
    }
    return loop;
}

void AddRoom(Samples& loop)
{
    // The echoes are taken from a copy, as Mix would otherwise read samples it had already
    // changed, and later echoes would repeat earlier ones.
    const Samples dry = loop;
    for (const Echo& echo : Room)
        Mix(loop, dry, echo.DelaySeconds, echo.Gain);
}

void Normalise(Samples& loop)
{
    double peak = 0;
    for (const double sample : loop)
        peak = std::max(peak, std::abs(sample));
    // A score of rests alone ends here, before the division by the peak.
    if (peak == 0)
        throw std::runtime_error("the tune is silent");
    // A peak of 2 scales everything by 0.4, so the loudest sample lands on 0.8.
    for (double& sample : loop)
        sample *= PeakLevel / peak;
}

// Expects samples between -1 and 1, which libsndfile scales to 16 bits, so Normalise has to run
// first.
void WriteWav(const std::string& path, const Samples& loop)
{
    SF_INFO format{};
    format.samplerate = SampleRate;
    format.channels = 1;
    format.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &format);
    if (!file)
        throw std::runtime_error("cannot create " + path + ": " + sf_strerror(nullptr));

    const auto count = static_cast<sf_count_t>(loop.size());
    const bool isComplete = sf_write_double(file, loop.data(), count) == count;
    // The file is closed even after a short write, and only then is either failure reported.
    if (sf_close(file) != 0 || !isComplete)
        throw std::runtime_error("cannot write " + path);
}

} // namespace

// Returns 2 for wrong arguments and 1 when the score cannot be read, rendered or written.
int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "Usage: pibbogo-tune SCORE OUTPUT.wav\n";
        return 2;
    }
    try
    {
        Samples loop = Render(ReadScore(argv[1]));
        AddRoom(loop);
        // Comes after the echoes, since they can raise the peak.
        Normalise(loop);
        WriteWav(argv[2], loop);
        return 0;
    }
    catch (const std::exception& error)
    {
        std::cerr << "pibbogo-tune: " << error.what() << '\n';
        return 1;
    }
}
