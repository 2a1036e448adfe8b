#pragma once

#include <QLabel>
#include <string>

// A text label: auto-sized with a fixed left edge, also when its font changes,
// opaque in the window colour.
class TLabel : public QLabel {
public:
    explicit TLabel(QWidget* Parent = nullptr);
    std::string Caption() const;
    void SetCaption(const std::string& Value);

protected:
    void changeEvent(QEvent* Event) override;
};
