/*
 * Fills a dialog with one read-only text view and places its caret for the reader. The constructor
 * sets formatted text, which Show presents from the top; SetPlainText replaces it with plain text,
 * and ShowAtEnd presents the last line.
 */
#include "platform/TextForm.h"

#include "platform/Application.h"

#include <QFontDatabase>
#include <QScreen>
#include <QShortcut>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Room for lines of some 70 characters and a good part of the text, on any screen.
constexpr QSize PreferredSize(560, 480);
constexpr int DocumentMargin = 8;

} // namespace

TTextForm::TTextForm(QWidget* Owner, const std::string& Caption, const std::string& Markdown)
    : QDialog(Owner), View(new QTextEdit(this)) {
    setWindowTitle(QString::fromStdString(Caption));
    View->setReadOnly(true);
    // A caret that the keys move: screen readers read the line it is on.
    View->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    View->setFocusPolicy(Qt::StrongFocus);
    View->document()->setDocumentMargin(DocumentMargin);
    View->setMarkdown(QString::fromStdString(Markdown));
    View->setAccessibleName(windowTitle());
    auto* Column = new QVBoxLayout(this);
    Column->setContentsMargins(0, 0, 0, 0);
    Column->addWidget(View);
    // A screen smaller than the preferred size, less its panels, limits the window in each
    // direction.
    resize(PreferredSize.boundedTo(screen()->availableSize()));
}

void TTextForm::Show() {
    View->moveCursor(QTextCursor::Start);
    show();
    raise();
    activateWindow();
    View->setFocus();
}

void TTextForm::SetPlainText(const std::string& Text) {
    // The same text again leaves the caret and the scroll position where the reader has them.
    if (Text == PlainText())
        return;
    View->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    View->setPlainText(QString::fromStdString(Text));
    View->moveCursor(QTextCursor::End);
    // Moving to the end alone would leave the caret behind the last character, and in a long line
    // scroll sideways to it.
    View->moveCursor(QTextCursor::StartOfLine);
}

void TTextForm::ShowAtEnd() {
    View->moveCursor(QTextCursor::End);
    View->moveCursor(QTextCursor::StartOfLine);
    show();
    raise();
    activateWindow();
    View->setFocus();
}

std::string TTextForm::PlainText() const {
    return View->toPlainText().toStdString();
}

void TTextForm::AddKey(Qt::Key Key, std::function<void()> Handler) {
    auto* Shortcut = new QShortcut(QKeySequence(Key), this);
    // The connection owns its copy of Handler and ends with this form.
    QObject::connect(Shortcut, &QShortcut::activated, this,
                     [Handler = std::move(Handler)] { TApplication::Dispatch(Handler); });
}

void TTextForm::done(int Result) {
    // The dialog closes first, so that the owner is activated when this window no longer holds the
    // keyboard.
    QDialog::done(Result);
    if (parentWidget() != nullptr)
        parentWidget()->activateWindow();
}
