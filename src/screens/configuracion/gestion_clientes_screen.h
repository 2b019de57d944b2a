#pragma once
// The clients screen (a stand-in until the people screens are built).
#include <QWidget>

class GestionClientesScreen : public QWidget {
    Q_OBJECT
public:
    explicit GestionClientesScreen(QWidget* parent = nullptr);
};
