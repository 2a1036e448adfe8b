// Arbitrary bytes as a position file: the reader and the validator must agree with
// a plain second reading of the same bytes, and a position they accept must be one
// the game can build.
#include "game/PositionFile.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace {

void Require(bool Condition, const char* What) {
    if (!Condition) {
        std::fprintf(stderr, "violated: %s\n", What);
        std::abort();
    }
}

constexpr std::size_t NumberCount = 2 * PlaceCount + 1;

// The first 57 tokens as integers (missing ones 0), or nothing when one of them is
// not an optional sign followed by decimal digits within 32 bits.
std::optional<std::vector<int32_t>> ReferenceNumbers(std::string_view Bytes) {
    std::vector<int32_t> Numbers;
    std::size_t At = 0;
    auto Separator = [](char Byte) { return static_cast<unsigned char>(Byte) <= ' '; };
    while (Numbers.size() < NumberCount) {
        while (At < Bytes.size() && Separator(Bytes[At]))
            ++At;
        if (At == Bytes.size())
            break;
        const std::size_t Start = At;
        while (At < Bytes.size() && !Separator(Bytes[At]))
            ++At;
        std::string_view Token = Bytes.substr(Start, At - Start);
        // from_chars takes a minus but no plus; "+-1" must stay invalid.
        if (Token.front() == '+' && Token.size() > 1 && Token[1] != '-')
            Token.remove_prefix(1);
        int32_t Value = 0;
        const auto [End, Error] = std::from_chars(Token.data(), Token.data() + Token.size(), Value);
        if (Error != std::errc() || End != Token.data() + Token.size())
            return std::nullopt;
        Numbers.push_back(Value);
    }
    Numbers.resize(NumberCount, 0);
    return Numbers;
}

void CheckBuildable(const TPosition& Position) {
    int64_t Total = 0;
    for (int Place = 0; Place < PlaceCount; ++Place) {
        Require(Position.Count[Place] >= 0, "no negative count");
        Total += Position.Count[Place];
    }
    Require(Total == CheckerTotal, "thirty checkers");
    Require(Position.PlaceIsWhite(PlaceWhiteBar), "white's bar is white");
    Require(!Position.PlaceIsWhite(PlaceBlackBar), "black's bar is black");
    Require(Position.Count[PlaceBlackOff] == 0 || !Position.PlaceIsWhite(PlaceBlackOff),
            "black's off-tray holds black checkers");
    Require(Position.Count[PlaceWhiteOff] == 0 || Position.PlaceIsWhite(PlaceWhiteOff),
            "white's off-tray holds white checkers");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
    const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
    const auto Expected = ReferenceNumbers(Bytes);

    TTextFile File = TTextFile::FromBytes(Bytes);
    TPosition Position;
    try {
        Position = ReadPosition(File);
    } catch (const EInOutError& Error) {
        Require(!Expected, "a file of integers reads");
        Require(Error.Message() == "Invalid numeric input", "the message of a bad number");
        return 0;
    }
    Require(Expected.has_value(), "a bad number is refused");
    for (int Place = 0; Place < PlaceCount; ++Place) {
        Require(Position.ColourFlag[Place] == (*Expected)[2 * Place], "colour flag as written");
        Require(Position.Count[Place] == (*Expected)[2 * Place + 1], "count as written");
    }
    Require(Position.SideFlag == Expected->back(), "side flag as written");

    try {
        ValidatePosition(Position, "fuzz.poz");
    } catch (const EInOutError& Error) {
        Require(Error.Message().rfind("Invalid position in \"fuzz.poz\": ", 0) == 0,
                "a refusal names the file");
        return 0;
    }
    CheckBuildable(Position);

    // What we accept, we write back so that it reads the same.
    const std::string Written = FormatPosition(Position);
    TTextFile Again = TTextFile::FromBytes(Written);
    Require(FormatPosition(ReadPosition(Again)) == Written, "a written position reads back");
    return 0;
}
