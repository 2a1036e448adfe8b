/*
 * Writes a game's turns as plain numbers and takes them back when they still fit the position just
 * loaded. FormatRecord and ParseRecord mirror one another (first line, start position, number of
 * turns, the turns, saved position), so a change of order in one must be made in the other.
 * ReadRecordFile hands its bytes to TakeRecord, which replays the parsed turns before it touches
 * the game's record. Whatever the outcome, the TTurnRecord ends up either begun at the loaded
 * position or restored.
 */
#include "game/RecordFile.h"

#include "game/RecordReplay.h"
#include "platform/AtomicWrite.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

namespace {

const std::string FirstLine = "Zarivet priebeh 1";
constexpr int MostMovesATurn = 4;
constexpr int32_t HighestDie = 6;
// Far more than the longest game needs; a larger file is not read.
constexpr std::streamsize ReadLimit = std::streamsize{1} << 20;

void PutPosition(std::ostringstream& Out, const TPosition& Position) {
    for (int Place = 0; Place < PlaceCount; ++Place)
        Out << Position.ColourFlag[Place] << ' ' << Position.Count[Place] << ' ';
    Out << Position.SideFlag << '\n';
}

// Reads whole numbers only, each within its bounds; any other text ends the reading.
class TReader {
public:
    explicit TReader(std::string_view Bytes) : In(std::string(Bytes)) {}

    std::optional<int32_t> Number(int32_t Lowest, int32_t Highest) {
        // Read wider than the result, so that a number too big for int32_t fails the bounds
        // instead of being cut to a wrong value; one too big even for long long fails the
        // extraction.
        long long Value = 0;
        if (!(In >> Value) || Value < Lowest || Value > Highest)
            return std::nullopt;
        return static_cast<int32_t>(Value);
    }

    bool AtEnd() {
        // FormatRecord ends with a newline, so white space is skipped first; anything else left
        // over makes the record invalid.
        In >> std::ws;
        return In.eof();
    }

    // The match is exact: the file is read in binary, so a first line ending in CR LF keeps its CR
    // and is refused.
    bool Line(const std::string& Expected) {
        std::string Got;
        return std::getline(In, Got) && Got == Expected;
    }

private:
    std::istringstream In;
};

std::optional<TPosition> GetPosition(TReader& In) {
    TPosition Position;
    for (int Place = 0; Place < PlaceCount; ++Place) {
        const auto Flag = In.Number(0, 1);
        const auto Count = In.Number(0, CheckerTotal);
        if (!Flag || !Count)
            return std::nullopt;
        Position.ColourFlag[Place] = *Flag;
        Position.Count[Place] = *Count;
    }
    const auto Side = In.Number(0, 1);
    if (!Side)
        return std::nullopt;
    Position.SideFlag = *Side;
    return Position;
}

std::optional<TRecordedTurn> GetTurn(TReader& In) {
    TRecordedTurn Turn;
    const auto White = In.Number(0, 1);
    if (!White)
        return std::nullopt;
    Turn.White = *White == 1;
    for (int32_t& Die : Turn.Thrown) {
        // 0 passes as well as 1 to 6, since an unknown throw is stored as zeros.
        const auto Value = In.Number(0, HighestDie);
        if (!Value)
            return std::nullopt;
        Die = *Value;
    }
    for (int32_t& Die : Turn.Capped) {
        const auto Value = In.Number(0, HighestDie);
        if (!Value)
            return std::nullopt;
        Die = *Value;
    }
    const auto Moves = In.Number(0, MostMovesATurn);
    if (!Moves)
        return std::nullopt;
    for (int I = 0; I < *Moves; ++I) {
        const auto From = In.Number(0, PlaceCount - 1);
        const auto To = In.Number(0, PlaceCount - 1);
        const auto Hit = In.Number(0, 1);
        if (!From || !To || !Hit)
            return std::nullopt;
        Turn.Moves.push_back({*From, *To, *Hit == 1});
    }
    return Turn;
}

struct TSavedRecord {
    TPosition Start;
    std::vector<TRecordedTurn> Turns;
    TPosition Saved;
};

std::optional<TSavedRecord> ParseRecord(std::string_view Bytes) {
    TReader In(Bytes);
    if (!In.Line(FirstLine))
        return std::nullopt;
    TSavedRecord Record;
    const auto Start = GetPosition(In);
    // The count needs no tighter limit: nothing is reserved for it, and one larger than the turns
    // present fails at the latest when the numbers run out.
    const auto Turns = In.Number(0, std::numeric_limits<int32_t>::max());
    if (!Start || !Turns)
        return std::nullopt;
    Record.Start = *Start;
    for (int32_t I = 0; I < *Turns; ++I) {
        auto Turn = GetTurn(In);
        if (!Turn)
            return std::nullopt;
        Record.Turns.push_back(std::move(*Turn));
    }
    const auto Saved = GetPosition(In);
    if (!Saved || !In.AtEnd())
        return std::nullopt;
    Record.Saved = *Saved;
    return Record;
}

} // namespace

std::string FormatRecord(const TTurnRecord& Record, const TPosition& Saved) {
    std::ostringstream Out;
    Out << FirstLine << '\n';
    PutPosition(Out, Record.Start());
    Out << Record.Turns().size() << '\n';
    for (const TRecordedTurn& Turn : Record.Turns()) {
        // A black turn with 6 and 4 thrown, capped to 3 and 3, and one move from place 13 to place
        // 10 without a hit gives "0 6 4 3 3 0 0 1 13 10 0".
        Out << (Turn.White ? 1 : 0) << ' ' << Turn.Thrown[0] << ' ' << Turn.Thrown[1];
        for (const int32_t Die : Turn.Capped)
            Out << ' ' << Die;
        Out << ' ' << Turn.Moves.size();
        for (const TRecordedMove& Move : Turn.Moves)
            Out << ' ' << Move.From << ' ' << Move.To << ' ' << (Move.Hit ? 1 : 0);
        Out << '\n';
    }
    PutPosition(Out, Saved);
    return Out.str();
}

void WriteRecordFile(const std::string& FileName, const TTurnRecord& Record,
                     const TPosition& Saved) {
    WriteFileAtomically(FileName, FormatRecord(Record, Saved));
}

TRecordRead TakeRecord(std::string_view Bytes, const TPosition& Loaded, TTurnRecord& Record) {
    const std::optional<TSavedRecord> Saved = ParseRecord(Bytes);
    const std::optional<TPosition> Played =
        Saved ? Replayed(Saved->Start, Saved->Turns) : std::nullopt;
    // Played is also empty when parsing failed, so testing it first keeps the later conditions
    // from reading an empty Saved.
    if (!Played || !SamePlaces(*Played, Saved->Saved) || !SamePlaces(Saved->Saved, Loaded) ||
        Saved->Saved.WhiteToMove() != Loaded.WhiteToMove()) {
        Record.Begin(Loaded);
        return TRecordRead::Ignored;
    }
    Record.Restore(Saved->Start, Saved->Turns);
    return TRecordRead::Restored;
}

TRecordRead ReadRecordFile(const std::string& FileName, const TPosition& Loaded,
                           TTurnRecord& Record) {
    std::error_code Error;
    // exists also returns false when the check itself fails; then the reading goes on, and a file
    // that cannot be opened yields no bytes, which TakeRecord ignores as damaged.
    if (!std::filesystem::exists(FileName, Error) && !Error) {
        Record.Begin(Loaded);
        return TRecordRead::Missing;
    }
    std::ifstream File(FileName, std::ios::binary);
    // One byte more than the limit: a file of exactly 1048576 bytes is accepted, while a larger
    // one fills the extra byte and is recognised without being read to its end.
    std::string Bytes(static_cast<std::size_t>(ReadLimit) + 1, '\0');
    File.read(Bytes.data(), ReadLimit + 1);
    Bytes.resize(static_cast<std::size_t>(File.gcount()));
    if (Bytes.size() > static_cast<std::size_t>(ReadLimit)) {
        Record.Begin(Loaded);
        return TRecordRead::Ignored;
    }
    return TakeRecord(Bytes, Loaded, Record);
}
