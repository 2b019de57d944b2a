#pragma once
// The warning a minute before the inactivity sign-out. Its only way out is its button, which
// closes the dialog and then runs onContinue.
#include <QWidget>
#include <functional>

class InactivityWarningDialog : public QWidget {
    Q_OBJECT
public:
    explicit InactivityWarningDialog(std::function<void()> onContinue, QWidget* parent = nullptr);

    static constexpr int kAncho = 400;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::function<void()> onContinue_;
};
