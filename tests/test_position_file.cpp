/*
 * Checks how a position is read from text, validated and written back, and how a file is replaced
 * on disk without ever being left half written. Parse takes bytes straight to a TPosition without
 * validating, so a test can build a bad position and hand it to ValidatePosition itself, while
 * ReadPositionFile does both and names the file in its refusal. The file tests work with relative
 * names inside a WorkFolder, which must therefore exist before the first name is used. Steps that
 * could hang, or that change the process for good, run in a child process whose exit status
 * carries the result.
 */
#include "game/PositionFile.h"
#include "platform/AtomicWrite.h"
#include "tests/GameFixture.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Reads without validating: a count of -2 or a sum of 29 comes back as it stands, and only text
// that is no number throws.
TPosition Parse(const std::string& Bytes) {
    TTextFile File = TTextFile::FromBytes(Bytes);
    return ReadPosition(File);
}

// The example with one token replaced: Index counts the 57 numbers from 0.
std::string WithToken(std::size_t Index, const std::string& Token) {
    std::vector<std::string> Tokens;
    std::string Current;
    for (char Byte : StartingPositionBytes) {
        if (Byte == ' ') {
            Tokens.push_back(Current);
            Current.clear();
        } else {
            Current += Byte;
        }
    }
    // No space follows the last number, so the loop leaves it in Current; without this line index
    // 56 would not exist.
    Tokens.push_back(Current);
    // at() throws for an index beyond 56, where plain indexing would be undefined behaviour.
    Tokens.at(Index) = Token;
    std::string Result;
    for (const auto& Each : Tokens)
        Result += Each + ' ';
    // The result ends in a space that the example lacks. It only separates, so the reader sees the
    // same 57 numbers.
    return Result;
}

TEST(PositionFile, ExampleReadsAndWritesTheSame113Bytes) {
    // 57 single digits and the 56 spaces between them make 113 bytes. Other tests cut and pad by
    // this layout.
    ASSERT_EQ(StartingPositionBytes.size(), 113u);
    // The data file of the game and the constant used throughout these tests must stay the same,
    // byte for byte.
    EXPECT_EQ(ReadBytes(ZARIVET_DATA_DIR "/Rozlozenie.poz"), StartingPositionBytes);
    const TPosition Position = Parse(StartingPositionBytes);
    EXPECT_EQ(Position.Count[1], 2);
    EXPECT_TRUE(Position.PlaceIsWhite(1));
    EXPECT_EQ(Position.Count[24], 2);
    EXPECT_FALSE(Position.PlaceIsWhite(24));
    EXPECT_TRUE(Position.WhiteToMove());
    // Writing gives back the exact bytes: one space between numbers and nothing after the last.
    EXPECT_EQ(FormatPosition(Position), StartingPositionBytes);
}

TEST(PositionFile, AnyByteUpTo32Separates) {
    std::string OnePerLine, CrLf, Tabs, Controls;
    for (char Byte : StartingPositionBytes) {
        OnePerLine += Byte == ' ' ? '\n' : Byte;
        CrLf += Byte == ' ' ? std::string("\r\n") : std::string(1, Byte);
        Tabs += Byte == ' ' ? '\t' : Byte;
        // The length is given because one blank becomes three bytes here, 1, 31 and 32; a run of
        // separators counts as one, so no empty number appears between them.
        Controls += Byte == ' ' ? std::string("\x01\x1f ", 3) : std::string(1, Byte);
    }
    // The last variant shows that reading stops after the 57th number: "junk" would be an error if
    // it were read as one.
    for (const std::string& Variant : std::vector<std::string>{
             OnePerLine, CrLf, Tabs, Controls, StartingPositionBytes + "  \r\n\t",
             "   " + StartingPositionBytes, StartingPositionBytes + " 7 junk $$"}) {
        EXPECT_EQ(FormatPosition(Parse(Variant)), StartingPositionBytes) << Variant;
    }
}

TEST(PositionFile, EndOfFileReadsAsZero) {
    // Each number takes two bytes with its space, so 80 bytes hold 40 numbers: the flags and
    // counts of places 0 to 19. Count[19] is the last one present, and everything after it reads
    // as 0.
    std::string First40 = StartingPositionBytes.substr(0, 80);
    const TPosition Position = Parse(First40);
    EXPECT_EQ(Position.Count[19], 5);
    EXPECT_EQ(Position.Count[24], 0);
    EXPECT_EQ(Position.SideFlag, 0);
    // Even empty text is no error for the reader; it gives the same position as a default
    // TPosition.
    EXPECT_EQ(FormatPosition(Parse("")), FormatPosition(TPosition{}));
}

TEST(PositionFile, SignedDecimalIntegersOnly) {
    struct Case {
        std::string Token;
        int32_t Value;
    };
    // The last two values are the ends of the 32-bit range and must still be read. One step
    // further either way is refused below.
    for (const Case& Each : {Case{"+5", 5}, Case{"-0", 0}, Case{"0003", 3},
                             Case{"2147483647", 2147483647}, Case{"-2147483648", INT32_MIN}}) {
        EXPECT_EQ(Parse(WithToken(56, Each.Token)).SideFlag, Each.Value) << Each.Token;
    }
    // The whole token has to be a number, so "12b" is not read as 12, and a value out of range is
    // refused, not wrapped. The last token is two bytes above 32, which must count as text and not
    // as separators, even where char is signed.
    for (const char* Token :
         {"b", "12b", "1.5", "+", "-", "$1F", "0x10", "2147483648", "-2147483649",
          "99999999999999999999", "1e3", "--1", "+-1", "\xc3\xa1"}) {
        // A place's flag, a place's count, the last count and the side to move: one rule holds for
        // all four kinds of slot.
        for (std::size_t Index : {0u, 3u, 55u, 56u}) {
            EXPECT_EQ(ErrorOf([&] { Parse(WithToken(Index, Token)); }), "Invalid numeric input")
                << Token << " at " << Index;
        }
    }
}

TEST(PositionFile, InvalidNumberCarriesItsErrorNumber) {
    try {
        Parse(WithToken(2, "x"));
        FAIL() << "no error";
    } catch (const EInOutError& Error) {
        EXPECT_EQ(Error.ErrorCode, InvalidNumericInputCode);
    }
}

// The same number means different things in the two slots: a place is white only for exactly 1,
// while white is to move for anything but 0. A 2 or -1 therefore gives a place that is not white
// but a turn that is.
TEST(PositionFile, FlagsDecodeByTheirOwnRules) {
    struct Case {
        int32_t Flag;
        bool White;
        bool WhiteToMove;
    };
    for (const Case& Each : {Case{1, true, true}, Case{0, false, false}, Case{2, false, true},
                             Case{-1, false, true}}) {
        const std::string Text = std::to_string(Each.Flag);
        EXPECT_EQ(Parse(WithToken(2, Text)).PlaceIsWhite(1), Each.White) << Each.Flag;
        EXPECT_EQ(Parse(WithToken(56, Text)).WhiteToMove(), Each.WhiteToMove) << Each.Flag;
    }
}

TEST(PositionFile, ValidationRefusesPositionsThatCannotBeBuilt) {
    struct Case {
        std::size_t Index;
        std::string Token;
        std::string Reason;
    };
    const std::string Prefix = "Invalid position in \"save.poz\": ";
    // Place 1 holds 2 checkers in the example, so writing 3 or 1 there gives 31 or 29. With -2 the
    // sum would be 26, yet the refusal names the negative count, so that check has to come before
    // the sum.
    for (const Case& Each : {
             Case{3, "3", "the counts add up to 31, not 30"},
             Case{3, "1", "the counts add up to 29, not 30"},
             Case{3, "-2", "place 1 has a negative count (-2)"},
             Case{52, "0", "white's bar must carry colour flag 1"},
             Case{52, "2", "white's bar must carry colour flag 1"},
             Case{54, "1", "black's bar must not carry colour flag 1"},
         }) {
        const TPosition Position = Parse(WithToken(Each.Index, Each.Token));
        EXPECT_EQ(ErrorOf([&] { ValidatePosition(Position, "save.poz"); }), Prefix + Each.Reason)
            << Each.Index << "=" << Each.Token;
    }

    // Places 20 to 27 read as 0, which loses the two checkers of place 24 and also clears white's
    // bar flag. The message about the sum shows that it is checked before the bars.
    TPosition CutShort = Parse(StartingPositionBytes.substr(0, 80));
    EXPECT_EQ(ErrorOf([&] { ValidatePosition(CutShort, "save.poz"); }),
              Prefix + "the counts add up to 28, not 30");

    TPosition WhiteOnBlackOff = Parse(StartingPositionBytes);
    WhiteOnBlackOff.ColourFlag[PlaceBlackOff] = 1;
    WhiteOnBlackOff.Count[PlaceBlackOff] = 2;
    // The two checkers leave place 1 as they enter the tray, so the sum stays 30 and only the
    // tray's colour can be refused.
    WhiteOnBlackOff.Count[1] = 0;
    EXPECT_EQ(ErrorOf([&] { ValidatePosition(WhiteOnBlackOff, "save.poz"); }),
              Prefix + "black's off-tray holds white checkers");

    TPosition BlackOnWhiteOff = Parse(StartingPositionBytes);
    BlackOnWhiteOff.ColourFlag[PlaceWhiteOff] = 0;
    BlackOnWhiteOff.Count[PlaceWhiteOff] = 2;
    // Emptying place 24 keeps the sum at 30 here as well.
    BlackOnWhiteOff.Count[24] = 0;
    EXPECT_EQ(ErrorOf([&] { ValidatePosition(BlackOnWhiteOff, "save.poz"); }),
              Prefix + "white's off-tray holds black checkers");

    // Empty trays and points keep whatever flag they had.
    TPosition Valid = Parse(StartingPositionBytes);
    Valid.ColourFlag[PlaceBlackOff] = 1;
    Valid.ColourFlag[PlaceWhiteOff] = 0;
    Valid.ColourFlag[2] = 7;
    EXPECT_EQ(ErrorOf([&] { ValidatePosition(Valid, "save.poz"); }), "no error");
}

TEST(PositionFile, ReadingAFileNamesItInTheRefusal) {
    WorkFolder Folder;
    // Place 0 is empty and place 1 holds two white checkers; the rest of the file reads as 0, so
    // the sum is 2.
    Folder.Write("short.poz", "0 0 1 2");
    EXPECT_EQ(ErrorOf([] { ReadPositionFile("short.poz"); }),
              "Invalid position in \"short.poz\": the counts add up to 2, not 30");
    Folder.Write("Rozlozenie.poz", StartingPositionBytes);
    // An empty name stands for Rozlozenie.poz in the current folder, which is why that file is
    // written first.
    EXPECT_EQ(FormatPosition(ReadPositionFile("")), StartingPositionBytes);
}

TEST(PositionFile, OpenFailuresCarryTheirMessages) {
    WorkFolder Folder;
    ::mkdir("folder.poz", 0755);
    struct Case {
        std::string Name;
        std::string Message;
    };
    // The system reports ENOENT for the first two alike, so the reader has to tell a missing file
    // from a missing folder.
    for (const Case& Each : {Case{"missing.poz", "File not found"},
                             Case{"no-such-folder/save.poz", "Invalid filename"},
                             Case{"folder.poz", "File access denied"}}) {
        EXPECT_EQ(ErrorOf([&] { ReadPositionFile(Each.Name); }), Each.Message) << Each.Name;
    }
}

// A pipe would wait for a writer and a device would never end: neither is read.
TEST(PositionFile, OnlyRegularFilesAreRead) {
    WorkFolder Folder;
    // A fifo without a writer blocks a plain open for reading, so the refusal must not depend on
    // an open that waits.
    ASSERT_EQ(::mkfifo("pipe.poz", 0644), 0);
    ASSERT_EQ(::symlink("/dev/zero", "zero.poz"), 0);
    for (const char* Name : {"pipe.poz", "zero.poz"}) {
        // If the read hangs, SIGALRM ends the child after five seconds instead of stopping the
        // whole test run. Error 22 is EINVAL on Linux.
        const int Status = InChild([Name] {
            ::alarm(5);
            return ErrorOf([Name] { ReadPositionFile(Name); }) == "I/O error 22" ? 0 : 1;
        });
        EXPECT_EQ(Status, 0) << Name;
    }
}

// No position needs more than a few hundred bytes: a file whose numbers do not end
// within the reader's limit is refused without being read to its end.
TEST(PositionFile, AFileIsReadNoFurtherThanAPositionCouldNeed) {
    const std::size_t Limit = TTextFile::ReadLimit;
    const std::string Refused =
        "Invalid position in \"big.poz\": its numbers run beyond the first 65536 bytes";
    const std::string Example = StartingPositionBytes;
    const auto Padding = [](std::size_t Size) { return std::string(Size, ' '); };
    struct Case {
        std::string Name;
        std::string Bytes;
        std::string Error;
    };
    // The padding is chosen so that the last digit falls on a known byte. With 65536 - 113 blanks
    // it is the last byte allowed; with one blank more it lies just outside, and the file is
    // refused. Zero bytes are below 33 and count as blanks, so a file of them never reaches a
    // number.
    const Case Cases[] = {
        {"anything after the numbers", Example + " " + std::string(2 * Limit, 'x'), "no error"},
        {"ending at the limit", Padding(Limit - Example.size()) + Example, "no error"},
        {"ending at the limit, a blank after",
         Padding(Limit - Example.size()) + Example + " " + std::string(Limit, '7'), "no error"},
        {"one byte beyond", Padding(Limit + 1 - Example.size()) + Example, Refused},
        {"blanks beyond", Padding(Limit + 1) + Example, Refused},
        {"zero bytes only", std::string(Limit + 2, '\0'), Refused},
        {"cut short beyond", Padding(Limit) + "0 0 1 2", Refused},
    };
    WorkFolder Folder;
    for (const Case& Each : Cases) {
        Folder.Write("big.poz", Each.Bytes);
        EXPECT_EQ(ErrorOf([] { ReadPositionFile("big.poz"); }), Each.Error) << Each.Name;
        if (Each.Error == "no error") {
            EXPECT_EQ(FormatPosition(ReadPositionFile("big.poz")), Example) << Each.Name;
        }
    }

    // Read to its end, this would take minutes.
    const int File = ::open("big.poz", O_WRONLY | O_TRUNC | O_CLOEXEC);
    ASSERT_GE(File, 0);
    // The file gets a length of 100 GiB but no data, so it takes hardly any disk space and reads
    // as zero bytes, which are separators to the reader.
    const bool Sparse = ::ftruncate(File, off_t{100} << 30) == 0;
    ::close(File);
    if (!Sparse)
        GTEST_SKIP() << "this file system holds no sparse file of 100 GiB";
    EXPECT_EQ(ErrorOf([] { ReadPositionFile("big.poz"); }), Refused);
}

TEST(AtomicWrite, ReplacesTheFileWhole) {
    WorkFolder Folder;
    Folder.Write("save.poz", "old");
    WriteFileAtomically("save.poz", StartingPositionBytes);
    EXPECT_EQ(Folder.Read("save.poz"), StartingPositionBytes);
    // The temporary file has to be gone after a success, not only after a failure.
    EXPECT_TRUE(TemporaryFilesOf("save.poz").empty());
    WriteFileAtomically("new.poz", "1");
    EXPECT_EQ(Folder.Read("new.poz"), "1");
}

// Replacing a file by rename needs write permission on the folder, not on the file, so a 0444
// target is protected only if the writer looks at the target itself.
TEST(AtomicWrite, ReadOnlyTargetIsDeniedAndUntouched) {
    WorkFolder Folder;
    Folder.Write("save.poz", "old");
    ::chmod("save.poz", 0444);
    // Root may write any file, so the refusal is checked as an ordinary user.
    const int Status = InChild([] {
        if (geteuid() == 0 && setuid(65534) != 0)
            return 3;
        try {
            WriteFileAtomically("save.poz", "new");
        } catch (const EInOutError& Error) {
            return Error.Message() == "File access denied" ? 0 : 2;
        }
        return 1;
    });
    EXPECT_EQ(Status, 0);
    EXPECT_EQ(Folder.Read("save.poz"), "old");
}

TEST(AtomicWrite, FailureMidWayLeavesThePreviousFileWhole) {
    WorkFolder Folder;
    Folder.Write("save.poz", StartingPositionBytes);
    const int Status = InChild([] {
        // Going over the size limit raises SIGXFSZ, which would kill the child; when it is
        // ignored, the write fails with EFBIG, number 27 on Linux.
        std::signal(SIGXFSZ, SIG_IGN);
        // 50 of the 200 bytes fit, so the write breaks off in the middle. The limit stays with the
        // process, so it is set in the child only.
        const rlimit Limit{50, 50};
        setrlimit(RLIMIT_FSIZE, &Limit);
        try {
            WriteFileAtomically("save.poz", std::string(200, '1'));
        } catch (const EInOutError& Error) {
            return Error.Message() == "I/O error 27" && Error.ErrorCode == EFBIG ? 0 : 2;
        }
        return 1;
    });
    EXPECT_EQ(Status, 0);
    EXPECT_EQ(Folder.Read("save.poz"), StartingPositionBytes);
    EXPECT_TRUE(TemporaryFilesOf("save.poz").empty());
}

// A save cut short by a crash leaves its temporary file behind; the next save
// must neither trip over it nor write through it.
TEST(AtomicWrite, ALeftoverTemporaryFileIsRemovedNotFollowed) {
    WorkFolder Folder;
    Folder.Write("elsewhere", "kept");
    // Opening this name for writing in the ordinary way would follow the link and overwrite
    // "elsewhere".
    ASSERT_EQ(::symlink("elsewhere", ".save.poz.tmp"), 0);
    WriteFileAtomically("save.poz", StartingPositionBytes);
    EXPECT_EQ(Folder.Read("elsewhere"), "kept");
    EXPECT_EQ(Folder.Read("save.poz"), StartingPositionBytes);
    // symlink_status looks at the name itself; a plain status would follow a link and hide that
    // one had been moved into place.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status("save.poz")));
    EXPECT_FALSE(Folder.Exists(".save.poz.tmp"));

    // Left by someone else (the game once run as root), read-only to the player.
    Folder.Write(".save.poz.tmp", "0 0 1");
    ASSERT_EQ(::chmod(".save.poz.tmp", 0444), 0);
    // Deleting a file needs write permission on its folder only, so the player must own the folder
    // to clear a leftover he may not write. save.poz goes to him too, since a read-only target is
    // denied. Only root can give files away, so this comes before the change of user.
    if (geteuid() == 0) {
        ASSERT_EQ(::chown(Folder.Path.c_str(), AsOrdinaryUser::Id, AsOrdinaryUser::Id), 0);
        ASSERT_EQ(::chown("save.poz", AsOrdinaryUser::Id, AsOrdinaryUser::Id), 0);
    }
    const AsOrdinaryUser User;
    EXPECT_EQ(ErrorOf([] { WriteFileAtomically("save.poz", "1"); }), "no error");
    EXPECT_EQ(Folder.Read("save.poz"), "1");
    EXPECT_FALSE(Folder.Exists(".save.poz.tmp"));
}

TEST(AtomicWrite, FolderAsTargetIsDenied) {
    WorkFolder Folder;
    ::mkdir("save.poz", 0755);
    EXPECT_EQ(ErrorOf([] { WriteFileAtomically("save.poz", "1"); }), "File access denied");
    // A missing folder gives the same message here as it does when reading.
    EXPECT_EQ(ErrorOf([] { WriteFileAtomically("nowhere/save.poz", "1"); }), "Invalid filename");
}

} // namespace
