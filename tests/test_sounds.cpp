// The game's sounds as the desktop's sound server plays them: a PulseAudio server of
// the test's own records what the real window plays, and each sound is found in the
// recording by its samples.
#include "platform/Application.h"
#include "platform/Settings.h"
#include "platform/Sound.h"
#include "tests/Announcement.h"
#include "tests/SoundServer.h"
#include "tests/WindowFixture.h"

#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t QuietAfterSounds = 44100 / 4;
constexpr int StateTimeoutMs = 30000;

QPoint Over(int Place) {
    return {PlaceX(Place), 150};
}

class Sounds : public MainWindow {
protected:
    void SetUp() override {
        ASSERT_EQ(Server.Failure(), "");
        ::setenv("PULSE_SERVER", Server.Address().c_str(), 1);
        for (const auto& Entry : fs::directory_iterator(ZARIVET_DATA_DIR))
            if (Entry.path().extension() == ".wav")
                fs::copy_file(Entry.path(), fs::path(Folder.Path) / Entry.path().filename());
    }

    void OpenAndWaitForTheServer() {
        Open();
        ASSERT_TRUE(
            QTest::qWaitFor([] { return Sound::State() == Sound::TState::Ready; }, StateTimeoutMs))
            << "the sounds never got ready";
    }

    // A new game from this starting position, by F2.
    void NewGame(const std::vector<Stack>& Start, bool WhiteToMove) {
        Folder.Write("Rozlozenie.poz", FormatPosition(MakePosition(Start, WhiteToMove)));
        Choose(*Form->N4);
    }

    void Press(QPoint At) { Click(At.x(), At.y()); }

    void Key(Qt::Key Pressed) { QTest::keyClick(Form->windowHandle(), Pressed); }

    // Waits until Count sounds have been heard in all and the last has died away.
    void HearUpTo(std::size_t Count) {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const std::vector<std::int16_t> Recording = Server.Recording();
                return EndsInSilence(Recording, QuietAfterSounds) &&
                       FindSounds(Recording, Folder.Path).size() >= Count;
            },
            StateTimeoutMs))
            << "waiting for sound " << Count << ", heard: " << Heard();
    }

    std::string Heard() const { return Names(FindSounds(Server.Recording(), Folder.Path)); }

    SoundServer Server;
};

// Black enters from the bar with a 1, then hits white's lone checker on 23 with the
// other 1; white then bears off its last checker and wins.
const std::vector<Stack> BlackOnTheBar = {{PlaceBlackBar, Black, 1},
                                          {PlaceBlackOff, Black, 14},
                                          {23, White, 1},
                                          {PlaceWhiteOff, White, 14}};
const std::vector<Stack> WhiteNearlyHome = {
    {6, Black, 1}, {PlaceBlackOff, Black, 14}, {23, White, 1}, {PlaceWhiteOff, White, 14}};

TEST_F(Sounds, EachEventIsHeardOnceInTheOrderOfTheEvents) {
    OpenAndWaitForTheServer();
    std::vector<std::string> Expected;
    const auto Then = [&](const std::vector<std::string>& Names) {
        Expected.insert(Expected.end(), Names.begin(), Names.end());
        HearUpTo(Expected.size());
    };
    // A new game from Start, with a throw of two ones.
    const auto ThrowOnes = [&](const std::vector<Stack>& Start, bool WhiteToMove) {
        NewGame(Start, WhiteToMove);
        Choose(*Form->Hd1);
        SetDice(*Hra, {1, 1, 0, 0});
        Hra->ShowDice();
        Then({"hod"});
    };
    const auto Lift = [&](int Place) {
        Press(TopCheckerCentre(Place));
        Then({"zdvihnutie"});
    };

    ThrowOnes(BlackOnTheBar, Black);
    Press(Over(10));
    Then({"odmietnutie"});
    Lift(PlaceBlackBar);
    Press(Over(24));
    Then({"vstup"});
    Lift(24);
    Press(Over(23));
    ASSERT_EQ(Hra->Places[PlaceWhiteBar]->Count, 1) << "the drop did not hit";
    ASSERT_TRUE(Hra->WhiteToMove) << "the turn did not pass";
    Then({"polozenie", "zasah", "striedanie"});

    ThrowOnes(WhiteNearlyHome, White);
    Lift(23);
    Press(Over(24));
    Then({"polozenie"});
    Lift(24);
    Press(Over(PlaceWhiteOff));
    ASSERT_TRUE(Hra->HasWon(White));
    Then({"vyvedenie", "vyhra", "striedanie"});

    std::string Wanted;
    for (const std::string& Name : Expected)
        Wanted += (Wanted.empty() ? "" : " ") + Name;
    EXPECT_EQ(Heard(), Wanted);
}

// Muted from the settings file at the start, the key M on the board turns the sounds
// on and off again, remembers each choice and tells a screen reader.
TEST_F(Sounds, MutedNothingIsHeard) {
    ASSERT_TRUE(WriteSetting("sound", "off"));
    std::vector<std::string> Spoken;
    // The switch's phrase, also where it is told with what the event before it did.
    SetAssistiveListener([&Spoken](QAccessibleEvent* Event) {
        const std::optional<std::string> Text = Announcement(Event);
        const std::size_t At = Text ? Text->find("Zvuky ") : std::string::npos;
        if (At != std::string::npos)
            Spoken.push_back(Text->substr(At, Text->find('.', At) + 1 - At));
    });
    OpenAndWaitForTheServer();
    NewGame(WhiteNearlyHome, White);
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    Choose(*Form->Hd1);
    SetDice(*Hra, {1, 1, 0, 0});
    Hra->ShowDice();
    Press(TopCheckerCentre(23));
    ASSERT_TRUE(Hra->Holding);

    // Each switch is told before the next event, which a screen reader then hears.
    const auto Switch = [&] {
        const std::size_t Before = Spoken.size();
        Key(Qt::Key_M);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Spoken.size() > Before; }, StateTimeoutMs));
    };
    Switch();
    EXPECT_EQ(ReadSetting("sound"), "on");
    Press(Over(10));
    HearUpTo(1);
    Switch();
    EXPECT_EQ(ReadSetting("sound"), "off");
    Press(Over(24));
    ASSERT_FALSE(Hra->Holding);
    Switch();
    Press(Over(10));
    HearUpTo(2);

    // The refused drop, then the refused lift: nothing of the throw, lift and drop.
    EXPECT_EQ(Heard(), "odmietnutie odmietnutie");
    SetAssistiveListener(nullptr);
    EXPECT_EQ(Spoken,
              (std::vector<std::string>{"Zvuky zapnuté.", "Zvuky vypnuté.", "Zvuky zapnuté."}));
}

// A burst of presses, each refused, is not played out press by press after it.
TEST_F(Sounds, ABurstOfPressesLeavesNoQueueBehind) {
    OpenAndWaitForTheServer();
    NewGame(WhiteNearlyHome, White);
    Choose(*Form->Hd1);
    HearUpTo(1);
    constexpr int Presses = 30;
    for (int I = 0; I < Presses; ++I)
        Press(Over(10));
    HearUpTo(2);
    Press(TopCheckerCentre(23));
    const auto HeardLift = [this] {
        const std::vector<HeardSound> Found = FindSounds(Server.Recording(), Folder.Path);
        return !Found.empty() && Found.back().Name == "zdvihnutie";
    };
    ASSERT_TRUE(QTest::qWaitFor(HeardLift, StateTimeoutMs)) << Heard();

    const std::vector<HeardSound> Found = FindSounds(Server.Recording(), Folder.Path);
    int Refusals = 0;
    for (const HeardSound& Sound : Found)
        Refusals += Sound.Name == "odmietnutie" ? 1 : 0;
    EXPECT_GE(Refusals, 1) << Heard();
    EXPECT_LT(Refusals, Presses / 2) << Heard();
    EXPECT_EQ(Found.front().Name, "hod") << Heard();
    EXPECT_EQ(Refusals + 2, static_cast<int>(Found.size())) << Heard();
}

class SoundsWithoutServer : public MainWindow {};

// Without a sound server the game starts and plays as ever: no box, one line on the
// terminal, and the sounds start only after the window's first frame.
TEST_F(SoundsWithoutServer, TheGamePlaysSilently) {
    ::setenv("PULSE_SERVER", "unix:/nonexistent/zarivet-no-server", 1);
    Form = std::make_unique<TForm1>();
    Form1 = Form.get();
    TApplication::Dispatch([this] { Form->OnCreate(Form.get()); });
    EXPECT_EQ(Sound::State(), Sound::TState::Idle) << "started before the first frame";

    testing::internal::CaptureStderr();
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    ASSERT_TRUE(
        QTest::qWaitFor([] { return Sound::State() == Sound::TState::Silent; }, StateTimeoutMs));
    Choose(*Form->N4);
    Choose(*Form->Hd1);
    Sound::Play(TSoundEvent::Win);
    const std::string Said = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(Hra->Thrown);
    EXPECT_TRUE(Boxes.empty());
    // Qt's offscreen platform may say things of its own there.
    std::istringstream Lines(Said);
    std::vector<std::string> AboutSound;
    for (std::string Line; std::getline(Lines, Line);)
        if (Line.find("sound") != std::string::npos)
            AboutSound.push_back(Line);
    ASSERT_EQ(AboutSound.size(), 1U) << Said;
    EXPECT_EQ(AboutSound[0].rfind("zarivet: no sound server answers", 0), 0U) << Said;
}

} // namespace
