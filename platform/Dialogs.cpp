#include "platform/Dialogs.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QKeyEvent>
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
    Lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return Lines;
}

int Ask(QMessageBox& Box, const std::string& Text, const std::string& Caption,
        QMessageBox::StandardButtons Buttons, QMessageBox::StandardButton First) {
    Box.setWindowTitle(QString::fromStdString(Caption));
    Box.setTextFormat(Qt::PlainText);
    Box.setText(LinesOf(Text));
    Box.setStandardButtons(Buttons);
    Box.setDefaultButton(First);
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
