/*
 * Puts a save, a starting position and three pictures into the current folder, whole or spoilt in
 * a chosen way, and tells which error message reading them gives. The constructor loads the
 * originals into memory, and Reset brings the folder back to them by way of Set. Set writes one
 * file and notes its variant, and for a picture also its load error. BuildError and SaveError
 * answer from those notes together with real reads and writes, so Reset has to run once before
 * they mean anything.
 */
#include "tests/play/GameFiles.h"

#include "platform/AtomicWrite.h"
#include "platform/Graphics.h"
#include "tests/Fixtures.h"

#include <filesystem>
#include <fstream>

namespace Play {

namespace {

constexpr int FirstPicture = static_cast<int>(GameFile::Board);
constexpr int CutShortNumbers = 40;

bool IsPicture(GameFile File) {
    return static_cast<int>(File) >= FirstPicture;
}

// Counts spaces from the second character on and cuts before the Count-th; a text with fewer comes
// back whole, since substr takes npos as "to the end".
std::string FirstNumbers(const std::string& Position, int Count) {
    std::size_t End = 0;
    for (int I = 0; I < Count && End != std::string::npos; ++I)
        End = Position.find(' ', End + 1);
    return Position.substr(0, End);
}

// The point from Point on, upwards and round, that a checker of this colour may join.
int OpenPoint(const TPosition& Position, int Point, bool White) {
    // The last point wraps to the first. The loop ends because the other colour's 15 checkers
    // cannot block all the points.
    while (Position.Count[Point] > 0 && Position.PlaceIsWhite(Point) != White)
        Point = Point % LastPoint + FirstPoint;
    return Point;
}

} // namespace

TGameFiles::TGameFiles() {
    for (int I = 0; I < static_cast<int>(Pictures.size()); ++I)
        Pictures[I] = ReadBytes(std::string(ZARIVET_DATA_DIR "/") +
                                NameOf(static_cast<GameFile>(FirstPicture + I)));
    StartingPosition = ReadBytes(ZARIVET_DATA_DIR "/" + StartingPositionFile);
    // Nothing is written yet. Marking all as missing makes the first Reset write the originals.
    Current.fill(Variant::Missing);
}

const std::string& TGameFiles::NameOf(GameFile File) {
    // In the order of GameFile, pictures last: Pictures and PictureError are indexed by the
    // distance from FirstPicture.
    static const std::array<std::string, GameFiles> Names = {
        "save.poz", StartingPositionFile, "board.bmp", "biely.bmp", "cierny.bmp"};
    return Names[static_cast<int>(File)];
}

void TGameFiles::Remove(GameFile File) const {
    std::filesystem::remove_all(NameOf(File));
}

void TGameFiles::Reset() {
    std::filesystem::remove(QuickSaveFile);
    // "Ulož" writes the save behind the variant's back.
    Remove(GameFile::Save);
    for (int I = 0; I < GameFiles; ++I) {
        const auto File = static_cast<GameFile>(I);
        const Variant Wanted = File == GameFile::Save ? Variant::Missing : Variant::Original;
        if (Current[I] == Wanted)
            continue;
        // An empty script will do: neither variant set here reads from it.
        TScriptReader Nothing("");
        Set(File, Wanted, Nothing);
    }
}

void TGameFiles::Set(GameFile File, Variant Kind, TScriptReader& Script) {
    const int Index = static_cast<int>(File);
    const std::string& Name = NameOf(File);
    const std::string& Original =
        IsPicture(File) ? Pictures[Index - FirstPicture] : StartingPosition;
    // Clears a folder as well as a file, as either would be in the way of the other kind.
    Remove(File);
    Current[Index] = Kind;
    std::string Bytes = Original;
    switch (Kind) {
    case Variant::Original:
        break;
    case Variant::Missing:
        break;
    case Variant::Folder:
        std::filesystem::create_directory(Name);
        break;
    case Variant::Generated:
        // A generated picture stays the original and takes no bytes from the script.
        if (!IsPicture(File)) {
            std::string Placing;
            for (int I = 0; I < GeneratedBytes; ++I)
                Placing += static_cast<char>(Script.Next());
            Bytes = FormatPosition(GeneratedPosition(Placing));
        }
        break;
    case Variant::CutShort:
        Bytes = IsPicture(File) ? Original.substr(0, Original.size() / 2)
                                : FirstNumbers(Original, CutShortNumbers);
        break;
    case Variant::BadToken:
        Bytes =
            IsPicture(File) ? "not a picture" : Original.substr(0, 6) + "b" + Original.substr(7);
        break;
    case Variant::WrongCount:
        if (!IsPicture(File))
            Bytes = Original.substr(0, 6) + "1" + Original.substr(7); // 29 checkers
        break;
    }
    // The stream is a temporary, closed at the end of this statement, so the load below finds the
    // complete file.
    if (Kind != Variant::Missing && Kind != Variant::Folder)
        std::ofstream(Name, std::ios::binary) << Bytes;
    if (IsPicture(File))
        PictureError[Index - FirstPicture] = LoadError(File, Kind);
}

// Each variant of a picture fails the same way every time: it is loaded once.
std::optional<std::string> TGameFiles::LoadError(GameFile File, Variant Kind) {
    const auto Key = std::pair(File, Kind);
    if (const auto Known = LoadErrors.find(Key); Known != LoadErrors.end())
        return Known->second;
    // The entry is made before loading and stays empty on success, so a picture that loads is
    // remembered too.
    std::optional<std::string>& Error = LoadErrors[Key];
    try {
        TBitmap Picture;
        Picture.LoadFromFile(NameOf(File));
    } catch (const Exception& Failure) {
        Error = Failure.what();
    }
    return Error;
}

std::optional<std::string> TGameFiles::BuildError(const std::string& PositionFile) const {
    // Pictures come before the position: with both spoilt, the first bad picture's message is the
    // answer.
    for (const std::optional<std::string>& Error : PictureError)
        if (Error)
            return Error;
    try {
        ReadPositionFile(PositionFile);
    } catch (const Exception& Failure) {
        return Failure.what();
    }
    return std::nullopt;
}

std::optional<std::string> TGameFiles::SaveError() const {
    if (Current[static_cast<int>(GameFile::Save)] != Variant::Folder)
        return std::nullopt;
    try {
        // Really tries the write onto the folder, to get the message the system's failure gives.
        WriteFileAtomically(NameOf(GameFile::Save), StartingPosition);
    } catch (const Exception& Failure) {
        return Failure.what();
    }
    return std::nullopt;
}

// Needs 31 bytes: one for each checker, the first 15 white, and one for the side.
TPosition GeneratedPosition(const std::string& Bytes) {
    TPosition Position;
    Position.ColourFlag[PlaceWhiteOff] = 1;
    Position.ColourFlag[PlaceWhiteBar] = 1;
    for (int I = 0; I < CheckerTotal; ++I) {
        const bool White = I < CheckerTotal / 2;
        // Unsigned first, or a byte of 255 could become index -1; so it gives 255 % 28 = 3.
        int Place = static_cast<uint8_t>(Bytes[I]) % PlaceCount;
        if (White && (Place == PlaceBlackOff || Place == PlaceBlackBar))
            Place = Place == PlaceBlackOff ? PlaceWhiteOff : PlaceWhiteBar;
        if (!White && (Place == PlaceWhiteOff || Place == PlaceWhiteBar))
            Place = Place == PlaceWhiteOff ? PlaceBlackOff : PlaceBlackBar;
        if (Place >= FirstPoint && Place <= LastPoint) {
            // White is placed first, so just black checkers ever have to move on.
            Place = OpenPoint(Position, Place, White);
            Position.ColourFlag[Place] = White ? 1 : 0;
        }
        ++Position.Count[Place];
    }
    Position.SideFlag = static_cast<uint8_t>(Bytes[CheckerTotal]) & 1;
    return Position;
}

} // namespace Play
