// The window's own font: Tahoma at a character height of 11 pixels for the dice label,
// the desktop's font where Tahoma is missing, the menu bar's font untouched.
#include "platform/Fonts.h"
#include "tests/WindowFixture.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The smallest rectangle that holds the pixels of the label not in its background
// colour: its text as drawn.
QRect InkOf(QWidget& Label) {
    const QImage Shot = Label.grab().toImage();
    const QRgb Background = Label.palette().color(QPalette::Window).rgb();
    QRect Ink;
    for (int Y = 0; Y < Shot.height(); ++Y)
        for (int X = 0; X < Shot.width(); ++X)
            if (Shot.pixel(X, Y) != Background)
                Ink |= QRect(X, Y, 1, 1);
    return Ink;
}

// The text as the font's own metrics measure it, beside its ink, which smoothing may
// widen by a pixel on either side.
void ExpectTextOfItsFont(QWidget& Label, const QString& Text, const QFont& Font) {
    const QFontMetrics Metrics(Font);
    const QRect Tight = Metrics.tightBoundingRect(Text);
    const QRect Ink = InkOf(Label);
    EXPECT_NEAR(Ink.width(), Tight.width(), 2);
    EXPECT_NEAR(Ink.height(), Tight.height(), 2);
    EXPECT_EQ(Label.height(), Metrics.height());
    EXPECT_GE(Label.width(), Metrics.horizontalAdvance(Text));
}

class WindowFont : public MainWindow {
protected:
    ~WindowFont() override { SetFontFolder("/usr/share/wine/fonts"); }

    void Throw() {
        Choose(*Form->N4);
        MainWindow::Throw({6, 6, 6, 6});
    }
};

TEST_F(WindowFont, TheDiceLabelShowsTahomaElevenPixelsHighUnscaled) {
    ASSERT_EQ(BundledFontFamily("Tahoma"), "Tahoma") << "fonts-wine is one of the play packages";
    Open();
    Throw();
    const QFont Font = Form->Label1->font();
    const QFontInfo Drawn(Font);
    EXPECT_EQ(Drawn.family(), "Tahoma");
    EXPECT_EQ(Drawn.pixelSize(), 11);
    EXPECT_FALSE(Drawn.bold());
    EXPECT_FALSE(Drawn.italic());
    EXPECT_FALSE(Font.underline());
    EXPECT_FALSE(Font.strikeOut());
    EXPECT_EQ(Form->Label1->foregroundRole(), QPalette::WindowText);
    ExpectTextOfItsFont(*Form->Label1, "6, 6, 6, 6", Font);

    EXPECT_EQ(Form->MainMenu1->font(), QApplication::font(Form->MainMenu1))
        << "the menu bar keeps the desktop's menu font";
    EXPECT_NE(QFontInfo(Form->MainMenu1->font()).family(), "Tahoma");
}

TEST_F(WindowFont, WithoutTheFontFileTheLabelKeepsTheDesktopsFont) {
    std::filesystem::create_directory("no-fonts");
    SetFontFolder(Folder.Path + "/no-fonts");
    EXPECT_EQ(BundledFontFamily("Tahoma"), "");
    Open();
    Throw();
    const QFont Font = Form->Label1->font();
    EXPECT_EQ(Font, QApplication::font(Form->Label1));
    EXPECT_NE(QFontInfo(Font).family(), "Tahoma");
    ExpectTextOfItsFont(*Form->Label1, "6, 6, 6, 6", Font);
    EXPECT_TRUE(Boxes.empty()) << "no error";

    // The two fonts differ, so that each half of this test tells them apart.
    QFont Tahoma("Tahoma");
    Tahoma.setPixelSize(11);
    EXPECT_NE(QFontMetrics(Font).height(), QFontMetrics(Tahoma).height());
}

} // namespace
