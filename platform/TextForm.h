#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QTextEdit;

// A window with a long text to read, given as Markdown and shown formatted, in a
// read-only view that takes the keyboard focus: a screen reader reads it from the top,
// line by line with the arrows. Escape closes it and the keys go back to the window
// that owns it, which it blocks in nothing.
class TTextForm : public QDialog {
public:
    TTextForm(QWidget* Owner, const std::string& Caption, const std::string& Markdown);

    // Shows the window at the top of its text, or brings it back to the front there.
    void Show();

    // Plain text in a font of fixed pitch, so that columns stay aligned; the caret
    // goes to the start of the last line, which the view scrolls to.
    void SetPlainText(const std::string& Text);
    // Shows the window at the start of its last line, or brings it back to the front.
    void ShowAtEnd();
    std::string PlainText() const;
    // A plain key in the window runs Handler; the text view keeps every other key.
    void AddKey(Qt::Key Key, std::function<void()> Handler);

    // Escape and the close box end here; the keys go back to the owner's window, which
    // a desktop need not activate by itself.
    void done(int Result) override;

private:
    QTextEdit* View;
};
