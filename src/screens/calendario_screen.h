#pragma once
// The "Agenda" destination of the main frame: built without arguments and afresh each time the
// destination is chosen, it loads what it shows by itself and fills the space it is given.
#include <QWidget>

class CalendarioScreen : public QWidget {
    Q_OBJECT
public:
    explicit CalendarioScreen(QWidget* parent = nullptr);
};
