#pragma once

#include "platform/Dialogs.h"
#include "tests/GameFixture.h"
#include "ui/Unit1.h"

#include <QImage>
#include <QList>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QPoint;

// The centre of a place's top checker in the window's game, found as the mouse player
// finds it; a checker in hand is on no place.
QPoint TopCheckerCentre(int Place);

// The real main window in a fresh game folder. Message boxes are recorded and
// answered from a queue (No or OK when it runs dry); web pages are recorded.
class MainWindow : public testing::Test {
protected:
    MainWindow();
    ~MainWindow() override;

    // Creates the window as the application does: its creation handler runs
    // behind the dispatcher, which shows an escaping error in the error box.
    void Open();

    void Choose(TMenuItem& Item);
    void Click(int X, int Y, Qt::MouseButton Button = Qt::LeftButton,
               Qt::KeyboardModifiers Keys = {});

    // Picks up the top checker of a place and lays it on a point with one die.
    void Move(int From, int To);

    // Throws, then sets the dice the test needs.
    void Throw(const Dice4& Dice);

    // Enabled states of "Nová Hra", "Ulož", "Nahraj Hru", "Kolo späť", "Hádž", "Koniec Ťahu".
    std::string MenuStates() const;

    std::vector<std::string> Texts(const QList<QAction*>& Actions) const;

    // A new game's turn with 3 and 5 thrown and white's checker lifted from point 13,
    // the pointer over the board: what a window beside the board must leave alone.
    struct TTurnInHand {
        int Held;
        std::string Caption;
        std::string States;
        std::string Label;
        std::string QuickSave;
        QImage Board;
    };
    TTurnInHand LiftInANewTurn();
    // The turn exactly as it was, with no key on the board; then it goes on, the checker
    // in hand put on point 15 with the 3.
    void ExpectTheTurnGoesOnAsItWas(const TTurnInHand& Turn);

    WorkFolder Folder;
    std::unique_ptr<TForm1> Form;
    std::vector<ShownBox> Boxes;
    std::deque<int> Answers;
    std::function<void(const ShownBox&)> WhenBoxShows;
    std::vector<std::string> Opened;
};
