/*
 * Puts the answers of the rules and the state of the game into spoken sentences, without changing
 * the game. Lift and drop texts take a verdict already reached, and DroppedText reads the board as
 * it stands after the move. Phrases supplies the fragments, whose own spaces and punctuation
 * decide how they join. Texts after a drop or a throw also tell the dice and, through SideHasMove,
 * whether the side is stuck. An empty string means there is nothing to say.
 */
#include "game/BoardText.h"
#include "game/MoveQuestions.h"
#include "game/Phrases.h"
#include "game/TurnRecord.h"

using namespace Speech;

namespace {

std::string WithHint(const char* Event, const char* Hint) {
    std::string Text = Event;
    Text += ' ';
    Text += Hint;
    return Text;
}

std::string NoMoveForThisText() {
    return WithHint(Phrases.NoMoveForThis, Phrases.PutBackHint);
}

std::string NoMoveAtAllText() {
    return WithHint(Phrases.NoMove, Phrases.EndTurnHint);
}

// "Môže ísť na bod 14, na bod 16 alebo do priehradky."; without Lead, said at every lift by
// key, "na" once for a run of points: "Na 14, 16 alebo do priehradky.", "Do priehradky
// alebo na 3."
std::string TargetsText(const std::vector<int>& Places, bool Lead) {
    // Without this an empty list would give a sentence with no place in it. The lack of a target
    // gets its own text, with the hint how to put the checker back.
    if (Places.empty())
        return NoMoveForThisText();
    std::string Text = Lead ? Phrases.MayGo : "";
    for (size_t I = 0; I < Places.size(); ++I) {
        // The word for "or" stands before the last place and a comma before the earlier ones, so
        // two places are joined by the word alone.
        if (I > 0)
            Text += I + 1 == Places.size() ? Phrases.Or : ", ";
        if (IsTray(Places[I])) {
            Text += Phrases.ToTray;
            continue;
        }
        if (Lead)
            Text += Phrases.ToPoint;
        else if (I == 0 || IsTray(Places[I - 1]))
            Text += Phrases.ToNumbers;
        Text += std::to_string(Places[I]);
    }
    Text += '.';
    // MayGo brings its own capital; the short form begins with a fragment in lower case.
    return Lead ? Text : Capitalised(Text);
}

// "z 13 na 8", "z baru na 23", "z 3 von"; ", zásah na 8" after a hit.
std::string MoveNotation(const TRecordedMove& Move) {
    // The numbers are those of the board, the same for both sides, unlike StandardMove, which
    // counts from the mover's side.
    std::string Text;
    if (IsBar(Move.From)) {
        Text += Phrases.MoveFromBar;
    } else {
        Text += Phrases.MoveFrom;
        Text += std::to_string(Move.From);
    }
    if (IsTray(Move.To)) {
        Text += Phrases.Off;
    } else {
        Text += Phrases.MoveTo;
        Text += std::to_string(Move.To);
    }
    if (Move.Hit) {
        Text += ", ";
        Text += Phrases.HitAt;
        Text += std::to_string(Move.To);
    }
    return Text;
}

// " Zostáva 5.", " Zostávajú 2 a 4." and, when none of the dice left can be used, " Žiadny
// ťah."; Alone: with nothing before it, so without the leading space.
std::string AfterDrop(const THra& Game, bool Alone = false) {
    // A win clears Thrown in Drop, so the text of the winning move ends without a word about dice,
    // even if some were left.
    const std::vector<std::string> Left = DiceLeft(Game);
    if (!Game.Thrown || Left.empty())
        return "";
    std::string Text = Alone ? "" : " ";
    // Equal dice are listed singly: three threes left give "Zostávajú 3, 3 a 3." One die takes the
    // singular verb.
    Text += Left.size() == 1 ? Phrases.Left : Phrases.LeftMany;
    Text += Listed(Left);
    Text += '.';
    if (!SideHasMove(Game)) {
        Text += ' ';
        Text += NoMoveAtAllText();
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

// Needs the state after PickUp, since the targets and the origin are read from the checker in
// Selected. With PlaceHeard the colour and the origin are left out and the targets alone are told.
std::string LiftedText(const THra& Game, bool PlaceHeard) {
    if (!Game.Holding)
        return "";
    const std::vector<int> Places = Targets(Game, Game.Selected);
    if (PlaceHeard)
        return TargetsText(Places, false);
    std::string Text = Phrases.Lifted;
    Text += HeldChecker(Game);
    Text += ". ";
    Text += TargetsText(Places, true);
    return Text;
}

// The verdict alone picks the words. None gives an empty text, because a lift that succeeded is
// told by LiftedText.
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

// After is the game once Drop has acted, so its counts and colours include the moved checker.
// FromPlace serves to tell an entry from the bar from a move between points.
std::string DroppedText(const THra& After, int FromPlace, const TDropVerdict& Verdict,
                        bool PlaceHeard) {
    const int Place = Verdict.Place;
    std::string Text;
    switch (Verdict.Outcome) {
    case TDropOutcome::Refused:
        return "";
    // Putting a checker back uses no die, so the dice told after it are the same as before the
    // lift.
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

    // A refused drop has returned by now. That matters because its Place can be -1, which must not
    // be used as an index; here Place is where the checker landed.
    const TPlocha& Target = *After.Places[Place];
    if (IsTray(Place)) {
        // The count already includes the checker just borne off: the second white one gives
        // "Vyvedené: 2 biele", or "Vyvedené: 2" when the place was heard.
        Text += PlaceHeard ? BorneOffNumber(Target.Count)
                           : BorneOffCount(Place == PlaceWhiteOff, Target.Count);
        Text += '.';
        return Text + AfterDrop(After);
    }
    const bool Hit = Verdict.Outcome == TDropOutcome::Hit;
    // The cursor told where the checker came from, a bar too, and where it went.
    if (PlaceHeard) {
        if (Hit)
            Text += Phrases.HitHere;
        // After a move without a hit Text is still empty, and passing that on as Alone drops the
        // space that would otherwise open the sentence.
        return Text + AfterDrop(After, Text.empty());
    }
    // Entering on 23 with a hit gives "Vstup z baru na bod 23. Zásah, biely ide na bar."; a hit
    // from a point gives "Zásah na bode 8, biely ide na bar."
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
        // PlaceOn has already given the point the mover's colour, so the checker sent to the bar
        // is of the opposite one.
        Text += CheckerWord(!Target.White, 1);
        Text += Phrases.GoesToBar;
    }
    return Text + AfterDrop(After);
}

// A missing die is told by its distance, "Na 5 nemáš kocku.", while a full or closed place is told
// by name, "Bod 8 je plný." The other refusals are fixed sentences.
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

// The place a drop's text is about. Refusals other than Full and Closed give -1 even when the
// verdict carries a place, as their sentences name none.
int DropTextPlace(const TDropVerdict& Verdict) {
    const bool Names = Verdict.Outcome != TDropOutcome::Refused ||
                       Verdict.Refusal == TDropRefusal::Full ||
                       Verdict.Refusal == TDropRefusal::Closed;
    return Names ? Verdict.Place : -1;
}

namespace {

// The dice as they fell, when the cap lowered them: a small throw sounds as it is.
std::string CappedFrom(const THra& Game) {
    const auto& Fell = Game.ThrownDice;
    // A zero in the first slot means the throw is not known. Otherwise 6 and 4 lowered to 5 and 4
    // gives "6 a 4, po obmedzení ", and the caller goes on with the dice as they stand.
    if (Fell[1] == 0 || (Fell[1] == Game.Dice[1] && Fell[2] == Game.Dice[2]))
        return "";
    std::string Text = Listed({std::to_string(Fell[1]), std::to_string(Fell[2])});
    Text += Phrases.Capped;
    return Text;
}

} // namespace

// The dice as they stand, lowered already where the farthest checker home is nearer
// than a die, after the throw as it fell if the cap changed it.
std::string ThrownText(const THra& Game, bool WasHit) {
    const std::vector<std::string> Left = DiceLeft(Game);
    std::string Text = CappedFrom(Game);
    // Four dice left right after the throw mean a double, told as one pair: four threes give "3 a
    // 3, štyrikrát."
    if (Left.size() == 4) {
        Text += Listed({Left[0], Left[1]});
        Text += Phrases.FourTimes;
    } else {
        Text += Listed(Left);
        Text += '.';
    }
    // The bar of the side now to move. WasHit comes from the caller, and the count keeps the
    // sentence away when no checker waits there.
    const int Bar = Game.Places[Game.WhiteToMove ? PlaceWhiteBar : PlaceBlackBar]->Count;
    if (WasHit && Bar > 0) {
        Text += ' ';
        Text += Phrases.YouOnBar;
        Text += std::to_string(Bar);
        Text += '.';
    }
    if (!SideHasMove(Game)) {
        Text += ' ';
        Text += NoMoveAtAllText();
    }
    return Text;
}

std::string NoMoveText(const THra& Game) {
    // A checker in hand is asked about first, since the way out differs: it can be put back, while
    // a side with no move at all has to end its turn.
    if (Game.Holding)
        return NoMoveForThisText();
    return Game.Thrown ? NoMoveAtAllText() : Phrases.LiftNotThrown;
}

std::string TurnStaysText() {
    return Phrases.TurnStays;
}

std::string NewGameHintText() {
    return Phrases.NewGameHint;
}

std::string NotStartedText() {
    return Phrases.StartFirst;
}

// No turn and a turn without moves are different answers: the first has no side to name, the
// second gives "Biely: bez ťahu." Otherwise the moves follow in the order recorded, parted by
// commas.
std::string LastTurnText(const std::optional<TRecordedTurn>& Turn) {
    if (!Turn)
        return Phrases.NoTurnYet;
    std::string Text = SideLabel(Turn->White);
    if (Turn->Moves.empty())
        return Text + Phrases.NoMoveMade;
    for (std::size_t I = 0; I < Turn->Moves.size(); ++I) {
        Text += I > 0 ? ", " : "";
        Text += MoveNotation(Turn->Moves[I]);
    }
    Text += '.';
    return Text;
}

// A null Game means none is loaded. A game without a throw is sent to start anew, which is also
// the state Drop leaves after a win.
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
