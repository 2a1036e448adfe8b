// The window under a real Wayland compositor (Weston with no screen), where it draws
// its own title bar: the caption and a minimize button, nothing that a window of
// fixed size cannot do.
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/Menus.h"
#include "platform/TextForm.h"
#include "platform/TitleBar.h"
#include "tests/WaylandTests.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <vector>

namespace {

constexpr int BoardWidth = 616;
constexpr int BoardHeight = 195;

class WaylandFormTest : public testing::Test {
protected:
    WaylandFormTest()
        : Menu(new TMainMenu(&Form)), Board(new TImage(Form.Client(), BoardWidth, BoardHeight)) {
        Menu->Add(&Throw);
        Form.SetMenu(Menu);
        Form.SetCaption("Form1");
        Form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Form));
    }

    TForm Form;
    TMenuItem Throw{"Hádž"};
    TMainMenu* Menu;
    TImage* Board;
};

TEST_F(WaylandFormTest, TheTitleBarShowsTheCaptionAndOffersMinimizeOnly) {
    const Qt::WindowFlags Flags = Form.windowFlags();
    EXPECT_TRUE(Flags.testFlag(Qt::FramelessWindowHint)) << "Qt's decoration would offer more";
    EXPECT_FALSE(Flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(Flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(Form.minimumSize(), Form.maximumSize()) << "the size is fixed";

    TTitleBar* Title = Form.TitleBar();
    ASSERT_NE(Title, nullptr);
    EXPECT_EQ(Title->CaptionLabel()->text(), "Form1");
    Form.SetCaption("Na rade je čierny");
    EXPECT_EQ(Title->CaptionLabel()->text(), "Na rade je čierny");
    const QList<QAbstractButton*> Buttons = Title->findChildren<QAbstractButton*>();
    ASSERT_EQ(Buttons.size(), 1);
    EXPECT_EQ(Buttons.front(), Title->MinimizeButton());
    EXPECT_EQ(Buttons.front()->accessibleName(), "Minimalizovať");

    // Title, menu bar and board one below the other; the board keeps its size.
    const int TitleBottom = Title->mapTo(&Form, QPoint(0, Title->height())).y();
    const int MenuTop = Menu->mapTo(&Form, QPoint()).y();
    const int BoardTop = Board->mapTo(&Form, QPoint()).y();
    EXPECT_LE(TitleBottom, MenuTop);
    EXPECT_LE(MenuTop + Menu->height(), BoardTop);
    EXPECT_EQ(Form.Client()->size(), QSize(BoardWidth, BoardHeight));
    EXPECT_EQ(Form.height(), BoardTop + BoardHeight);
}

TEST_F(WaylandFormTest, AtAZoomAPressReachesTheBoardPixelUnderThePointer) {
    std::vector<QPoint> Presses;
    Board->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int X, int Y) {
        Presses.emplace_back(X, Y);
    };
    for (const int Zoom : {2, 3, 1}) {
        SCOPED_TRACE(Zoom);
        Board->SetZoom(Zoom);
        Form.SetZoom(Zoom);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Form.width() == BoardWidth * Zoom; }));
        // The first and the last pixel of a board pixel's square.
        for (const QPoint Corner : {QPoint(0, 0), QPoint(Zoom - 1, Zoom - 1)}) {
            Presses.clear();
            const QPoint At = Board->mapTo(&Form, QPoint(583, 154) * Zoom + Corner);
            QTest::mouseClick(Form.windowHandle(), Qt::LeftButton, {}, At);
            EXPECT_EQ(Presses, std::vector<QPoint>{QPoint(583, 154)});
        }
    }
}

TEST_F(WaylandFormTest, TheMinimizeButtonMinimizes) {
    QTest::mouseClick(Form.TitleBar()->MinimizeButton(), Qt::LeftButton);
    EXPECT_TRUE(Form.windowState().testFlag(Qt::WindowMinimized));
}

// A window of text beside the form, such as the rules on F1: a Wayland window of its
// own over the form, with the desktop's decoration, that Escape closes. (F1 itself
// needs the window active, which only a seat's keyboard makes it: this compositor has
// none, the one of test_wayland_keys.cpp has.)
TEST_F(WaylandFormTest, ATextWindowStandsOverTheFormAndEscapeClosesIt) {
    TTextForm Text(&Form, "Pravidlá", "### Začiatok\n\nHrajú dvaja.");
    Text.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Text));
    EXPECT_EQ(Text.windowHandle()->transientParent(), Form.windowHandle());
    EXPECT_FALSE(Text.windowFlags().testFlag(Qt::FramelessWindowHint));
    auto* View = Text.findChild<QTextEdit*>();
    ASSERT_NE(View, nullptr);
    EXPECT_EQ(View->toPlainText(), "Začiatok\nHrajú dvaja.");
    EXPECT_EQ(Text.focusWidget(), View);
    QTest::keyClick(View, Qt::Key_Escape);
    EXPECT_FALSE(Text.isVisible());
    EXPECT_TRUE(Form.isVisible());
}

} // namespace

// Qt's Wayland platform leaves some of libwayland's objects behind when the
// application ends, which the leak checker of the sanitizer build would report.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libwayland-client.so\n";
}

int main(int argc, char** argv) {
    AdoptOrphans();
    int Status = 0;
    {
        Weston Compositor(1);
        if (!Compositor.Running()) {
            std::cerr << "Weston did not start:\n" << Compositor.Log();
            return 1;
        }
        Status = RunTestsUnder(Compositor, argc, argv);
    }
    if (!ChildrenLeft(std::chrono::seconds(10)).empty()) {
        std::cerr << "processes of the compositor are left over\n";
        Status = 1;
    }
    return Status;
}
