// Synthesises the game's nine event sounds as 16-bit mono WAV files at 44100 Hz.
// To regenerate them after changing this file, from the top of the source tree:
//
//     cmake --build build/dev --target zarivet_sounds
//     build/dev/tools/zarivet_sounds data
//
// and commit the nine files. The output depends only on this code: the noise comes
// from a fixed-seed generator, so the same code always writes the same bytes.
// docs/SOUNDS.md describes how each one sounds and why.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int SampleRate = 44100;
constexpr double Tau = 2 * std::numbers::pi;
constexpr double FallSeconds = 0.02;

using TSamples = std::vector<double>;

TSamples Silence(double Seconds) {
    return TSamples(static_cast<std::size_t>(Seconds * SampleRate), 0.0);
}

double TimeOf(std::size_t Index) {
    return static_cast<double>(Index) / SampleRate;
}

// Adds Part into Into from StartSeconds on, growing Into as needed.
void Mix(TSamples& Into, const TSamples& Part, double StartSeconds, double Gain = 1.0) {
    const auto Start = static_cast<std::size_t>(StartSeconds * SampleRate);
    if (Into.size() < Start + Part.size())
        Into.resize(Start + Part.size(), 0.0);
    for (std::size_t I = 0; I < Part.size(); ++I)
        Into[Start + I] += Gain * Part[I];
}

// A struck tone: partials of Frequency (ratio, level, decay per second), a short
// rise, an exponential fall, and a last fade that damps it without a click.
struct TPartial {
    double Ratio;
    double Level;
    double Decay;
};

TSamples Struck(double Frequency, double Seconds, const std::vector<TPartial>& Partials,
                double RiseSeconds = 0.002) {
    TSamples Out = Silence(Seconds);
    for (std::size_t I = 0; I < Out.size(); ++I) {
        const double T = TimeOf(I);
        double Value = 0;
        for (const TPartial& Partial : Partials)
            Value += Partial.Level * std::exp(-Partial.Decay * T) *
                     std::sin(Tau * Frequency * Partial.Ratio * T);
        const double Left = Seconds - T;
        Out[I] = Value * std::min({1.0, T / RiseSeconds, Left / FallSeconds});
    }
    return Out;
}

// A mellow bell: the partials of a marimba bar, the high ones dying first.
TSamples Bell(double Frequency, double Seconds) {
    return Struck(Frequency, Seconds, {{1.0, 1.0, 7.0}, {3.93, 0.18, 22.0}, {9.0, 0.05, 40.0}});
}

// Wood knocked on wood: a low body and a short bright tick.
TSamples Knock(double Frequency, double Seconds, double Brightness) {
    return Struck(
        Frequency, Seconds,
        {{1.0, 1.0, 38.0}, {2.32, 0.45 * Brightness, 60.0}, {5.1, 0.25 * Brightness, 120.0}},
        0.0008);
}

// A tone whose pitch glides from one frequency to another, with a soft envelope.
TSamples Glide(double From, double To, double Seconds, double Decay) {
    TSamples Out = Silence(Seconds);
    double Phase = 0;
    for (std::size_t I = 0; I < Out.size(); ++I) {
        const double T = TimeOf(I);
        const double Frequency = From * std::pow(To / From, T / Seconds);
        Phase += Tau * Frequency / SampleRate;
        const double Envelope =
            std::min({1.0, T / 0.004, (Seconds - T) / FallSeconds}) * std::exp(-Decay * T);
        Out[I] = Envelope * (std::sin(Phase) + 0.15 * std::sin(2 * Phase));
    }
    return Out;
}

// Noise for the dice's rattle: a fixed-seed generator, low-passed twice so that it
// sounds like dice on felt, not hiss.
class TNoise {
public:
    double Next() {
        State = State * 6364136223846793005ULL + 1442695040888963407ULL;
        const double White = static_cast<double>(State >> 11) / static_cast<double>(1ULL << 53);
        Low1 += 0.35 * (2 * White - 1 - Low1);
        Low2 += 0.35 * (Low1 - Low2);
        return Low2;
    }

private:
    std::uint64_t State = 0x2a5e11dULL;
    double Low1 = 0;
    double Low2 = 0;
};

TSamples Rattle(TNoise& Noise, double Seconds) {
    TSamples Out = Silence(Seconds);
    for (std::size_t I = 0; I < Out.size(); ++I)
        Out[I] = Noise.Next() * std::exp(-90.0 * TimeOf(I)) * 3.0;
    return Out;
}

// The throw: two dice tumbling, six small clicks that come closer and softer, each
// a tick of noise over a tiny wooden knock.
TSamples Throw() {
    TNoise Noise;
    TSamples Out;
    const double Starts[] = {0.0, 0.055, 0.1, 0.14, 0.172, 0.198};
    const double Pitches[] = {1250, 1480, 1320, 1560, 1400, 1500};
    for (int I = 0; I < 6; ++I) {
        const double Gain = 1.0 - 0.11 * I;
        Mix(Out, Rattle(Noise, 0.05), Starts[I], 0.5 * Gain);
        Mix(Out, Knock(Pitches[I], 0.05, 0.6), Starts[I], 0.45 * Gain);
    }
    return Out;
}

// Scales the samples so that the loudest one reaches Peak (of full scale).
TSamples Normalised(TSamples Samples, double Peak) {
    double Loudest = 0;
    for (double Sample : Samples)
        Loudest = std::max(Loudest, std::abs(Sample));
    for (double& Sample : Samples)
        Sample *= Peak / Loudest;
    return Samples;
}

// Fades the last few milliseconds to silence, so no sound ends in a click.
TSamples FadedOut(TSamples Samples) {
    const std::size_t Fade = std::min<std::size_t>(Samples.size(), SampleRate / 200);
    for (std::size_t I = 0; I < Fade; ++I)
        Samples[Samples.size() - 1 - I] *= static_cast<double>(I) / static_cast<double>(Fade);
    return Samples;
}

void PutLittleEndian(std::string& Bytes, std::uint32_t Value, int Size) {
    for (int I = 0; I < Size; ++I)
        Bytes += static_cast<char>((Value >> (8 * I)) & 0xff);
}

bool WriteWave(const std::string& FileName, const TSamples& Samples) {
    std::string Bytes = "RIFF";
    const auto DataBytes = static_cast<std::uint32_t>(Samples.size() * 2);
    PutLittleEndian(Bytes, 36 + DataBytes, 4);
    Bytes += "WAVEfmt ";
    PutLittleEndian(Bytes, 16, 4);
    PutLittleEndian(Bytes, 1, 2); // PCM
    PutLittleEndian(Bytes, 1, 2); // mono
    PutLittleEndian(Bytes, SampleRate, 4);
    PutLittleEndian(Bytes, SampleRate * 2, 4);
    PutLittleEndian(Bytes, 2, 2);
    PutLittleEndian(Bytes, 16, 2);
    Bytes += "data";
    PutLittleEndian(Bytes, DataBytes, 4);
    for (double Sample : Samples) {
        const auto Value =
            static_cast<std::int16_t>(std::lround(std::clamp(Sample, -1.0, 1.0) * 32767));
        PutLittleEndian(Bytes, static_cast<std::uint16_t>(Value), 2);
    }
    std::FILE* File = std::fopen(FileName.c_str(), "wb");
    if (File == nullptr)
        return false;
    const bool Written = std::fwrite(Bytes.data(), 1, Bytes.size(), File) == Bytes.size();
    return std::fclose(File) == 0 && Written;
}

struct TSound {
    const char* FileName;
    double Peak; // of full scale: the refusal stays soft, and three at once never clip
    std::function<TSamples()> Make;
};

// C major around A4 = 440 Hz.
constexpr double C5 = 523.25;
constexpr double D5 = 587.33;
constexpr double E5 = 659.26;
constexpr double G5 = 783.99;
constexpr double A5 = 880.0;
constexpr double C6 = 1046.5;
constexpr double A4 = 440.0;

const TSound Sounds[] = {
    {"hod.wav", 0.4, Throw},
    // A light upward "pop": the checker leaves the board.
    {"zdvihnutie.wav", 0.3, [] { return Glide(520, 820, 0.07, 30); }},
    // A round wooden knock: the checker lands.
    {"polozenie.wav", 0.4, [] { return Knock(240, 0.11, 0.8); }},
    // Checker on checker: a lower knock with a bright clack, and its echo.
    {"zasah.wav", 0.45,
     [] {
         TSamples Out = Knock(170, 0.16, 1.6);
         Mix(Out, Knock(900, 0.06, 1.2), 0.0, 0.5);
         Mix(Out, Knock(150, 0.12, 1.0), 0.075, 0.55);
         return Out;
     }},
    // Back into play from the bar: two rising notes, a fifth, on D so that its start
    // differs from the win's.
    {"vstup.wav", 0.35,
     [] {
         TSamples Out = Bell(D5, 0.12);
         Mix(Out, Bell(A5, 0.16), 0.075);
         return Out;
     }},
    // Off the board: a falling glide into a soft bell.
    {"vyvedenie.wav", 0.35,
     [] {
         TSamples Out = Glide(990, 660, 0.09, 14);
         Mix(Out, Bell(E5, 0.16), 0.07, 0.8);
         return Out;
     }},
    // The win: a bright arpeggio up to the octave, the last note left to ring.
    {"vyhra.wav", 0.4,
     [] {
         TSamples Out;
         const double Notes[] = {C5, E5, G5, C6};
         for (int I = 0; I < 4; ++I)
             Mix(Out, Bell(Notes[I], I == 3 ? 0.5 : 0.22), 0.11 * I);
         Mix(Out, Bell(C5, 0.5), 0.33, 0.5);
         return Out;
     }},
    // The turn passes: a gentle falling two-note chime, as a doorbell.
    {"striedanie.wav", 0.3,
     [] {
         TSamples Out = Bell(E5, 0.14);
         Mix(Out, Bell(C5, 0.22), 0.11);
         return Out;
     }},
    // Refused: one soft, low, short "bup", quieter than everything else.
    {"odmietnutie.wav", 0.12, [] { return Glide(A4 / 2, A4 / 2.4, 0.09, 22); }},
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string Folder = argv[1];
    for (const TSound& Sound : Sounds) {
        const std::string FileName = Folder + "/" + Sound.FileName;
        if (!WriteWave(FileName, FadedOut(Normalised(Sound.Make(), Sound.Peak)))) {
            std::fprintf(stderr, "cannot write %s\n", FileName.c_str());
            return 1;
        }
    }
    return 0;
}
