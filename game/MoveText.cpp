#include "game/BoardText.h"
#include "game/MoveQuestions.h"
#include "game/Phrases.h"

using namespace Speech;

namespace {

// "3", "3 a 5", "4, 4 a 4".
std::string Listed(const std::vector<std::string>& Items) {
    std::string Text;
    for (size_t I = 0; I < Items.size(); ++I) {
        if (I > 0)
            Text += I + 1 == Items.size() ? Phrases.And : ", ";
        Text += Items[I];
    }
    return Text;
}

// "Môže ísť na bod 14, 16 alebo do priehradky."
std::string TargetsText(const std::vector<int>& Places) {
    if (Places.empty())
        return Phrases.NoMoveForThis;
    std::string Text = Phrases.MayGo;
    for (size_t I = 0; I < Places.size(); ++I) {
        if (I > 0)
            Text += I + 1 == Places.size() ? Phrases.Or : ", ";
        if (IsTray(Places[I])) {
            Text += Phrases.ToTray;
            continue;
        }
        Text += I == 0 ? Phrases.ToPoint : "";
        Text += std::to_string(Places[I]);
    }
    Text += '.';
    return Text;
}

// " Zostáva 5.", " Zostávajú 2 a 4." and, when none of the dice left can be used, " Nemáš žiadny
// ťah."
std::string AfterDrop(const THra& Game) {
    const std::vector<std::string> Left = DiceLeft(Game);
    if (!Game.Thrown || Left.empty())
        return "";
    std::string Text = " ";
    Text += Left.size() == 1 ? Phrases.Left : Phrases.LeftMany;
    Text += Listed(Left);
    Text += '.';
    if (!SideHasMove(Game)) {
        Text += ' ';
        Text += Phrases.NoMove;
    }
    return Text;
}

std::string WithTurn(const char* Event, const THra& Game) {
    std::string Text = Event;
    Text += ' ';
    Text += TurnText(Game);
    return Text;
}

} // namespace

std::string LiftedText(const THra& Game) {
    if (!Game.Holding)
        return "";
    std::string Text = Phrases.Lifted;
    Text += HeldChecker(Game);
    Text += ". ";
    Text += TargetsText(Targets(Game, Game.Selected));
    return Text;
}

std::string LiftRefusedText(const THra&, const TLiftVerdict& Verdict) {
    switch (Verdict.Refusal) {
    case TLiftRefusal::NotThrown:
        return Phrases.LiftNotThrown;
    case TLiftRefusal::NoChecker:
        return Phrases.LiftNoChecker;
    case TLiftRefusal::BorneOff:
        return Phrases.LiftBorneOff;
    case TLiftRefusal::BarFirst:
        return Phrases.LiftBarFirst;
    case TLiftRefusal::NotYours:
        return Phrases.LiftNotYours;
    case TLiftRefusal::None:
        break;
    }
    return "";
}

std::string DroppedText(const THra& After, int FromPlace, const TDropVerdict& Verdict) {
    const int Place = Verdict.Place;
    std::string Text;
    switch (Verdict.Outcome) {
    case TDropOutcome::Refused:
        return "";
    case TDropOutcome::Back:
        if (IsBar(Place)) {
            Text += Phrases.BackOnBar;
        } else {
            Text += Phrases.BackOnPoint;
            Text += std::to_string(Place);
            Text += '.';
        }
        return Text + AfterDrop(After);
    case TDropOutcome::Placed:
    case TDropOutcome::Hit:
        break;
    }

    const TPlocha& Target = *After.Places[Place];
    if (IsTray(Place)) {
        Text += Phrases.BorneOffOne;
        Text += ' ';
        Text += Phrases.BorneOff;
        Text += Checkers(Place == PlaceWhiteOff, Target.Count);
        Text += '.';
        return Text + AfterDrop(After);
    }
    const bool Hit = Verdict.Outcome == TDropOutcome::Hit;
    if (IsBar(FromPlace)) {
        Text += Phrases.Entered;
        Text += std::to_string(Place);
        Text += '.';
        if (Hit) {
            Text += ' ';
            Text += Phrases.Hit;
        }
    } else {
        Text += Hit ? Phrases.HitOn : Phrases.OnPoint;
        Text += std::to_string(Place);
        Text += Hit ? ", " : ".";
    }
    if (Hit) {
        Text += CheckerWord(!Target.White, 1);
        Text += Phrases.GoesToBar;
    }
    return Text + AfterDrop(After);
}

std::string DropRefusedText(const THra&, const TDropVerdict& Verdict) {
    std::string Text;
    switch (Verdict.Refusal) {
    case TDropRefusal::None:
        return "";
    case TDropRefusal::OutsideZones:
        return Phrases.DropOutside;
    case TDropRefusal::OtherTray:
        return Phrases.DropOtherTray;
    case TDropRefusal::NotHome:
        return Phrases.DropNotHome;
    case TDropRefusal::Backwards:
        return Phrases.DropBackwards;
    case TDropRefusal::NoDie:
        Text += Phrases.NoDieBefore;
        Text += std::to_string(Verdict.Distance);
        Text += Phrases.NoDieAfter;
        return Text;
    case TDropRefusal::Full:
    case TDropRefusal::Closed:
        Text += PlaceName(Verdict.Place);
        Text += Verdict.Refusal == TDropRefusal::Full ? Phrases.IsFull : Phrases.IsClosed;
        return Text;
    }
    return Text;
}

// The dice as they stand, lowered already where the farthest checker home is nearer
// than a die.
std::string ThrownText(const THra& Game) {
    const std::vector<std::string> Left = DiceLeft(Game);
    std::string Text = Phrases.Threw;
    if (Left.size() == 4) {
        Text += Listed({Left[0], Left[1]});
        Text += Phrases.FourTimes;
    } else {
        Text += Listed(Left);
        Text += '.';
    }
    if (!SideHasMove(Game)) {
        Text += ' ';
        Text += Phrases.NoMove;
    }
    return Text;
}

std::string NoMoveText(const THra& Game) {
    if (Game.Holding)
        return Phrases.NoMoveForThis;
    return Game.Thrown ? Phrases.NoMove : Phrases.LiftNotThrown;
}

std::string ThrowRefusedText(const THra* Game) {
    if (Game == nullptr)
        return Phrases.NoGame;
    return Game->Thrown ? Phrases.ThrowAgain : Phrases.StartFirst;
}

std::string EndTurnRefusedText(const THra* Game) {
    return Game == nullptr ? Phrases.NoGame : Phrases.LiftNotThrown;
}

std::string NewGameText(const THra& Game) {
    return WithTurn(Phrases.NewGame, Game);
}

std::string LoadedText(const THra& Game) {
    return WithTurn(Phrases.Loaded, Game);
}

std::string TakenBackText(const THra& Game) {
    return WithTurn(Phrases.TakenBack, Game);
}
