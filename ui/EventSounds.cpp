#include "ui/EventSounds.h"

#include "platform/Sound.h"

namespace {

// Bearing off the side's last checker not yet off wins.
bool Wins(const THra& Game, const TDropVerdict& Verdict) {
    if (!IsTray(Verdict.Place))
        return false;
    const bool White = Game.Checkers[Game.Selected]->White;
    const int Home = White ? HighestPosition : LowestPosition;
    for (int I = FirstChecker; I <= LastChecker; ++I)
        if (I != Game.Selected && Game.Checkers[I]->White == White &&
            Game.Checkers[I]->Position != Home)
            return false;
    return true;
}

} // namespace

void SoundLift(const THra* Game) {
    if (Game != nullptr)
        Sound::Play(Game->Holding ? TSoundEvent::Lift : TSoundEvent::Refused);
}

void SoundDrop(const THra& Game, const TDropVerdict& Verdict) {
    if (!Game.Thrown || !Game.Holding)
        return;
    switch (Verdict.Outcome) {
    case TDropOutcome::Refused:
        Sound::Play(TSoundEvent::Refused);
        return;
    case TDropOutcome::Back:
        Sound::Play(TSoundEvent::PutDown);
        return;
    case TDropOutcome::Placed:
    case TDropOutcome::Hit:
        break;
    }
    if (IsBar(CountingPlace(*Game.Checkers[Game.Selected])))
        Sound::Play(TSoundEvent::Entry);
    else if (IsTray(Verdict.Place))
        Sound::Play(TSoundEvent::BearOff);
    else
        Sound::Play(TSoundEvent::PutDown);
    if (Verdict.Outcome == TDropOutcome::Hit)
        Sound::Play(TSoundEvent::Hit);
    if (Wins(Game, Verdict))
        Sound::Play(TSoundEvent::Win);
}
