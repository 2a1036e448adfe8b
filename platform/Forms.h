#pragma once

#include "platform/Handles.h"

#include <QFont>
#include <QMainWindow>
#include <functional>
#include <string>

class TMainMenu;
class TTitleBar;

// The keys that ask for a larger or smaller window, wherever it has the focus:
// Ctrl with plus (or =, as many keyboards type plus), with minus, and with 0 for the
// size it was made at; those of the number pad too.
enum TZoomKey { zkIn, zkOut, zkActualSize };

// A top-level window: a caption, a menu bar and a client area that takes the size
// of the controls placed on it. Its title bar offers minimize and maximize but no
// close box; under Wayland, where the window draws its title bar itself, minimize
// only, as the size is fixed. A close that a person asks of the window manager (a
// close button it draws all the same, its key for closing) first runs OnCloseQuery;
// one from the session's end, or from a program where no window manager runs, is
// granted without it. Close() never asks.
class TForm : public QMainWindow {
public:
    TForm();

    std::string Caption() const;
    void SetCaption(const std::string& Value);
    void SetMenu(TMainMenu* Menu);
    void Close();

    // The font of the window's own texts, its controls' (the menu bar keeps the
    // desktop's menu font): the face Name at a character height of -Height pixels,
    // whatever the screen's setting. Where the face is missing, the controls keep the
    // desktop's font.
    void SetFont(const std::string& Name, int Height);

    // Draws the controls' texts Value times as large and fits the client area to the
    // controls again; the caller places and sizes the controls themselves.
    void SetZoom(int Value);
    int Zoom() const { return Scale; }
    // The largest zoom, up to Wanted and at least 1, at which the whole window fits
    // in the space its screen offers windows.
    int ZoomThatFits(int Wanted) const;

    // The parent of the form's controls; positions are relative to it.
    QWidget* Client() const { return ClientArea; }
    // The title bar the window draws itself; none where the desktop draws it.
    TTitleBar* TitleBar() const { return Title; }

    std::function<void(TObject* Sender)> OnCreate;
    std::function<void(TObject* Sender)> OnDestroy;
    // Sets CanClose to false to keep the window open.
    std::function<void(TObject* Sender, bool& CanClose)> OnCloseQuery;
    // F1, the desktop's key for help, wherever the keyboard is in the window.
    std::function<void(TObject* Sender)> OnHelp;
    // F4 likewise: the game's record.
    std::function<void(TObject* Sender)> OnRecord;
    // F3 likewise: the program's own window key beside F1.
    std::function<void(TObject* Sender)> OnAidsKey;
    std::function<void(TObject* Sender, TZoomKey Key)> OnZoomKey;

    void setVisible(bool Visible) override;

protected:
    void closeEvent(QCloseEvent* Event) override;

private:
    void FitClientToControls();
    QSize ControlsExtent() const;
    void AddZoomKeys();
    bool MayClose(const QCloseEvent& Event);

    QWidget* ClientArea;
    TTitleBar* Title = nullptr;
    QFont OwnFont;
    int Scale = 1;
};
