#pragma once

#include "platform/Handles.h"

#include <QMainWindow>
#include <functional>
#include <string>

class TMainMenu;

// A top-level window: a caption, a menu bar and a client area that takes the size
// of the controls placed on it. Its title bar offers minimize and maximize but no
// close box. A close request from the window manager is granted without a question.
class TForm : public QMainWindow {
public:
    TForm();

    std::string Caption() const;
    void SetCaption(const std::string& Value);
    void SetMenu(TMainMenu* Menu);
    void Close();

    // The parent of the form's controls; positions are relative to it.
    QWidget* Client() const { return ClientArea; }

    std::function<void(TObject* Sender)> OnCreate;
    std::function<void(TObject* Sender)> OnDestroy;

    void setVisible(bool Visible) override;

protected:
    void closeEvent(QCloseEvent* Event) override;

private:
    void FitClientToControls();

    QWidget* ClientArea;
};
