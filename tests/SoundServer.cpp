/*
 * Runs a private PulseAudio server with a recorder on its sink and tells from the raw recording
 * which sounds were played and when. The constructor starts the server, waits for it to answer,
 * then starts the silent stream and the recorder; Why is set if one of these steps fails, so
 * Failure() has to be read before a recording is relied on. The recorder writes to a file that
 * Recording() reads afresh on each call. FindSounds turns such samples into a list of sounds,
 * which Names joins into text, while EndsInSilence looks at the tail alone.
 */
#include "tests/SoundServer.h"

#include <QTest>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

constexpr int SampleRate = 44100;
// Well above the rounding of the server's mixing, well below any sound's start.
constexpr int Loud = 300;
// A sound's start that must match: shorter than the step from one sound to the next.
constexpr std::size_t Head = SampleRate * 80 / 1000;
// The least similarity that counts as a match, on a scale where 1 is the same waveform at whatever
// volume.
constexpr double Match = 0.9;

// Joins bytes, low byte first, into 16-bit samples from offset From, which must not lie beyond the
// end because the subtraction is unsigned. An odd last byte is dropped, so a recording read while
// half a sample is written still decodes: 5 bytes give 2 samples.
std::vector<std::int16_t> Samples(const std::string& Bytes, std::size_t From) {
    std::vector<std::int16_t> Out((Bytes.size() - From) / 2);
    for (std::size_t I = 0; I < Out.size(); ++I)
        Out[I] =
            static_cast<std::int16_t>(static_cast<std::uint8_t>(Bytes[From + 2 * I]) |
                                      (static_cast<std::uint8_t>(Bytes[From + 2 * I + 1]) << 8));
    return Out;
}

std::string ReadAll(const std::string& FileName) {
    std::ifstream In(FileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

// The samples of a mono 16-bit WAV file.
std::vector<std::int16_t> WaveSamples(const std::string& FileName) {
    const std::string Bytes = ReadAll(FileName);
    // The samples begin 8 bytes after the start of the chunk's name: four for "data" and four for
    // its size. The size is not read; whatever follows to the end of the file counts as samples.
    const std::size_t Data = Bytes.find("data");
    if (Bytes.compare(0, 4, "RIFF") != 0 || Data == std::string::npos)
        throw std::runtime_error(FileName + " is no WAV file");
    return Samples(Bytes, Data + 8);
}

struct Template {
    std::string Name;
    std::vector<double> Samples;
    double HeadEnergy = 0;
};

bool Quiet(double Sample) {
    return std::abs(Sample) <= Loud;
}

} // namespace

SoundServer::SoundServer() {
    std::string Template = (fs::temp_directory_path() / "zarivet-sound-XXXXXX").string();
    if (mkdtemp(Template.data()) == nullptr)
        throw std::runtime_error("cannot make a folder for the sound server");
    Folder = Template;
    fs::create_directories(Folder + "/runtime");
    fs::permissions(Folder + "/runtime", fs::perms::owner_all);
    const std::vector<std::string> Environment = {
        "HOME=" + Folder, "XDG_RUNTIME_DIR=" + Folder + "/runtime",
        "XDG_CONFIG_HOME=" + Folder + "/config", "PULSE_SERVER=" + Address()};
    // -n: none of the system's modules, so nothing else plays, ducks or suspends. A sink
    // that never rewinds hands its monitor each sample once, as it played it.
    Server = std::make_unique<Child>(
        std::vector<std::string>{
            "pulseaudio", "-n", "--daemonize=no", "--system=false", "--exit-idle-time=-1",
            "--use-pid-file=no", "--log-level=error",
            "--load=module-native-protocol-unix auth-anonymous=1 socket=" + Folder + "/native",
            "--load=module-null-sink sink_name=zarivet rate=44100 channels=1 norewinds=1"},
        Environment);
    bool Answers = false;
    for (int Try = 0; Try < 200 && !Answers; ++Try) {
        // A wait of zero seconds only polls, so a server that has died ends the tries at once.
        if (Server->WaitFor(std::chrono::seconds(0))) {
            Why = "pulseaudio ended at its start";
            return;
        }
        Child Asking({"sh", "-c", "pactl info >/dev/null 2>&1"}, Environment);
        Answers = Asking.WaitFor(std::chrono::seconds(20)) == 0;
        if (!Answers)
            QTest::qWait(50);
    }
    if (!Answers) {
        Why = "pulseaudio does not answer";
        return;
    }
    // A stream of silence keeps the sink running, so that the monitor records without
    // a break and the first sound's start is not lost while the sink wakes up.
    Silence = std::make_unique<Child>(std::vector<std::string>{"pacat", "--raw", "--format=s16le",
                                                               "--rate=44100", "--channels=1",
                                                               "--latency-msec=20", "/dev/zero"},
                                      Environment);
    Recorder = std::make_unique<Child>(
        std::vector<std::string>{"parec", "--device=zarivet.monitor", "--raw", "--format=s16le",
                                 "--rate=44100", "--channels=1", "--latency-msec=10",
                                 Folder + "/recording.raw"},
        Environment);
    // A tenth of a second of silence recorded: the sink runs and the monitor records.
    const bool Recording = QTest::qWaitFor(
        [this] { return Samples(ReadAll(Folder + "/recording.raw"), 0).size() > SampleRate / 10; },
        20000);
    if (!Recording)
        Why = "parec records nothing";
}

// The recorder and the silence are clients of the server, so they go first. The server gets
// SIGTERM and up to ten seconds to end before its object is destroyed. The folder goes last, and
// the error code keeps a failed removal from throwing out of the destructor.
SoundServer::~SoundServer() {
    Recorder.reset();
    Silence.reset();
    if (Server) {
        Server->Terminate();
        Server->WaitFor(std::chrono::seconds(10));
    }
    Server.reset();
    std::error_code Ignored;
    fs::remove_all(Folder, Ignored);
}

std::vector<std::int16_t> SoundServer::Recording() const {
    return Samples(ReadAll(Folder + "/recording.raw"), 0);
}

std::vector<HeardSound> FindSounds(const std::vector<std::int16_t>& Recording,
                                   const std::string& Folder) {
    std::vector<Template> Sounds;
    for (const auto& Entry : fs::directory_iterator(Folder)) {
        if (Entry.path().extension() != ".wav")
            continue;
        Template Sound{Entry.path().stem().string(), {}, 0};
        for (std::int16_t Sample : WaveSamples(Entry.path().string()))
            Sound.Samples.push_back(Sample);
        for (std::size_t I = 0; I < std::min(Head, Sound.Samples.size()); ++I)
            Sound.HeadEnergy += Sound.Samples[I] * Sound.Samples[I];
        Sounds.push_back(std::move(Sound));
    }
    std::vector<double> Left(Recording.begin(), Recording.end());
    std::vector<HeardSound> Heard;
    std::size_t From = 0;
    while (true) {
        while (From < Left.size() && Quiet(Left[From]))
            ++From;
        if (From == Left.size())
            break;
        // The rise may lie a little after the sound's first sample.
        const std::size_t Earliest = From > SampleRate / 200 ? From - SampleRate / 200 : 0;
        const Template* Best = nullptr;
        std::size_t BestAt = 0;
        double BestMatch = 0;
        double BestGain = 0;
        for (const Template& Sound : Sounds) {
            const std::size_t Length = std::min(Head, Sound.Samples.size());
            // Starts from 220 samples (5 ms) before the rise to 40 after it are tried: a rise at
            // 1000 tests 780 to 1040. A start whose head would run past the recording's end is
            // left out.
            for (std::size_t At = Earliest; At <= From + 40 && At + Length <= Left.size(); ++At) {
                double Product = 0;
                double Energy = 0;
                for (std::size_t I = 0; I < Length; ++I) {
                    Product += Left[At + I] * Sound.Samples[I];
                    Energy += Left[At + I] * Left[At + I];
                }
                // Normalised correlation: dividing by both energies takes the volume out, so only
                // the shape counts. Pure silence gives 0 / 0, a NaN, which fails the comparison
                // below and is never chosen.
                const double Similarity = Product / std::sqrt(Energy * Sound.HeadEnergy);
                if (Similarity > BestMatch) {
                    BestMatch = Similarity;
                    Best = &Sound;
                    BestAt = At;
                    // The volume in the recording relative to the file: at half volume Product is
                    // half of HeadEnergy, so the gain is 0.5.
                    BestGain = Product / Sound.HeadEnergy;
                }
            }
        }
        if (Best == nullptr || BestMatch < Match) {
            // Not yet whole, or no sound of the game: told once, passed over.
            if (From + Head > Left.size())
                break;
            Heard.push_back({"?", From});
            From += Head;
            continue;
        }
        Heard.push_back({Best->Name, BestAt});
        // The whole sound is subtracted, not just its head, so that its tail neither hides a later
        // sound nor passes for one.
        for (std::size_t I = 0; I < Best->Samples.size() && BestAt + I < Left.size(); ++I)
            Left[BestAt + I] -= BestGain * Best->Samples[I];
        // The search goes on from this sound's start, not its end, because the next one may begin
        // while it still plays.
        From = BestAt;
    }
    return Heard;
}

std::string Names(const std::vector<HeardSound>& Heard) {
    std::string Text;
    for (const HeardSound& Sound : Heard)
        Text += (Text.empty() ? "" : " ") + Sound.Name;
    return Text;
}

// A recording shorter than Quiet samples does not count as silent yet. The parameter hides the
// function of the same name, so the comparison with Loud is written out here.
bool EndsInSilence(const std::vector<std::int16_t>& Recording, std::size_t Quiet) {
    if (Recording.size() < Quiet)
        return false;
    for (std::size_t I = Recording.size() - Quiet; I < Recording.size(); ++I)
        if (std::abs(Recording[I]) > Loud)
            return false;
    return true;
}
