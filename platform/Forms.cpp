#include "platform/Forms.h"

#include "platform/Application.h"
#include "platform/Menus.h"
#include "platform/TitleBar.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QShortcut>
#include <QVBoxLayout>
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
    auto* Help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    QObject::connect(Help, &QShortcut::activated, this, [this] {
        TApplication::Dispatch([this] {
            if (OnHelp)
                OnHelp(this);
        });
    });
}

std::string TForm::Caption() const {
    return windowTitle().toStdString();
}

void TForm::SetCaption(const std::string& Value) {
    setWindowTitle(QString::fromStdString(Value));
}

void TForm::SetMenu(TMainMenu* Menu) {
    if (Title != nullptr)
        menuWidget()->layout()->addWidget(Menu);
    else
        setMenuBar(Menu);
}

void TForm::Close() {
    close();
}

void TForm::setVisible(bool Visible) {
    if (Visible)
        FitClientToControls();
    QMainWindow::setVisible(Visible);
}

void TForm::closeEvent(QCloseEvent* Event) {
    QMainWindow::closeEvent(Event);
    if (Event->isAccepted() && Application != nullptr && Application->MainForm() == this)
        Application->Terminate();
}

void TForm::FitClientToControls() {
    int Width = 0;
    int Height = 0;
    for (const QWidget* Control : ClientArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const bool ExplicitlyHidden =
            Control->testAttribute(Qt::WA_WState_ExplicitShowHide) && Control->isHidden();
        if (Control->isWindow() || ExplicitlyHidden)
            continue;
        Width = std::max(Width, Control->geometry().right() + 1);
        Height = std::max(Height, Control->geometry().bottom() + 1);
    }
    ClientArea->setFixedSize(Width, Height);
}
