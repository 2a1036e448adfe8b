#include "game/BoardText.h"
#include "game/MoveQuestions.h"
#include "game/TurnRecord.h"
#include "tests/GameFixture.h"
#include "tests/SpokenForms.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace {

// The texts of every place, with each colour it may hold and every count, follow: the
// subject of a case is Count checkers of a colour on a place.
struct TSubject {
    int Place;
    bool Colour;
    int Count;
};

// Every point with either colour and every count up to the five a point holds; each bar
// and tray with its own side's, and every count from none to fifteen.
std::vector<TSubject> EverySubject() {
    std::vector<TSubject> Subjects;
    for (int Place = 0; Place < PlaceCount; ++Place) {
        for (const bool Colour : {White, Black}) {
            const bool Own = Colour ? Place == PlaceWhiteBar || Place == PlaceWhiteOff
                                    : Place == PlaceBlackBar || Place == PlaceBlackOff;
            if (!IsPoint(Place) && !Own)
                continue;
            for (int Count = 0; Count <= (IsPoint(Place) ? ClosedPointCount : 15); ++Count)
                Subjects.push_back({Place, Colour, Count});
        }
    }
    return Subjects;
}

std::string KindOf(int Place) {
    return IsPoint(Place) ? "a point" : IsBar(Place) ? "a bar" : "a tray";
}

std::string SubjectName(const TSubject& Subject) {
    return NameOf(Subject.Place) + (Subject.Colour ? ", white, " : ", black, ") +
           std::to_string(Subject.Count);
}

// The place's position along the way its side moves: a bar at the start, a tray at the
// end.
int WayPosition(int Place) {
    switch (Place) {
    case PlaceWhiteBar:
    case PlaceBlackOff:
        return LowestPosition;
    case PlaceBlackBar:
    case PlaceWhiteOff:
        return HighestPosition;
    default:
        return Place;
    }
}

// The point Points ahead of the subject in its side's direction; -1 off the board.
int Ahead(const TSubject& Subject, int Points) {
    const int Position = WayPosition(Subject.Place) + (Subject.Colour ? Points : -Points);
    return IsPoint(Position) ? Position : -1;
}

// The subject's stack, and the other checkers in stacks of five at most: the other
// side's blot two points ahead of the subject, where a die of two hits it, and its closed
// point four ahead; five of the subject's side three ahead, a full point; the rest at
// home from its farthest point, so that the dice are not lowered. OnBar: a side with
// one checker on its bar besides.
std::vector<Stack> Around(const TSubject& Subject, std::optional<bool> OnBar = std::nullopt) {
    std::vector<Stack> Stacks = {{Subject.Place, Subject.Colour, Subject.Count}};
    std::array<bool, PlaceCount> Taken{};
    Taken[static_cast<std::size_t>(Subject.Place)] = true;
    int WhiteLeft = 15;
    int BlackLeft = 15;
    (Subject.Colour ? WhiteLeft : BlackLeft) -= Subject.Count;
    const auto Put = [&](int Place, bool Colour, int Wanted) {
        int& Left = Colour ? WhiteLeft : BlackLeft;
        const int Count = std::min(Wanted, Left);
        if (Place < 0 || Count <= 0 || Taken[static_cast<std::size_t>(Place)])
            return;
        Taken[static_cast<std::size_t>(Place)] = true;
        Stacks.push_back({Place, Colour, Count});
        Left -= Count;
    };
    if (OnBar)
        Put(*OnBar ? PlaceWhiteBar : PlaceBlackBar, *OnBar, 1);
    Put(Ahead(Subject, 2), !Subject.Colour, 1);
    Put(Ahead(Subject, 4), !Subject.Colour, 2);
    Put(Ahead(Subject, 3), Subject.Colour, ClosedPointCount);
    for (const bool Colour : {White, Black}) {
        // home from its farthest point, then back from home
        for (int Step = 0; Step < LastPoint; ++Step) {
            const int Offset = Step < 6 ? Step : 5 - Step;
            Put(Colour ? WhiteHomeLowest + Offset : BlackHomeHighest - Offset, Colour,
                ClosedPointCount);
        }
    }
    return Stacks;
}

// The game remembered whole, to try every drop of one lift.
class TSaved {
public:
    explicit TSaved(const THra& Game)
        : Dice(Game.Dice), WhiteToMove(Game.WhiteToMove), Holding(Game.Holding),
          Thrown(Game.Thrown), Selected(Game.Selected) {
        for (const auto& Place : Game.Places)
            Places.push_back(*Place);
        for (int I = FirstChecker; I <= NoChecker; ++I)
            Checkers.push_back(*Game.Checkers[I]);
    }

    void Restore(THra& Game) const {
        for (std::size_t I = 0; I < Places.size(); ++I)
            *Game.Places[I] = Places[I];
        for (int I = FirstChecker; I <= NoChecker; ++I)
            *Game.Checkers[I] = Checkers[static_cast<std::size_t>(I - FirstChecker)];
        Game.Dice = Dice;
        Game.WhiteToMove = WhiteToMove;
        Game.Holding = Holding;
        Game.Thrown = Thrown;
        Game.Selected = Selected;
    }

private:
    std::vector<TPlocha> Places;
    std::vector<TPanak> Checkers;
    std::array<int32_t, 5> Dice;
    bool WhiteToMove;
    bool Holding;
    bool Thrown;
    int32_t Selected;
};

void Throw(THra& Game, const Dice4& Dice) {
    SetDice(Game, Dice);
    Game.CapDice();
    Game.Thrown = true;
}

const TForms& FormsOf(int Count) {
    EXPECT_TRUE(Count >= 0 && Count <= 15) << Count;
    return CountForms[std::clamp(Count, 0, 15)];
}

std::string One(bool Colour) {
    return Colour ? CountForms[1].White : CountForms[1].Black;
}

// "5 bielych"
std::string CheckersSaid(bool Colour, int Count) {
    const TForms& Forms = FormsOf(Count);
    return std::to_string(Count) + " " + (Colour ? Forms.White : Forms.Black);
}

// "Vyvedené: 3"
std::string BorneOffNumberSaid(int Count) {
    std::string Word = FormsOf(Count).BorneOff;
    Word[0] = 'V';
    return Word + ": " + std::to_string(Count);
}

// "Vyvedené: 3 biele"
std::string BorneOffSaid(bool Colour, int Count) {
    return BorneOffNumberSaid(Count) + " " + (Colour ? FormsOf(Count).White : FormsOf(Count).Black);
}

// "3", "3 a 5", "4, 4 a 4"
std::string ListSaid(const std::vector<int>& Numbers) {
    std::string Text;
    for (std::size_t I = 0; I < Numbers.size(); ++I) {
        if (I > 0)
            Text += I + 1 == Numbers.size() ? " a " : ", ";
        Text += std::to_string(Numbers[I]);
    }
    return Text;
}

std::vector<int> DiceStanding(const THra& Game) {
    std::vector<int> Dice;
    for (int I = 1; I <= 4; ++I)
        if (Game.Dice[I] != 0)
            Dice.push_back(Game.Dice[I]);
    return Dice;
}

std::string Joined(const std::vector<std::string>& Parts) {
    std::string Text;
    for (const std::string& Part : Parts) {
        if (Part.empty())
            continue;
        Text += Text.empty() ? "" : " ";
        Text += Part;
    }
    return Text;
}

// The number a whole word is, -1 for another word.
int NumberOf(const std::string& Word) {
    if (Word.empty() || Word.size() > 3 || !std::all_of(Word.begin(), Word.end(), [](char Each) {
            return Each >= '0' && Each <= '9';
        }))
        return -1;
    return std::stoi(Word);
}

// The count a count word of the table stands for, -1 for another word.
int CountOfWord(const std::string& Word) {
    for (const TForms& Forms : CountForms)
        if (Forms.Word == Word)
            return Forms.Count;
    return -1;
}

bool IsParticiple(const std::string& Word) {
    return Word == "vyvedený" || Word == "vyvedené" || Word == "vyvedených";
}

bool StartsWith(const std::string& Text, const std::string& Start) {
    return Text.compare(0, Start.size(), Start) == 0;
}

std::vector<std::string> SplitAt(const std::string& Text, const std::string& Separator) {
    std::vector<std::string> Parts;
    std::size_t Start = 0;
    for (std::size_t At = Text.find(Separator); At != std::string::npos;
         At = Text.find(Separator, Start)) {
        Parts.push_back(Text.substr(Start, At - Start));
        Start = At + Separator.size();
    }
    Parts.push_back(Text.substr(Start));
    return Parts;
}

// A word without the punctuation after it.
std::string Bare(std::string Word) {
    while (!Word.empty() && std::string(".,;:").find(Word.back()) != std::string::npos)
        Word.pop_back();
    return Word;
}

bool NamesPoint(const std::string& Text, int Point) {
    const std::vector<std::string> Words = SplitAt(Text, " ");
    for (std::size_t I = 0; I + 1 < Words.size(); ++I) {
        const std::string Word = Bare(Words[I]);
        if ((Word == "bod" || Word == "bode" || Word == "bodu" || Word == "Bod") &&
            NumberOf(Bare(Words[I + 1])) == Point)
            return true;
    }
    return false;
}

// What every text holds to: a count of checkers with the colour word, the count word
// with the participle that go with the count; no count of none said; a point named by
// a number of the board; no sentence twice.
void ExpectWellSaid(const std::string& Text) {
    SCOPED_TRACE(Text);
    EXPECT_FALSE(Text.empty());
    const std::vector<std::string> Words = SplitAt(Text, " ");
    for (std::size_t I = 0; I < Words.size(); ++I) {
        const std::string Word = Bare(Words[I]);
        const std::string Next = I + 1 < Words.size() ? Bare(Words[I + 1]) : "";
        const bool Colour = StartsWith(Word, "biel") || StartsWith(Word, "čiern");
        if (Colour) {
            EXPECT_TRUE(Word == "biely" || Word == "biele" || Word == "bielych" ||
                        Word == "bieleho" || Word == "čierny" || Word == "čierne" ||
                        Word == "čiernych" || Word == "čierneho")
                << Word;
        }
        const int Number = NumberOf(Word);
        if (Number == 0 && Word == Words[I] && !Next.empty())
            ADD_FAILURE() << "a count of none said";
        if (Number >= 0 && Word == Words[I] &&
            (StartsWith(Next, "biel") || StartsWith(Next, "čiern")) && Next != "bieleho" &&
            Next != "čierneho") {
            const TForms& Forms = FormsOf(Number);
            EXPECT_EQ(Next, StartsWith(Next, "biel") ? Forms.White : Forms.Black) << Number;
        }
        if (Word == "máš") {
            EXPECT_GT(NumberOf(Next), 0) << "a count of none on the bar";
        }
        const int Said = CountOfWord(Word);
        EXPECT_NE(Said, 0) << "none said in words";
        if (Said > 0 && I > 0 && IsParticiple(Words[I - 1])) {
            EXPECT_EQ(Words[I - 1], CountForms[Said].BorneOff) << Word;
        }
        std::string Lower = Word;
        if (StartsWith(Lower, "V"))
            Lower[0] = 'v';
        if (IsParticiple(Lower) && Words[I].back() == ':') {
            // "Vyvedené: 3 biele", of both trays "Vyvedené: 3 biele, 5 čiernych", and the
            // count alone where the checker just borne off tells whose: "Vyvedené: 3."
            std::vector<int> Counts;
            for (std::size_t J = I + 1; J < Words.size(); J += 2) {
                Counts.push_back(NumberOf(Bare(Words[J])));
                if (Words[J].back() == '.' || J + 1 == Words.size() || Words[J + 1].back() != ',')
                    break;
            }
            ASSERT_FALSE(Counts.empty());
            EXPECT_EQ(Lower, Counts.size() == 1 ? FormsOf(Counts[0]).BorneOff : "vyvedené");
        }
        if (Word == "bod" || Word == "bode" || Word == "bodu" || Word == "Bod") {
            const int Point = NumberOf(Next);
            EXPECT_TRUE(IsPoint(Point)) << Word << ' ' << Next;
        }
    }
    const std::vector<std::string> Sentences = SplitAt(Text, ". ");
    for (std::size_t I = 0; I < Sentences.size(); ++I)
        for (std::size_t J = I + 1; J < Sentences.size(); ++J)
            EXPECT_NE(Sentences[I], Sentences[J]) << "said twice";
}

// The places a list of targets names, in its order: "na bod 14, na bod 16 alebo do
// priehradky."; at the cursor "Na 14, 16 alebo do priehradky.", with "na" before the
// first point of a run. Every target a place of its own; the tray the mover's.
std::vector<int> TargetsHeard(const std::string& Told, int Tray, bool AtCursor) {
    std::vector<int> Heard;
    EXPECT_EQ(Told.back(), '.') << Told;
    std::string List = Told.substr(0, Told.size() - 1);
    if (AtCursor) {
        EXPECT_TRUE(StartsWith(List, "Na ") || StartsWith(List, "Do ")) << Told;
        List[0] = static_cast<char>(List[0] - 'A' + 'a');
    }
    const std::size_t Or = List.rfind(" alebo ");
    std::vector<std::string> Items = SplitAt(List.substr(0, Or), ", ");
    if (Or != std::string::npos)
        Items.push_back(List.substr(Or + std::string(" alebo ").size()));
    for (const std::string& Item : Items) {
        const bool RunStarts = Heard.empty() || Heard.back() == Tray;
        const std::string Lead = !AtCursor ? "na bod " : RunStarts ? "na " : "";
        const int Point = StartsWith(Item, Lead) ? NumberOf(Item.substr(Lead.size())) : -1;
        if (Item == "do priehradky")
            Heard.push_back(Tray);
        else if (IsPoint(Point))
            Heard.push_back(Point);
        else
            ADD_FAILURE() << "\"" << Item << "\" is not a place, in \"" << Told << "\"";
    }
    return Heard;
}

std::string PlaceSaid(const THra& Game, int Place) {
    const TPlocha& Each = *Game.Places[Place];
    if (Each.Count <= 0)
        return NameOf(Place) + ": " + (IsTray(Place) ? "prázdna" : "prázdny");
    const std::string Label = IsPoint(Place) ? std::to_string(Place)
                              : IsBar(Place) ? "Bar"
                                             : "Priehradka";
    return Label + ": " + CheckersSaid(Each.White, Each.Count);
}

std::string TurnSaid(const THra& Game) {
    std::string Text = Game.WhiteToMove ? "Na rade je biely" : "Na rade je čierny";
    if (!Game.Thrown)
        return Text + ", nehodil.";
    const std::vector<int> Dice = DiceStanding(Game);
    return Text + (Dice.empty() ? ", kocky minuté." : ", kocky " + ListSaid(Dice) + ".");
}

std::string HeldSaid(const THra& Game) {
    if (!Game.Holding)
        return "";
    const TPanak& Held = *Game.Checkers[Game.Selected];
    const int From = CountingPlace(Held);
    return " V ruke: " + One(Held.White) +
           (IsBar(From) ? " z baru." : " z bodu " + std::to_string(From) + ".");
}

std::string WinsSaid(const THra& Game) {
    return std::string(Game.HasWon(true) ? " Biely vyhral." : "") +
           (Game.HasWon(false) ? " Čierny vyhral." : "");
}

// A side's sentence read back against the board: each place of the side that holds
// checkers, with its count in words, the participle agreeing with the tray's; the
// pips and the checkers left to bear off.
void ExpectSideTold(const THra& Game, bool Colour, const std::string& Sentence) {
    SCOPED_TRACE(Sentence);
    const std::string Label = Colour ? "Biely: " : "Čierny: ";
    ASSERT_TRUE(StartsWith(Sentence, Label));
    ASSERT_EQ(Sentence.back(), '.');
    const int Bar = Colour ? PlaceWhiteBar : PlaceBlackBar;
    const int Tray = Colour ? PlaceWhiteOff : PlaceBlackOff;
    std::map<int, int> Expected;
    for (int Place = 0; Place < PlaceCount; ++Place) {
        const TPlocha& Each = *Game.Places[Place];
        if (Each.Count > 0 &&
            (Place == Bar || Place == Tray || (IsPoint(Place) && Each.White == Colour)))
            Expected[Place] = Each.Count;
    }
    std::map<int, int> Heard;
    const std::vector<std::string> Clauses =
        SplitAt(Sentence.substr(Label.size(), Sentence.size() - Label.size() - 1), "; ");
    for (std::size_t I = 0; I < Clauses.size(); ++I) {
        const std::string& Clause = Clauses[I];
        const std::size_t Space = Clause.find(' ');
        const std::string First = Clause.substr(0, Space);
        if (StartsWith(Clause, "na bare ")) {
            EXPECT_EQ(I, 0u) << "the bar first";
            Heard[Bar] = CountOfWord(Clause.substr(8));
        } else if (StartsWith(Clause, "pipy ")) {
            EXPECT_EQ(I + 1, Clauses.size()) << "the pips last";
            const std::size_t Comma = Clause.find(", vyviesť ");
            ASSERT_NE(Comma, std::string::npos);
            EXPECT_EQ(NumberOf(Clause.substr(5, Comma - 5)), PipCount(Game, Colour));
            EXPECT_EQ(NumberOf(Clause.substr(Comma + std::string(", vyviesť ").size())),
                      LeftToBearOff(Game, Colour));
        } else if (IsParticiple(First)) {
            const int Count = CountOfWord(Clause.substr(Space + 1));
            Heard[Tray] = Count;
            EXPECT_EQ(First, FormsOf(std::max(Count, 0)).BorneOff);
        } else {
            int Before = 0;
            for (const std::string& Each : SplitAt(Clause, ", ")) {
                const std::size_t Gap = Each.find(' ');
                const int Point = NumberOf(Each.substr(0, Gap));
                EXPECT_TRUE(IsPoint(Point) && Point > Before) << Each;
                Before = Point;
                Heard[Point] = Gap == std::string::npos ? -1 : CountOfWord(Each.substr(Gap + 1));
            }
        }
    }
    EXPECT_EQ(Heard, Expected);
}

std::string MoveSaid(int From, int To, bool Hit) {
    std::string Text = IsBar(From) ? "z baru" : "z " + std::to_string(From);
    Text += IsTray(To) ? " von" : " na " + std::to_string(To);
    return Text + (Hit ? ", zásah na " + std::to_string(To) : "");
}

std::string RefusalSaid(const TDropVerdict& Verdict) {
    switch (Verdict.Refusal) {
    case TDropRefusal::OutsideZones:
        return "Sem nie.";
    case TDropRefusal::OtherTray:
        return "Toto je priehradka súpera.";
    case TDropRefusal::NotHome:
        return "Ešte nemôžeš vyvádzať.";
    case TDropRefusal::Backwards:
        return "Kameň ide len dopredu.";
    case TDropRefusal::NoDie:
        return "Na " + std::to_string(Verdict.Distance) + " nemáš kocku.";
    case TDropRefusal::Full:
        return "Bod " + std::to_string(Verdict.Place) + " je plný.";
    case TDropRefusal::Closed:
        return "Bod " + std::to_string(Verdict.Place) + " je zatvorený.";
    case TDropRefusal::None:
        break;
    }
    return "a refusal without a reason";
}

// What a drop onto the subject's place begins with where its count decides it; none
// where no die shows the distance, which is told as on any place.
std::optional<std::string> DueOnSubject(const TSubject& Subject, const THra& Game, int From,
                                        const TDropVerdict& Verdict) {
    const bool Mover = Game.WhiteToMove;
    const std::string Point = std::to_string(Subject.Place);
    if (IsBar(Subject.Place))
        return From == Subject.Place ? "Vrátený na bar." : "Sem nie.";
    if (IsTray(Subject.Place) && Subject.Place != (Mover ? PlaceWhiteOff : PlaceBlackOff))
        return "Toto je priehradka súpera.";
    if (From == Subject.Place)
        return "Vrátený na bod " + Point + ".";
    if (Verdict.Die == 0)
        return std::nullopt;
    if (IsTray(Subject.Place))
        return BorneOffSaid(Mover, Subject.Count + 1) + ".";
    const bool Own = Mover == Subject.Colour;
    if (Own ? Subject.Count >= ClosedPointCount : Subject.Count >= 2)
        return "Bod " + Point + (Own ? " je plný." : " je zatvorený.");
    const bool Hit = !Own && Subject.Count == 1;
    const std::string Others = Hit ? One(Subject.Colour) + " ide na bar." : "";
    if (IsBar(From))
        return "Vstup z baru na bod " + Point + "." + (Hit ? " Zásah, " + Others : "");
    return Hit ? "Zásah na bode " + Point + ", " + Others : "Na bode " + Point + ".";
}

// Builds the positions around a subject and checks every text of them, tallying the
// kinds told.
class TToldEverywhere {
public:
    std::unique_ptr<THra> Build(const TSubject& Subject, bool WhiteToMove,
                                std::optional<bool> OnBar = std::nullopt);
    void ExpectAsked(const THra& Game, int Cursor);
    // What a lift at Place says; "" when a checker is in hand, its texts checked.
    std::string LiftAt(THra& Game, int Place);
    // With the checker in hand, the asked texts at the subject's place; then that checker
    // dropped on every place in turn, the game put back after each.
    void DropEverywhere(THra& Game, const TSubject& Subject);

    std::map<std::string, int> Told;
    // Drops onto the subject's place told as its count calls for, by the kind of place
    // and that count.
    std::map<std::pair<std::string, int>, int> OnSubject;
    void ExpectEveryCountOnto(const std::string& Kind, int Highest) {
        for (int Count = 0; Count <= Highest; ++Count)
            EXPECT_GT((OnSubject[{Kind, Count}]), 0) << Kind << ", " << Count;
    }

private:
    void ExpectLiftTold(const THra& Game);
    void ExpectDropTold(const THra& Game, int From, const TDropVerdict& Verdict, bool Mover);
    void ExpectKeyTold(THra& Game, int From, const TDropVerdict& Verdict, bool Mover);

    GameFixture Fixture;
};

std::unique_ptr<THra> TToldEverywhere::Build(const TSubject& Subject, bool WhiteToMove,
                                             std::optional<bool> OnBar) {
    const std::vector<Stack> Stacks = Around(Subject, OnBar);
    int Whites = 0;
    int Blacks = 0;
    for (const Stack& Each : Stacks) {
        (Each.White ? Whites : Blacks) += Each.Count;
        EXPECT_TRUE(Each.Count <= ClosedPointCount || !IsPoint(Each.Place)) << NameOf(Each.Place);
    }
    EXPECT_EQ(Whites, 15);
    EXPECT_EQ(Blacks, 15);
    auto Game = Fixture.Build(MakePosition(Stacks, WhiteToMove));
    EXPECT_EQ(Game->Places[Subject.Place]->Count, Subject.Count);
    return Game;
}

void TToldEverywhere::ExpectAsked(const THra& Game, int Cursor) {
    for (int Place = 0; Place < PlaceCount; ++Place)
        EXPECT_EQ(PlaceText(Game, Place), PlaceSaid(Game, Place));
    const std::string Board = BoardText(Game, Cursor);
    EXPECT_TRUE(StartsWith(Board, PlaceSaid(Game, Cursor) + ". ")) << Board;
    ExpectWellSaid(Board);
    for (const bool Colour : {White, Black}) {
        const std::string Side = SideText(Game, Colour);
        ExpectSideTold(Game, Colour, Side);
        ExpectWellSaid(Side);
    }
    // The position read back whole: the turn, the hand, each side, the wins.
    const std::string Position = PositionText(Game);
    ExpectWellSaid(Position);
    const std::string Start = TurnSaid(Game) + HeldSaid(Game) + " ";
    ASSERT_TRUE(StartsWith(Position, Start)) << Position;
    const std::string WhiteSide = SideSentenceIn(Position.substr(Start.size()), White);
    ASSERT_TRUE(StartsWith(Position.substr(Start.size()), WhiteSide + " ")) << Position;
    const std::string Rest = Position.substr(Start.size() + WhiteSide.size() + 1);
    const std::string BlackSide = SideSentenceIn(Rest, Black);
    ASSERT_TRUE(StartsWith(Rest, BlackSide)) << Position;
    ExpectSideTold(Game, White, WhiteSide);
    ExpectSideTold(Game, Black, BlackSide);
    EXPECT_EQ(Rest.substr(BlackSide.size()), WinsSaid(Game)) << Position;

    const int Bar = Game.Places[Game.WhiteToMove ? PlaceWhiteBar : PlaceBlackBar]->Count;
    const std::string Status = StatusText(Game);
    EXPECT_EQ(Status, TurnSaid(Game) + HeldSaid(Game) +
                          (Bar > 0 ? " Na bare máš " + std::to_string(Bar) + "." : "") +
                          " Pipy: biely " + std::to_string(PipCount(Game, true)) + ", čierny " +
                          std::to_string(PipCount(Game, false)) + "." + WinsSaid(Game));
    ExpectWellSaid(Status);
    ++Told["the place, the board, the position, the status and each side"];
}

std::string TToldEverywhere::LiftAt(THra& Game, int Place) {
    SCOPED_TRACE("a lift at " + NameOf(Place));
    const auto [X, Y] = LiftPress(Game, Place);
    const TLiftVerdict Verdict = Game.LiftVerdictAt(X, Y);
    Game.PickUp(X, Y);
    if (Game.Holding) {
        ExpectLiftTold(Game);
        return "";
    }
    const std::string Text = LiftRefusedText(Game, Verdict);
    ExpectWellSaid(Text);
    ++Told["a lift refused"];
    return Text;
}

// Where the lift says the checker may go, against the drops the rules allow; at the
// cursor, the same places without the place just heard.
void TToldEverywhere::ExpectLiftTold(const THra& Game) {
    const TPanak& Held = *Game.Checkers[Game.Selected];
    const int From = CountingPlace(Held);
    std::vector<int> Allowed;
    for (int Place = 0; Place < PlaceCount; ++Place) {
        const TDropOutcome Outcome = Game.DropVerdict(Game.Selected, Place).Outcome;
        if (Outcome == TDropOutcome::Placed || Outcome == TDropOutcome::Hit)
            Allowed.push_back(Place);
    }
    const std::string Full = LiftedText(Game);
    const std::string Short = LiftedText(Game, true);
    SCOPED_TRACE(Full);
    ExpectWellSaid(Full);
    ExpectWellSaid(Short);
    const std::string Lead = "Zdvihnutý " + One(Held.White) +
                             (IsBar(From) ? " z baru. " : " z bodu " + std::to_string(From) + ". ");
    ASSERT_TRUE(StartsWith(Full, Lead));
    const std::string Rest = Full.substr(Lead.size());
    if (Allowed.empty()) {
        EXPECT_EQ(Rest, "Tento kameň nemá ťah. Escape ho vráti.");
        EXPECT_EQ(Short, Rest);
    } else {
        ASSERT_TRUE(StartsWith(Rest, "Môže ísť "));
        const std::string List = Rest.substr(std::string("Môže ísť ").size());
        const int Tray = Held.White ? PlaceWhiteOff : PlaceBlackOff;
        EXPECT_EQ(TargetsHeard(List, Tray, false), Allowed);
        EXPECT_EQ(TargetsHeard(Short, Tray, true), Allowed);
    }
    EXPECT_FALSE(NamesPoint(Short, From) || Contains(Short, "baru")) << Short;
    ++Told[Allowed.empty() ? "a lift without a move" : "a lift with its targets"];
}

void TToldEverywhere::DropEverywhere(THra& Game, const TSubject& Subject) {
    ExpectAsked(Game, Subject.Place);
    const int Slot = Game.Selected;
    const int From = CountingPlace(*Game.Checkers[Slot]);
    const bool Mover = Game.WhiteToMove;
    const TSaved Before(Game);
    for (int Place = 0; Place < PlaceCount; ++Place) {
        SCOPED_TRACE("dropped from " + NameOf(From) + " on " + NameOf(Place));
        const auto [X, Y] = DropPress(Place);
        const TDropVerdict Verdict = Game.DropVerdictAt(Slot, X, Y);
        const std::optional<std::string> Due =
            Place == Subject.Place ? DueOnSubject(Subject, Game, From, Verdict) : std::nullopt;
        if (Verdict.Outcome == TDropOutcome::Refused) {
            const std::string Text = DropRefusedText(Game, Verdict);
            EXPECT_EQ(Text, RefusalSaid(Verdict));
            ExpectWellSaid(Text);
            if (Due) {
                EXPECT_EQ(Text, *Due);
                ++OnSubject[{KindOf(Subject.Place), Subject.Count}];
            }
            ++Told["a drop refused"];
            continue;
        }
        Game.Drop(X, Y);
        ASSERT_FALSE(Game.Holding);
        ExpectDropTold(Game, From, Verdict, Mover);
        if (Due) {
            const std::string Text = DroppedText(Game, From, Verdict);
            EXPECT_TRUE(StartsWith(Text, *Due)) << Text << " for " << *Due;
            // By key the tray's new count is told too, without the colour.
            if (IsTray(Subject.Place)) {
                const std::string Key = DroppedText(Game, From, Verdict, true);
                EXPECT_TRUE(StartsWith(Key, BorneOffNumberSaid(Subject.Count + 1) + ".")) << Key;
            }
            ++OnSubject[{KindOf(Subject.Place), Subject.Count}];
        }
        ExpectAsked(Game, Place);
        ExpectKeyTold(Game, From, Verdict, Mover);
        Before.Restore(Game);
    }
}

// What happened, then the dice left and, if none can be used, that.
void TToldEverywhere::ExpectDropTold(const THra& Game, int From, const TDropVerdict& Verdict,
                                     bool Mover) {
    const int Place = Verdict.Place;
    const std::string Point = std::to_string(Place);
    const bool Hit = Verdict.Outcome == TDropOutcome::Hit;
    std::string What;
    std::string Short; // at the cursor, whose place has been heard
    std::string Kind;
    if (Verdict.Outcome == TDropOutcome::Back) {
        What = IsBar(Place) ? "Vrátený na bar." : "Vrátený na bod " + Point + ".";
        Short = What;
        Kind = "a checker put back";
    } else if (IsTray(Place)) {
        What = BorneOffSaid(Mover, Game.Places[Place]->Count) + ".";
        Short = BorneOffNumberSaid(Game.Places[Place]->Count) + ".";
        Kind = "a checker borne off";
    } else if (IsBar(From)) {
        What = "Vstup z baru na bod " + Point + "." +
               (Hit ? " Zásah, " + One(!Mover) + " ide na bar." : "");
        Short = Hit ? "Zásah." : "";
        Kind = Hit ? "an entry with a hit" : "an entry";
    } else {
        What = Hit ? "Zásah na bode " + Point + ", " + One(!Mover) + " ide na bar."
                   : "Na bode " + Point + ".";
        Short = Hit ? "Zásah." : "";
        Kind = Hit ? "a hit" : "a drop";
    }
    std::string Left;
    const std::vector<int> Dice = DiceStanding(Game);
    if (Game.Thrown && !Dice.empty()) {
        Left = (Dice.size() == 1 ? "Zostáva " : "Zostávajú ") + ListSaid(Dice) + ".";
        if (!SideHasMove(Game))
            Left += " Žiadny ťah. Stlač K, potom Nie.";
    }
    EXPECT_EQ(DroppedText(Game, From, Verdict), Joined({What, Left}));
    EXPECT_EQ(DroppedText(Game, From, Verdict, true), Joined({Short, Left}));
    ++Told[Kind];
}

// What one key or press says of the drop, with the winner right after it, then the turn
// passing when no die is left and how to go on after a win last, as the window says
// them; and the turn told again by T. Ends the turn in Game as the window does.
void TToldEverywhere::ExpectKeyTold(THra& Game, int From, const TDropVerdict& Verdict, bool Mover) {
    const bool Back = Verdict.Outcome == TDropOutcome::Back;
    const bool Ends = DiceOf(Game) == Dice4{0, 0, 0, 0};
    if (Ends) {
        Game.Thrown = false;
        Game.WhiteToMove = !Game.WhiteToMove;
    }
    const bool Won = Game.HasWon(Mover);
    const std::string After = Joined(
        {Won ? WonText(Mover) : "", Ends ? TurnText(Game) : "", Won ? NewGameHintText() : ""});
    const std::string Pressed = Joined({DroppedText(Game, From, Verdict), After});
    const std::string Key = Joined({DroppedText(Game, From, Verdict, true), After});
    ExpectWellSaid(Pressed);
    // Once the other side has won, a drop ends the throw with the win's box, and at the
    // cursor the board adds nothing to the place heard.
    if (!Key.empty() || !Game.HasWon(!Mover))
        ExpectWellSaid(Key);
    if (Back) {
        // Escape moves the cursor there, and the place is told as it gets the focus.
        EXPECT_FALSE(Contains(Pressed, PlaceText(Game, Verdict.Place))) << Pressed;
        return;
    }
    if (IsPoint(Verdict.Place)) {
        EXPECT_FALSE(NamesPoint(Key, Verdict.Place)) << Key;
    }

    TTurnRecord Record;
    Record.Moved(From, Verdict.Place, Verdict.Outcome == TDropOutcome::Hit);
    Record.Ended(Mover);
    const std::string Last = LastTurnText(Record.Latest());
    EXPECT_EQ(Last, std::string(Mover ? "Biely: " : "Čierny: ") +
                        MoveSaid(From, Verdict.Place, Verdict.Outcome == TDropOutcome::Hit) + ".");
    ExpectWellSaid(Last);
    for (const std::string& Word : SplitAt(Last, " ")) {
        if (NumberOf(Bare(Word)) >= 0) {
            EXPECT_TRUE(IsPoint(NumberOf(Bare(Word)))) << Last;
        }
    }
    ++Told["the last turn"];
}

// The side of the subject moves: the asked texts before the throw and after each, the
// lift from the place with its targets or why not, and that checker dropped on every
// place.
TEST(BoardText, EveryPlaceColourAndCountIsToldInEveryTextAsItsSideMoves) {
    TToldEverywhere Each;
    int Cases = 0;
    for (const TSubject& Subject : EverySubject()) {
        SCOPED_TRACE(SubjectName(Subject));
        const auto Game = Each.Build(Subject, Subject.Colour);
        Each.ExpectAsked(*Game, Subject.Place);
        EXPECT_EQ(Each.LiftAt(*Game, Subject.Place), "Najprv hoď kockami.");
        std::vector<Dice4> Thrown;
        for (const Dice4& Dice : {Dice4{2, 3, 0, 0}, {4, 1, 0, 0}, {6, 5, 0, 0}, {3, 3, 3, 3}}) {
            Throw(*Game, Dice);
            if (std::find(Thrown.begin(), Thrown.end(), DiceOf(*Game)) != Thrown.end())
                continue;
            Thrown.push_back(DiceOf(*Game));
            SCOPED_TRACE("dice " + ListSaid(DiceStanding(*Game)));
            ExpectWellSaid(ThrownText(*Game));
            Each.ExpectAsked(*Game, Subject.Place);
            const TSaved Before(*Game);
            const std::string Refusal = Subject.Count == 0      ? "Tu nie je kameň."
                                        : IsTray(Subject.Place) ? "Vyvedený kameň už nehrá."
                                                                : "";
            EXPECT_EQ(Each.LiftAt(*Game, Subject.Place), Refusal);
            if (Game->Holding) {
                Each.DropEverywhere(*Game, Subject);
            }
            Before.Restore(*Game);
        }
        ++Cases;
        if (HasFailure())
            break;
    }
    EXPECT_EQ(Cases, 24 * 2 * 6 + 4 * 16);
    for (const char* Kind :
         {"a lift with its targets", "a lift without a move", "a lift refused", "a drop", "a hit",
          "an entry", "an entry with a hit", "a checker borne off", "a checker put back",
          "a drop refused", "the last turn"})
        EXPECT_GT(Each.Told[Kind], 0) << Kind;
}

// The other side moves onto the subject's place from two and four points beyond it:
// onto none, a blot and a closed point; the subject's bar and tray refuse it.
TEST(BoardText, EveryPlaceColourAndCountIsToldInEveryTextAsTheOtherSideMovesOntoIt) {
    TToldEverywhere Each;
    for (const TSubject& Subject : EverySubject()) {
        SCOPED_TRACE(SubjectName(Subject));
        const auto Game = Each.Build(Subject, !Subject.Colour);
        Throw(*Game, {2, 4, 0, 0});
        Each.ExpectAsked(*Game, Subject.Place);
        const TSaved Before(*Game);
        EXPECT_EQ(Each.LiftAt(*Game, Subject.Place), Subject.Count == 0 ? "Tu nie je kameň."
                                                     : IsTray(Subject.Place)
                                                         ? "Vyvedený kameň už nehrá."
                                                         : "Toto je kameň súpera.");
        Before.Restore(*Game);
        // beyond a tray, the first checker of the other side that can move
        std::vector<int> Origins;
        for (const int Points : {2, 4})
            if (Ahead(Subject, Points) >= 0)
                Origins.push_back(Ahead(Subject, Points));
        for (int Place = 0; Place < PlaceCount && Origins.empty(); ++Place)
            if (CanMove(*Game, Place))
                Origins.push_back(Place);
        ASSERT_FALSE(Origins.empty());
        for (const int From : Origins) {
            EXPECT_EQ(Each.LiftAt(*Game, From), "");
            Each.DropEverywhere(*Game, Subject);
            Before.Restore(*Game);
        }
        if (HasFailure())
            break;
    }
    Each.ExpectEveryCountOnto("a point", ClosedPointCount);
    Each.ExpectEveryCountOnto("a bar", 15);
    Each.ExpectEveryCountOnto("a tray", 15);
    EXPECT_GT(Each.Told["a hit"], 0);
}

// A checker enters from the bar onto a point in its side's entry zone, of either
// colour: onto its own stack of each height, none, a blot, a closed point.
TEST(BoardText, EveryPointColourAndCountIsToldInEveryTextAsACheckerEntersOntoIt) {
    TToldEverywhere Each;
    for (const TSubject& Subject : EverySubject()) {
        if (!IsPoint(Subject.Place))
            continue;
        SCOPED_TRACE(SubjectName(Subject));
        for (const bool Mover : {White, Black}) {
            const int Distance = Mover ? Subject.Place : HighestPosition - Subject.Place;
            if (Distance > 6 || (Mover == Subject.Colour && Subject.Count == 15))
                continue;
            SCOPED_TRACE(Mover ? "white enters" : "black enters");
            const auto Game = Each.Build(Subject, Mover, Mover);
            Throw(*Game, {Distance, Distance == 6 ? 5 : 6, 0, 0});
            ExpectWellSaid(ThrownText(*Game, true));
            Each.ExpectAsked(*Game, Subject.Place);
            const TSaved Before(*Game);
            if (Subject.Count > 0) {
                EXPECT_EQ(Each.LiftAt(*Game, Subject.Place), "Najprv vstúp z baru.");
            }
            Before.Restore(*Game);
            EXPECT_EQ(Each.LiftAt(*Game, Mover ? PlaceWhiteBar : PlaceBlackBar), "");
            Each.DropEverywhere(*Game, Subject);
        }
        if (HasFailure())
            break;
    }
    Each.ExpectEveryCountOnto("a point", ClosedPointCount);
    EXPECT_GT(Each.Told["an entry with a hit"], 0);
}

// A checker borne off from each point of its home onto a tray holding each count, up to
// the fifteenth and the win.
TEST(BoardText, EveryTrayCountIsToldInEveryTextAsACheckerIsBorneOffOntoIt) {
    TToldEverywhere Each;
    for (const TSubject& Subject : EverySubject()) {
        if (!IsTray(Subject.Place) || Subject.Count == 15)
            continue;
        SCOPED_TRACE(SubjectName(Subject));
        const auto Game = Each.Build(Subject, Subject.Colour);
        for (int Distance = 1; Distance <= 6; ++Distance) {
            const int From = Subject.Colour ? HighestPosition - Distance : Distance;
            if (Game->Places[From]->Count == 0 || Game->Places[From]->White != Subject.Colour)
                continue;
            SCOPED_TRACE("from " + NameOf(From));
            const TSaved Before(*Game);
            Throw(*Game, {Distance, Distance == 6 ? 5 : 6, 0, 0});
            Each.ExpectAsked(*Game, Subject.Place);
            EXPECT_EQ(Each.LiftAt(*Game, From), "");
            Each.DropEverywhere(*Game, Subject);
            Before.Restore(*Game);
        }
        if (HasFailure())
            break;
    }
    Each.ExpectEveryCountOnto("a tray", 14);
}

} // namespace
