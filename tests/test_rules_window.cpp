// The rules on F1: a window of their own, read from the top, closed by Escape, that
// leaves a turn in progress as it was and says what the rules page says.
#include "tests/WindowFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QTextEdit>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// The rules page's section as plain text, block by block: a heading, a paragraph or an item
// of a list, each on one line, as a text view shows them without their formatting.
std::string PageRules() {
    std::ifstream Page(ZARIVET_RULES_PAGE);
    std::stringstream Whole;
    Whole << Page.rdbuf();
    const std::string Text = Whole.str();
    const std::string BeginMark =
        "<!-- Pravidlá: F1 in the game shows the text from here to the end mark below. -->\n";
    const std::size_t Begin = Text.find(BeginMark);
    const std::size_t End = Text.find("<!-- Pravidlá: end -->");
    if (Begin == std::string::npos || End == std::string::npos)
        return {};
    std::istringstream Section(
        Text.substr(Begin + BeginMark.size(), End - Begin - BeginMark.size()));
    std::vector<std::string> Blocks;
    bool InBlock = false;
    for (std::string Line; std::getline(Section, Line);) {
        const std::size_t Indent = Line.find_first_not_of(' ');
        if (Indent == std::string::npos) {
            InBlock = false;
            continue;
        }
        Line.erase(0, Indent);
        const bool Heading = Line.starts_with("### ");
        const bool Item = Line.starts_with("- ");
        if (Heading || Item || !InBlock) {
            Blocks.push_back(Line.substr(Heading ? 4 : (Item ? 2 : 0)));
            InBlock = !Heading;
        } else {
            Blocks.back() += ' ' + Line;
        }
    }
    std::string Plain;
    for (const std::string& Block : Blocks)
        Plain += (Plain.empty() ? "" : "\n") + Block;
    return Plain;
}

class RulesWindow : public MainWindow {
protected:
    void OpenActive() {
        Open();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    // F1 as the desktop delivers it: to the window that is active.
    void PressF1() { QTest::keyClick(QApplication::activeWindow()->windowHandle(), Qt::Key_F1); }

    QTextEdit* RulesView() const {
        return Form->Rules == nullptr ? nullptr : Form->Rules->findChild<QTextEdit*>();
    }
};

TEST_F(RulesWindow, F1OpensTheRulesReadFromTheTopAndEscapeClosesThem) {
    OpenActive();
    PressF1();
    ASSERT_NE(Form->Rules, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Rules));
    EXPECT_EQ(Form->Rules->windowTitle(), "Pravidlá");
    EXPECT_TRUE(Form->Rules->isVisible());
    EXPECT_FALSE(Form->Rules->isModal()) << "the rules may stay open beside the game";

    QTextEdit* View = RulesView();
    ASSERT_NE(View, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), View) << "a screen reader reads what has the focus";
    EXPECT_TRUE(View->isReadOnly());
    EXPECT_EQ(View->textCursor().position(), 0) << "read from the top";
    QAccessibleInterface* Accessible = QAccessible::queryAccessibleInterface(View);
    ASSERT_NE(Accessible, nullptr);
    ASSERT_NE(Accessible->textInterface(), nullptr);
    EXPECT_EQ(Accessible->textInterface()->text(0, Accessible->textInterface()->characterCount()),
              View->toPlainText());
    EXPECT_EQ(Accessible->text(QAccessible::Name), "Pravidlá");

    // The arrows move the caret line by line, where a screen reader reads.
    QTest::keyClick(Form->Rules->windowHandle(), Qt::Key_Down);
    const int SecondLine = View->textCursor().position();
    EXPECT_GT(SecondLine, 0);
    QTest::keyClick(Form->Rules->windowHandle(), Qt::Key_Down);
    EXPECT_GT(View->textCursor().position(), SecondLine);

    QTest::keyClick(Form->Rules->windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(Form->Rules->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    EXPECT_EQ(QApplication::focusWidget(), Form->Image1) << "the keys go back to the board";

    // Once more: the same window, from the top again.
    TTextForm* First = Form->Rules;
    PressF1();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Rules));
    EXPECT_EQ(Form->Rules, First);
    EXPECT_EQ(Form->findChildren<TTextForm*>().size(), 1);
    EXPECT_EQ(RulesView()->textCursor().position(), 0);

    // F1 in the rules changes nothing; their close box closes them as Escape does.
    PressF1();
    EXPECT_TRUE(Form->Rules->isVisible());
    Form->Rules->close();
    EXPECT_FALSE(Form->Rules->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(RulesWindow, TheRulesLeaveATurnInProgressAsItWas) {
    OpenActive();
    const TTurnInHand Turn = LiftInANewTurn();
    ASSERT_TRUE(Hra->Holding);

    PressF1();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Rules));
    // Keys that play on the board read the rules instead while they have the keyboard.
    for (const Qt::Key Key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_H, Qt::Key_K, Qt::Key_N,
                              Qt::Key_Left, Qt::Key_End, Qt::Key_F2})
        QTest::keyClick(Form->Rules->windowHandle(), Key);
    QTest::keyClick(Form->Rules->windowHandle(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    ExpectTheTurnGoesOnAsItWas(Turn);
}

TEST_F(RulesWindow, TheRulesAreTheRulesPageSection) {
    OpenActive();
    PressF1();
    ASSERT_NE(RulesView(), nullptr);
    const std::string Expected = PageRules();
    ASSERT_FALSE(Expected.empty()) << "the rules page's section between its marks";
    EXPECT_EQ(RulesView()->toPlainText().toStdString(), Expected);

    // Every command of the menu is named as the menu names it.
    const QString Shown = RulesView()->toPlainText();
    for (const auto* Item : {&Form->N4, &Form->N3, &Form->N1, &Form->Kolosp1, &Form->Hd1,
                             &Form->KoniecKola1, &Form->Ukoni1})
        EXPECT_TRUE(Shown.contains("„" + (*Item)->Action()->text() + "“")) << (*Item)->Caption();
}

} // namespace
