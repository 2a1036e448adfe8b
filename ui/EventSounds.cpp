/*
 * Chooses sounds from the game's state: a lift is judged by its result, a drop by its verdict
 * while the checker is still in hand.
 */
#include "ui/EventSounds.h"

#include "platform/Sound.h"

void SoundLift(const THra* Game) {
    if (Game != nullptr)
        Sound::Play(Game->Holding ? TSoundEvent::Lift : TSoundEvent::Refused);
}

void SoundDrop(const THra& Game, const TDropVerdict& Verdict) {
    // Without a checker in hand the press drops nothing, and Selected is not used as an index
    // below.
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
    // The checker has not moved yet, so a bar here is where it comes from.
    if (IsBar(CountingPlace(*Game.Checkers[Game.Selected])))
        Sound::Play(TSoundEvent::Entry);
    else if (IsTray(Verdict.Place))
        Sound::Play(TSoundEvent::BearOff);
    else
        Sound::Play(TSoundEvent::PutDown);
    // Played in addition to the landing sound: a hit from the bar gives Entry, then Hit.
    if (Verdict.Outcome == TDropOutcome::Hit)
        Sound::Play(TSoundEvent::Hit);
    // The drop is told before it is made: the held checker is not off yet.
    if (IsTray(Verdict.Place) && Game.HasWon(Game.Checkers[Game.Selected]->White, Game.Selected))
        Sound::Play(TSoundEvent::Win);
}
