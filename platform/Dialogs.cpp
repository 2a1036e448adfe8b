#include "platform/Dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLayout>
#include <QMessageBox>
#include <QUrl>

namespace {

MessageBoxHandler& BoxHandler() {
    static MessageBoxHandler Handler;
    return Handler;
}

ShellExecuteHandler& ShellHandler() {
    static ShellExecuteHandler Handler;
    return Handler;
}

// A question must be answered: Escape and the close box cannot stand for an
// answer, because for some questions No is the one that goes ahead.
class TQuestionBox : public QMessageBox {
public:
    explicit TQuestionBox(QWidget* Owner) : QMessageBox(Owner) {
        // Naming only the title hint leaves the close box out; closeEvent still refuses a close
        // request that comes another way.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    }

protected:
    void keyPressEvent(QKeyEvent* Event) override {
        if (!Event->matches(QKeySequence::Cancel))
            QMessageBox::keyPressEvent(Event);
    }
    void closeEvent(QCloseEvent* Event) override { Event->ignore(); }
};

// Line breaks may come as CR LF or CR; Qt breaks lines at LF.
QString LinesOf(const std::string& Text) {
    QString Lines = QString::fromStdString(Text);
    // The pairs must go first: replacing each CR beforehand would turn one CR LF into two line
    // breaks.
    Lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return Lines;
}

// A window manager draws the caption in a title font of its own, often bold, between
// its icon and its buttons; Qt leaves room for the caption in the text font alone, so
// under Openbox a caption was cut. The buttons' row is made wide enough for the caption
// in bold and for an icon and three buttons beside it; the box takes its width from it.
void LeaveRoomForTheCaption(QMessageBox& Box) {
    auto* Buttons = Box.findChild<QDialogButtonBox*>();
    if (Buttons == nullptr || Box.layout() == nullptr)
        return;
    QFont TitleFont = QApplication::font("QMdiSubWindowTitleBar");
    TitleFont.setBold(true);
    const QFontMetrics Title(TitleFont);
    const int Needed = Title.horizontalAdvance(Box.windowTitle()) + 8 * Title.height();
    const QMargins Margins = Box.layout()->contentsMargins();
    Buttons->setMinimumWidth(Needed - Margins.left() - Margins.right());
}

int Ask(QMessageBox& Box, const std::string& Text, const std::string& Caption,
        QMessageBox::StandardButtons Buttons, QMessageBox::StandardButton First) {
    Box.setWindowTitle(QString::fromStdString(Caption));
    Box.setTextFormat(Qt::PlainText);
    Box.setText(LinesOf(Text));
    Box.setStandardButtons(Buttons);
    Box.setDefaultButton(First);
    LeaveRoomForTheCaption(Box);
    Box.exec();
    switch (Box.standardButton(Box.clickedButton())) {
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    case QMessageBox::Ok:
        return IDOK;
    default:
        return 0; // the loop ended without an answer
    }
}

} // namespace

int MessageBoxA(HWND Owner, const std::string& Text, const std::string& Caption, unsigned Type) {
    if (BoxHandler())
        return BoxHandler()(Owner, Text, Caption, Type);
    // MB_OK is 0 and cannot be tested as a bit, so whatever lacks the question bit gets the OK box
    // below.
    if ((Type & MB_YESNO) == MB_YESNO) {
        TQuestionBox Box(Owner);
        return Ask(Box, Text, Caption, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    }
    QMessageBox Box(Owner);
    if ((Type & MB_ICONERROR) == MB_ICONERROR)
        Box.setIcon(QMessageBox::Critical);
    return Ask(Box, Text, Caption, QMessageBox::Ok, QMessageBox::Ok);
}

void ShellExecuteA(HWND Owner, const std::string& Operation, const std::string& File,
                   const char* /*Parameters*/, const char* /*Directory*/, int ShowCommand) {
    if (ShellHandler()) {
        ShellHandler()(Owner, Operation, File, ShowCommand);
        return;
    }
    QDesktopServices::openUrl(QUrl(QString::fromStdString(ShellExecuteAddress(File))));
}

std::string ShellExecuteAddress(const std::string& File) {
    return QUrl::fromUserInput(QString::fromStdString(File), QDir::currentPath(),
                               QUrl::AssumeLocalFile)
        .toString(QUrl::FullyEncoded)
        .toStdString();
}

void SetMessageBoxHandler(MessageBoxHandler Handler) {
    BoxHandler() = std::move(Handler);
}

void SetShellExecuteHandler(ShellExecuteHandler Handler) {
    ShellHandler() = std::move(Handler);
}
