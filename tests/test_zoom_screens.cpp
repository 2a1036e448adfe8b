// The zoom on screens where the width is not what limits it: a wide screen too short
// for the board four times as high, and a smaller screen the window is moved to.
#include "platform/Settings.h"
#include "tests/WindowFixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

constexpr int Width = 616;
constexpr int Height = 195;

QScreen* ScreenNamed(const char* Name) {
    for (QScreen* Each : QGuiApplication::screens())
        if (Each->name() == QLatin1String(Name))
            return Each;
    return nullptr;
}

class ZoomOnScreens : public MainWindow {
protected:
    ZoomOnScreens() {
        std::filesystem::remove_all(std::filesystem::path(SettingsFileName()).parent_path());
    }

    void OpenActive() {
        Open();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    void Press(Qt::Key Key) { QTest::keyClick(Form->windowHandle(), Key, Qt::ControlModifier); }

    void ExpectZoom(int Zoom) const {
        EXPECT_EQ(Form->Zoom(), Zoom);
        EXPECT_EQ(Form->Image1->geometry(), QRect(0, 0, Width * Zoom, Height * Zoom));
        EXPECT_EQ(Form->Client()->size(), QSize(Width * Zoom, Height * Zoom));
    }

    void ExpectWithinItsScreen() const {
        const QRect Room = Form->screen()->availableGeometry();
        EXPECT_LE(Form->frameGeometry().width(), Room.width());
        EXPECT_LE(Form->frameGeometry().height(), Room.height());
    }
};

TEST_F(ZoomOnScreens, ARememberedZoomTooTallForAWideScreenOpensAsHighAsItHolds) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->name(), QStringLiteral("first-wide"));
    std::filesystem::create_directories(std::filesystem::path(SettingsFileName()).parent_path());
    {
        std::FILE* Setting = std::fopen(SettingsFileName().c_str(), "wb");
        ASSERT_NE(Setting, nullptr);
        std::fputs("zoom=4\n", Setting);
        std::fclose(Setting);
    }
    OpenActive();
    // 4 × 616 pixels fit the width; 4 × 195 do not fit the height.
    ExpectZoom(3);
    ExpectWithinItsScreen();
    Press(Qt::Key_Plus);
    ExpectZoom(3);
    ExpectWithinItsScreen();
}

TEST_F(ZoomOnScreens, CtrlPlusOnASmallerScreenNeverShrinksTheWindow) {
    OpenActive();
    Press(Qt::Key_Plus);
    Press(Qt::Key_Plus);
    ExpectZoom(3);
    QScreen* Small = ScreenNamed("second-small");
    ASSERT_NE(Small, nullptr);
    Form->windowHandle()->setScreen(Small);
    Form->move(Small->geometry().topLeft());
    ASSERT_EQ(Form->screen(), Small);
    // 3 × 616 pixels are wider than this screen, which would hold 2×.
    Press(Qt::Key_Plus);
    ExpectZoom(3);
    Press(Qt::Key_Minus);
    ExpectZoom(2);
    ExpectWithinItsScreen();
    Press(Qt::Key_Plus);
    ExpectZoom(2); // no larger than this screen holds
}

} // namespace
