#pragma once

#include "platform/Handles.h"

#include <QMainWindow>
#include <functional>
#include <string>

class TMainMenu;
class TTitleBar;

// A top-level window: a caption, a menu bar and a client area that takes the size
// of the controls placed on it. Its title bar offers minimize and maximize but no
// close box; under Wayland, where the window draws its title bar itself, minimize
// only, as the size is fixed. A close request from the desktop is granted without a
// question.
class TForm : public QMainWindow {
public:
    TForm();

    std::string Caption() const;
    void SetCaption(const std::string& Value);
    void SetMenu(TMainMenu* Menu);
    void Close();

    // The parent of the form's controls; positions are relative to it.
    QWidget* Client() const { return ClientArea; }
    // The title bar the window draws itself; none where the desktop draws it.
    TTitleBar* TitleBar() const { return Title; }

    std::function<void(TObject* Sender)> OnCreate;
    std::function<void(TObject* Sender)> OnDestroy;
    // F1, the desktop's key for help, wherever the keyboard is in the window.
    std::function<void(TObject* Sender)> OnHelp;

    void setVisible(bool Visible) override;

protected:
    void closeEvent(QCloseEvent* Event) override;

private:
    void FitClientToControls();

    QWidget* ClientArea;
    TTitleBar* Title = nullptr;
};
