#pragma once

#include <QLabel>
#include <string>

// A line of text as wide as it is made, wrapped where the text needs more, in the
// window's colour; a real label, which screen readers read.
class TTextLine : public QLabel {
public:
    explicit TTextLine(QWidget* Parent);
    std::string Caption() const;
    void SetCaption(const std::string& Value);
    // Its width, the height following the text.
    void SetWidth(int Width);

protected:
    void changeEvent(QEvent* Event) override;

private:
    void FitHeight();
};
