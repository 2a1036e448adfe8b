#include "platform/Forms.h"

#include "platform/Application.h"
#include "platform/Fonts.h"
#include "platform/Menus.h"
#include "platform/TitleBar.h"
#include "platform/WindowManager.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

namespace {

// Under Wayland Qt draws the title bar itself, with maximize and close buttons for
// every window whatever its flags; a window of fixed size draws its own instead.
bool DrawsItsOwnTitleBar() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

TForm::TForm() : ClientArea(new QWidget(this)) {
    if (DrawsItsOwnTitleBar()) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
        auto* Top = new QWidget(this);
        auto* Column = new QVBoxLayout(Top);
        Column->setContentsMargins(0, 0, 0, 0);
        Column->setSpacing(0);
        Title = new TTitleBar(this);
        Column->addWidget(Title);
        setMenuWidget(Top);
    } else {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    }
    setCentralWidget(ClientArea);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    for (const auto& [Key, Handler] :
         {std::pair{Qt::Key_F1, &TForm::OnHelp}, std::pair{Qt::Key_F3, &TForm::OnAidsKey},
          std::pair{Qt::Key_F4, &TForm::OnRecord}}) {
        auto* Shortcut = new QShortcut(QKeySequence(Key), this);
        QObject::connect(Shortcut, &QShortcut::activated, this, [this, Handler = Handler] {
            TApplication::Dispatch([this, Handler] {
                if (this->*Handler)
                    (this->*Handler)(this);
            });
        });
    }
    OwnFont = ClientArea->font();
    AddZoomKeys();
}

// Keys of the number pad reach these too, as Qt leaves the keypad out when it matches
// shortcuts; so does Ctrl+Shift+= where plus is typed with Shift, as Ctrl++.
void TForm::AddZoomKeys() {
    // clang-format off
    const std::pair<QKeyCombination, TZoomKey> Keys[] = {
        {Qt::CTRL | Qt::Key_Plus,              zkIn},
        {Qt::CTRL | Qt::Key_Equal,             zkIn},
        {Qt::CTRL | Qt::Key_Minus,             zkOut},
        {Qt::CTRL | Qt::Key_0,                 zkActualSize},
        // Where the row of digits types 0 with Shift (Slovak, Czech, French).
        {Qt::CTRL | Qt::SHIFT | Qt::Key_0,     zkActualSize},
    };
    // clang-format on
    for (const auto& [Combination, Key] : Keys) {
        auto* Shortcut = new QShortcut(QKeySequence(Combination), this);
        QObject::connect(Shortcut, &QShortcut::activated, this, [this, Key = Key] {
            TApplication::Dispatch([this, Key] {
                if (OnZoomKey)
                    OnZoomKey(this, Key);
            });
        });
    }
}

std::string TForm::Caption() const {
    return windowTitle().toStdString();
}

void TForm::SetCaption(const std::string& Value) {
    setWindowTitle(QString::fromStdString(Value));
}

void TForm::SetMenu(TMainMenu* Menu) {
    // The column with the title bar already fills the window's one menu slot, so setMenuBar would
    // put the menu in its place.
    if (Title != nullptr)
        menuWidget()->layout()->addWidget(Menu);
    else
        setMenuBar(Menu);
}

void TForm::SetFont(const std::string& Name, int Height) {
    const std::string Family = BundledFontFamily(Name);
    if (Family.empty())
        return;
    OwnFont = QFont(QString::fromStdString(Family));
    // Height comes in negative: -11 gives 11 pixels.
    OwnFont.setPixelSize(-Height);
    SetZoom(Scale);
}

void TForm::SetZoom(int Value) {
    Scale = std::max(Value, 1);
    QFont Zoomed = OwnFont;
    // A font has either a pixel size or a point size; the unset one reads -1 and must not be
    // scaled.
    if (OwnFont.pixelSize() > 0)
        Zoomed.setPixelSize(OwnFont.pixelSize() * Scale);
    else
        Zoomed.setPointSizeF(OwnFont.pointSizeF() * Scale);
    ClientArea->setFont(Zoomed);
    FitClientToControls();
}

int TForm::ZoomThatFits(int Wanted) const {
    const QSize Client = ControlsExtent();
    // Rounded up, so that a client 401 pixels wide at zoom 2 counts as 201 and is not judged too
    // small.
    const QSize Unzoomed((Client.width() + Scale - 1) / Scale,
                         (Client.height() + Scale - 1) / Scale);
    // Menu bar, title bar and the frame the desktop draws: none of them grows.
    const QSize Around = (isVisible() ? frameGeometry().size() : sizeHint()) - ClientArea->size();
    const QSize Room = screen()->availableGeometry().size();
    int Zoom = std::max(Wanted, 1);
    // With 400 x 300 unzoomed, 10 x 60 around it and 1366 x 768 of room, zoom 3 needs 960 rows and
    // fails, while zoom 2 needs 810 x 660 and fits. Zoom 1 is returned even where it does not fit.
    while (Zoom > 1 && (Unzoomed.width() * Zoom + Around.width() > Room.width() ||
                        Unzoomed.height() * Zoom + Around.height() > Room.height()))
        --Zoom;
    return Zoom;
}

void TForm::Close() {
    close();
}

// A position asked for before the window is first shown is that of the whole window,
// its frame included, as a window manager places it. Qt would ask for the client area
// there instead, and the title bar would start off the screen.
void TForm::setVisible(bool Visible) {
    if (Visible) {
        FitClientToControls();
        if (testAttribute(Qt::WA_Moved) && windowHandle() == nullptr) {
            const QPoint Frame = pos();
            layout()->activate();
            winId();
            windowHandle()->setFramePosition(Frame);
        }
    }
    QMainWindow::setVisible(Visible);
}

void TForm::closeEvent(QCloseEvent* Event) {
    if (!MayClose(*Event)) {
        Event->ignore();
        return;
    }
    QMainWindow::closeEvent(Event);
    if (Event->isAccepted() && Application != nullptr && Application->MainForm() == this)
        Application->Terminate();
}

// A close that comes from outside the program arrives as a spontaneous event; the
// session's end must never wait on a question, nor may a failed one keep a close.
bool TForm::MayClose(const QCloseEvent& Event) {
    if (!OnCloseQuery || !Event.spontaneous() || qGuiApp->isSavingSession() || !WindowManagerRuns())
        return true;
    bool CanClose = true;
    if (!TApplication::Dispatch([&] { OnCloseQuery(this, CanClose); }))
        return false;
    return CanClose;
}

void TForm::FitClientToControls() {
    ClientArea->setFixedSize(ControlsExtent());
}

QSize TForm::ControlsExtent() const {
    int Width = 0;
    int Height = 0;
    for (const QWidget* Control : ClientArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Controls also count as hidden until their window is first shown, so isHidden alone would
        // leave them out of the first fit.
        const bool ExplicitlyHidden =
            Control->testAttribute(Qt::WA_WState_ExplicitShowHide) && Control->isHidden();
        if (Control->isWindow() || ExplicitlyHidden)
            continue;
        // right() is the last column inside: a control at 10 with width 50 gives 59, hence 60
        // columns.
        Width = std::max(Width, Control->geometry().right() + 1);
        Height = std::max(Height, Control->geometry().bottom() + 1);
    }
    return {Width, Height};
}
