// The window at a whole zoom on a screen of 1920 × 1080: the keys that set it, the
// board drawn in sharp squares, presses and what assistive technology reads counted in
// board pixels, the dice label and the menu, and the zoom remembered for the next start.
#include "platform/Application.h"
#include "platform/Settings.h"
#include "tests/Announcement.h"
#include "tests/WindowFixture.h"
#include "ui/BoardPixels.h"

#include <QAccessible>
#include <QMenuBar>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The board at zoom 1, in board pixels. The width sets the largest zoom on a 1920 × 1080 screen: 3
// × 616 = 1848 fits and 4 × 616 = 2464 does not, while 4 × 195 = 780 would still fit the height.
constexpr int Width = 616;
constexpr int Height = 195;

// Points at the running test's Heard and is null between tests. The listener is a plain function
// that carries no state, so it finds its list through this pointer.
std::vector<std::string>* Announcements = nullptr;

void RecordAnnouncement(QAccessibleEvent* Event) {
    if (Announcements == nullptr)
        return;
    // Events from which Announcement() gets no text are dropped, so Heard holds spoken texts
    // alone.
    if (const std::optional<std::string> Said = Announcement(Event))
        Announcements->push_back(*Said);
}

// Each pixel of Picture as a Zoom × Zoom square.
QImage Enlarged(const QImage& Picture, int Zoom) {
    // The format must be the one the grabbed pictures are converted to: QImage's == is false for
    // pictures of different formats, whatever their pixels.
    QImage Result(Picture.size() * Zoom, QImage::Format_RGB32);
    for (int Y = 0; Y < Result.height(); ++Y)
        for (int X = 0; X < Result.width(); ++X)
            Result.setPixel(X, Y, Picture.pixel(X / Zoom, Y / Zoom));
    return Result;
}

// The main window's fixture with no remembered zoom at the start and with the announcements
// recorded. A test that needs a setting calls Remember() before it opens the window, as the zoom
// is taken up at opening.
class Zoom : public MainWindow {
protected:
    Zoom() {
        // Without this a zoom left by an earlier test would decide the size at which the window
        // opens.
        std::filesystem::remove_all(std::filesystem::path(SettingsFileName()).parent_path());
        Announcements = &Heard;
        SetAssistiveListener(RecordAnnouncement);
    }
    ~Zoom() override {
        // The listener goes first: Heard is destroyed right after this body, before the base class
        // and the window it may still hold, and later events must not reach it.
        SetAssistiveListener(nullptr);
        Announcements = nullptr;
    }

    void OpenActive() {
        Open();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    // The window closed and made again, as at the next start.
    void Reopen() {
        // A test may call this with no window open yet, and then it just opens one. Otherwise
        // OnDestroy runs before the form is freed, and Form1 is cleared before the next form is
        // made, so it never points at the old one.
        if (Form)
            TApplication::Dispatch([this] { Form->OnDestroy(Form.get()); });
        Form.reset();
        Form1 = nullptr;
        OpenActive();
    }

    void Press(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::ControlModifier) {
        // The key goes to the native window, not to a chosen widget, so Qt itself finds the
        // shortcut or the widget with the focus, as with a real key press.
        QTest::keyClick(Form->windowHandle(), Key, Modifiers);
    }

    static void Remember(const std::string& Bytes) {
        // The constructor removed this folder, so it has to be made before the file can be opened.
        std::filesystem::create_directories(
            std::filesystem::path(SettingsFileName()).parent_path());
        WriteBytes(SettingsFileName(), Bytes);
    }

    static void WriteBytes(const std::string& Path, const std::string& Bytes) {
        FILE* File = std::fopen(Path.c_str(), "wb");
        ASSERT_NE(File, nullptr);
        // Written by its length and in binary mode, so a zero byte inside the text is kept and
        // does not end it.
        std::fwrite(Bytes.data(), 1, Bytes.size(), File);
        std::fclose(File);
    }

    static std::string Remembered() { return ReadBytes(SettingsFileName()); }

    // The window's parts at that zoom: the board, the label at its place over it, the
    // client area no larger than the board.
    void ExpectZoom(int Zoom) const {
        // At zoom 2, for example: a board of 1232 × 390, the label at (576, 32) and its font 22
        // pixels high. The label's width is held only to a lower bound, since it depends on the
        // text and the font.
        EXPECT_EQ(Form->Zoom(), Zoom);
        EXPECT_EQ(Form->Image1->Zoom(), Zoom);
        EXPECT_EQ(Form->Image1->geometry(), QRect(0, 0, Width * Zoom, Height * Zoom));
        EXPECT_EQ(Form->Label1->pos(), QPoint(288 * Zoom, 16 * Zoom));
        EXPECT_EQ(Form->Client()->size(), QSize(Width * Zoom, Height * Zoom));
        EXPECT_EQ(Form->Label1->font().pixelSize(), 11 * Zoom);
        EXPECT_GE(Form->Label1->width(),
                  Form->Label1->fontMetrics().horizontalAdvance(Form->Label1->text()));
        EXPECT_EQ(Form->Label1->height(), Form->Label1->sizeHint().height());
    }

    std::vector<std::string> Heard;
};

TEST_F(Zoom, CtrlWithPlusMinusAndZeroSetAWholeZoomThatTheScreenHolds) {
    OpenActive();
    ExpectZoom(1);
    // The steps run in one window and build on each other: each zoom follows from the one the step
    // before left, so a step moved or added changes what the later ones expect.
    struct Step {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int Zoom;
    };
    const Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
    // Keys of the number pad carry this modifier besides Ctrl, so a comparison with Ctrl alone
    // would miss them.
    const Qt::KeyboardModifiers Pad = Qt::ControlModifier | Qt::KeypadModifier;
    // clang-format off
    const Step Steps[] = {
        {"Ctrl+plus",                 Qt::Key_Plus,  Ctrl, 2},
        {"Ctrl+= as plus",            Qt::Key_Equal, Ctrl, 3},
        // 4 × 616 pixels are wider than the screen.
        {"Ctrl+plus at the largest",  Qt::Key_Plus,  Ctrl, 3},
        {"Ctrl+minus",                Qt::Key_Minus, Ctrl, 2},
        {"Ctrl+0",                    Qt::Key_0,     Ctrl, 1},
        {"Ctrl+minus at 1",           Qt::Key_Minus, Ctrl, 1},
        {"Ctrl+plus of the keypad",   Qt::Key_Plus,  Pad,  2},
        {"Ctrl+0 of the keypad",      Qt::Key_0,     Pad,  1},
        {"Ctrl+plus again",           Qt::Key_Plus,  Ctrl, 2},
        {"Ctrl+minus of the keypad",  Qt::Key_Minus, Pad,  1},
        {"Ctrl+plus once more",       Qt::Key_Plus,  Ctrl, 2},
        {"Ctrl+Shift+0, the 0 of Slovak keyboards", Qt::Key_0, Ctrl | Qt::ShiftModifier, 1},
        // Without Ctrl the keys are no zoom keys.
        {"plus alone",                Qt::Key_Plus,  Qt::NoModifier,   1},
        {"Alt+plus",                  Qt::Key_Plus,  Qt::AltModifier,  1},
    };
    // clang-format on
    for (const Step& Each : Steps) {
        SCOPED_TRACE(Each.Name);
        Press(Each.Key, Each.Modifiers);
        ExpectZoom(Each.Zoom);
        // The frame is measured, title bar included, and not just the board: a zoom whose board
        // fits but whose frame does not would be too large.
        EXPECT_LE(Form->frameGeometry().width(), Form->screen()->availableGeometry().width());
        EXPECT_LE(Form->frameGeometry().height(), Form->screen()->availableGeometry().height());
    }
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(Zoom, TheKeysWorkWhereverTheWindowHasTheFocusAndDoNothingElse) {
    OpenActive();
    Choose(*Form->N4);
    Throw({3, 5, 0, 0});
    Press(Qt::Key_Right, Qt::NoModifier); // the keyboard cursor shows
    // What the game shows and has saved, taken before the first zoom key and compared after the
    // last: a zoom key must not also act as a move, a menu choice or a save.
    const std::string Caption = Form->Caption();
    const std::string Menu = MenuStates();
    const std::string Dice = Form->Label1->Caption();
    const std::string QuickSave = Folder.Read(QuickSaveFile);
    const std::string Position = FormatPosition(ReadPositionFile(QuickSaveFile));
    const auto Items = Texts(Form->MainMenu1->actions());

    ASSERT_TRUE(Form->Image1->hasFocus());
    Press(Qt::Key_Plus);
    ExpectZoom(2);
    Form->MainMenu1->setFocus(); // elsewhere in the window
    Press(Qt::Key_Plus);
    ExpectZoom(3);
    Press(Qt::Key_F10, Qt::NoModifier); // the menu bar takes the keyboard
    Press(Qt::Key_Minus);
    ExpectZoom(2);
    Press(Qt::Key_Escape, Qt::NoModifier);

    EXPECT_EQ(Form->Caption(), Caption);
    EXPECT_EQ(MenuStates(), Menu);
    EXPECT_EQ(Form->Label1->Caption(), Dice);
    EXPECT_EQ(Texts(Form->MainMenu1->actions()), Items) << "no menu item added";
    EXPECT_EQ(Folder.Read(QuickSaveFile), QuickSave);
    EXPECT_TRUE(Hra->Thrown);
    EXPECT_FALSE(Hra->Holding);
    // The window is at zoom 2 here, yet the frame is compared unscaled: the cursor's place is kept
    // in board pixels.
    EXPECT_EQ(Form->Image1->FocusFrame(), PlaceFrame(2)) << "the cursor stays where it was";
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(Zoom, TheBoardShowsEachBoardPixelAsASquareOfTheZoom) {
    OpenActive();
    Choose(*Form->N4);
    Press(Qt::Key_Right, Qt::NoModifier); // the keyboard cursor's frame is drawn too
    const QImage AtOne = Form->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The comparison below needs one picture pixel for each board pixel at zoom 1, and this makes
    // sure of it.
    ASSERT_EQ(AtOne.size(), QSize(Width, Height));
    for (const int Zoom : {2, 3}) {
        SCOPED_TRACE(Zoom);
        // One press for each pass takes the zoom from 1 to 2 and then to 3, in step with the
        // loop's list.
        Press(Qt::Key_Plus);
        const QImage Shown = Form->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(Shown == Enlarged(AtOne, Zoom)) << "device pixels unlike their board pixel";
    }
    Press(Qt::Key_0);
    EXPECT_TRUE(Form->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32) == AtOne)
        << "1× again draws the board as before";
}

// A press anywhere in a board pixel's square reaches that board pixel: here the last
// pixels of a checker's box, which one pixel further would miss.
TEST_F(Zoom, APressAnywhereInABoardPixelsSquareReachesThatPixel) {
    // Fifteen checkers a side. White's last two stand on point 24, so a throw of ones can bear
    // them off. The file is written before N4 is chosen, which starts from it.
    Folder.Write("Rozlozenie.poz", FormatPosition(MakePosition({{24, White, 2},
                                                                {PlaceWhiteOff, White, 13},
                                                                {1, Black, 5},
                                                                {2, Black, 5},
                                                                {3, Black, 5}},
                                                               true)));
    OpenActive();
    const QPoint LastPixel(583, 154); // the upper checker on point 24
    for (const int Zoom : {1, 2, 3}) {
        // The first and the last device pixel of the square. At zoom 1 both are the same pixel.
        for (const QPoint Corner : {QPoint(0, 0), QPoint(Zoom - 1, Zoom - 1)}) {
            SCOPED_TRACE(testing::Message() << "zoom " << Zoom << ", corner " << Corner.x());
            // Chosen anew for each corner, so that the count borne off starts from 13 again and 14
            // stays the right answer.
            Choose(*Form->N4);
            Throw({1, 1, 1, 1});
            // At zoom 3 with the corner (2, 2) this is (1751, 464), which divided by 3 is still
            // (583, 154). Three pixels further, (1754, 467) is already board pixel (584, 155),
            // outside the checker.
            const QPoint At = LastPixel * Zoom + Corner;
            // The miss comes first, while nothing is held: after a hit, a second press would be a
            // drop and would show nothing about the box's edge.
            QTest::mouseClick(Form->Image1, Qt::LeftButton, {}, At + QPoint(Zoom, Zoom));
            EXPECT_FALSE(Hra->Holding) << "one board pixel further misses";
            QTest::mouseClick(Form->Image1, Qt::LeftButton, {}, At);
            EXPECT_TRUE(Hra->Holding);
            QTest::mouseMove(Form->Image1, QPoint(400, 100) * Zoom);
            QTest::mouseClick(Form->Image1, Qt::LeftButton, {}, QPoint(608, 172) * Zoom + Corner);
            EXPECT_FALSE(Hra->Holding);
            EXPECT_EQ(Hra->Places[PlaceWhiteOff]->Count, 14) << "borne off";
        }
        // After the last pass this changes nothing, as the screen holds no zoom above 3.
        Press(Qt::Key_Plus);
    }
}

TEST_F(Zoom, AssistiveTechnologyReadsTheBoardAndItsPlacesAtTheirSizeOnTheScreen) {
    OpenActive();
    Choose(*Form->N4);
    QAccessibleInterface* Board = QAccessible::queryAccessibleInterface(Form->Image1);
    ASSERT_NE(Board, nullptr);
    ASSERT_EQ(Board->childCount(), PlaceCount);
    std::vector<QRect> AtOne;
    for (int Place = 0; Place < PlaceCount; ++Place)
        AtOne.push_back(Board->child(Place)->rect());
    const QPoint Origin = Form->Image1->mapToGlobal(QPoint());
    for (const int Zoom : {2, 3}) {
        SCOPED_TRACE(Zoom);
        Press(Qt::Key_Plus);
        EXPECT_EQ(Board->rect(), QRect(Origin, QSize(Width, Height) * Zoom));
        for (int Place = 0; Place < PlaceCount; ++Place) {
            // The places are in screen coordinates, so only their distance from the board's corner
            // grows. A place 10 pixels right of the corner at zoom 1 is 20 right of it at zoom 2.
            // This relies on the window staying where it is while it grows.
            const QRect Expected((AtOne[Place].topLeft() - Origin) * Zoom + Origin,
                                 AtOne[Place].size() * Zoom);
            EXPECT_EQ(Board->child(Place)->rect(), Expected) << "place " << Place;
            // QRect's right() and bottom() are the last pixel inside, so this asks for the far
            // corner of the place, where a rounding error would show first.
            EXPECT_EQ(Board->childAt(Expected.right(), Expected.bottom()), Board->child(Place));
        }
    }
}

TEST_F(Zoom, AScreenReaderHearsTheNewSize) {
    OpenActive();
    // The third is no larger on this screen: the size is told again.
    for (const Qt::Key Key : {Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Plus, Qt::Key_0}) {
        Press(Key);
        // Events are handled between the presses, so an announcement that comes a little after its
        // key is heard before the next key is pressed.
        QTest::qWait(300);
    }
    EXPECT_EQ(Heard, std::vector<std::string>(
                         {"Zväčšenie 2×", "Zväčšenie 3×", "Zväčšenie 3×", "Zväčšenie 1×"}));
}

TEST_F(Zoom, TheZoomIsRememberedForTheNextStart) {
    OpenActive();
    EXPECT_FALSE(std::filesystem::exists(SettingsFileName())) << "nothing written unasked";
    Press(Qt::Key_Plus);
    EXPECT_EQ(Remembered(), "zoom=2\n");
    Reopen();
    ExpectZoom(2);
    Press(Qt::Key_0);
    // Going back to 1 is written down like any other zoom. The file is not removed.
    EXPECT_EQ(Remembered(), "zoom=1\n");
    Reopen();
    ExpectZoom(1);
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(Zoom, AZoomTheScreenCannotHoldOpensAsLargeAsItCanAndStaysRemembered) {
    Remember("zoom=4\n");
    OpenActive();
    ExpectZoom(3);
    // Opening at a smaller zoom writes nothing, so a larger screen could still show 4 later. Only
    // a key replaces it, and the key counts from the 3 on show: minus gives 2, not 3.
    EXPECT_EQ(Remembered(), "zoom=4\n");
    Press(Qt::Key_Minus);
    EXPECT_EQ(Remembered(), "zoom=2\n");
}

// Any content but a whole, exact setting opens at zoom 1 and stays in the file. Unlike 4, which is
// cut down to what the screen holds, 5 is out of range and counts as damaged.
TEST_F(Zoom, ADamagedForeignOrUnreadableSettingIsPassedOver) {
    struct Case {
        const char* Name;
        std::string Bytes;
    };
    // clang-format off
    const Case Cases[] = {
        {"too large",         "zoom=5\n"},
        {"too small",         "zoom=0\n"},
        {"negative",          "zoom=-2\n"},
        {"not a number",      "zoom=dva\n"},
        {"a number and more", "zoom=2x\n"},
        {"a leading zero",    "zoom=02\n"},
        {"empty",             "zoom=\n"},
        {"binary",            std::string("zoom=2\0\xff", 8)},
        {"huge",              "zoom=2\n" + std::string(100000, 'x')},
        {"another program's", "[General]\nwindowState=@ByteArray(\\0\\0)\n"},
    };
    // clang-format on
    for (const Case& Each : Cases) {
        SCOPED_TRACE(Each.Name);
        Remember(Each.Bytes);
        // The old window closes after the new bytes are written, so the check below also shows
        // that closing does not write the setting.
        Reopen();
        ExpectZoom(1);
        EXPECT_EQ(Remembered(), Each.Bytes) << "left as it was";
    }
    std::filesystem::remove(SettingsFileName());
    // A folder under the file's name can be neither read nor replaced as a file, so both the start
    // and the save meet an error.
    std::filesystem::create_directory(SettingsFileName());
    Reopen();
    ExpectZoom(1);
    Press(Qt::Key_Plus);
    ExpectZoom(2); // a folder in its place: the zoom holds for this run
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(Zoom, ASettingThatCannotBeWrittenLeavesTheZoomForThisRun) {
    Remember("zoom=1\n");
    const std::filesystem::path Setting = SettingsFileName();
    const std::string Folder = Setting.parent_path();
    // Root may write whatever the mode says, so the key is pressed as an ordinary user there. That
    // user must own the folders and the file for the modes set below to apply to it.
    if (geteuid() == 0) {
        for (const std::filesystem::path& Each :
             {Setting.parent_path().parent_path(), Setting.parent_path(), Setting})
            ASSERT_EQ(::chown(Each.c_str(), AsOrdinaryUser::Id, AsOrdinaryUser::Id), 0);
    }
    // Only the folder is closed to writing and the file's own mode is left alone. The test thus
    // counts on a save that makes a new file in the folder and does not write into the old one.
    ASSERT_EQ(::chmod(Folder.c_str(), 0500), 0);
    OpenActive();
    {
        // Held for the key press alone. The checks and the last chmod run as the user who started
        // the test.
        const AsOrdinaryUser User;
        Press(Qt::Key_Plus);
    }
    ExpectZoom(2);
    EXPECT_EQ(Remembered(), "zoom=1\n");
    EXPECT_TRUE(Boxes.empty()) << "no error box";
    // Opened again so that the next test's constructor can remove the folder.
    ASSERT_EQ(::chmod(Folder.c_str(), 0700), 0);
}

TEST_F(Zoom, TheDiceLabelAndTheMenuStayUsable) {
    OpenActive();
    Choose(*Form->N4);
    const QSize Menu = Form->MainMenu1->size();
    Press(Qt::Key_Plus);
    Press(Qt::Key_Plus);
    ExpectZoom(3);
    // The longest kind of throw, four dice, thrown after the zoom, so the label has to fit itself
    // to a new text at the large font.
    Throw({6, 6, 6, 6});
    EXPECT_EQ(Form->Label1->Caption(), "6, 6, 6, 6");
    EXPECT_EQ(Form->Label1->pos(), QPoint(288 * 3, 16 * 3)) << "auto-size keeps the left edge";
    EXPECT_EQ(Form->Label1->size(), Form->Label1->sizeHint());
    // childAt() gives the topmost child at a point, so the board would be found here if it covered
    // the label.
    EXPECT_EQ(Form->Client()->childAt(Form->Label1->geometry().center()), Form->Label1)
        << "the label lies over the board";
    EXPECT_EQ(Form->MainMenu1->height(), Menu.height()) << "the menu bar keeps its font";
    EXPECT_EQ(Form->MainMenu1->width(), Width * 3);
    EXPECT_EQ(Form->MainMenu1->font(), QApplication::font(Form->MainMenu1));
    // With the throw still unplayed, ending the turn brings up a box, which shows that the command
    // reached the game at zoom 3.
    Choose(*Form->KoniecKola1);
    ASSERT_EQ(Boxes.size(), 1u) << "the menu's commands work as before";
    EXPECT_EQ(Boxes[0].Text, "Snažíš sa podvádzať?");
}

} // namespace
