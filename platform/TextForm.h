#pragma once

#include <QDialog>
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

    // Escape and the close box end here; the keys go back to the owner's window, which
    // a desktop need not activate by itself.
    void done(int Result) override;

private:
    QTextEdit* View;
};
