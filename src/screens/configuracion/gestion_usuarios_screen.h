#pragma once
// The users screen (a stand-in until the people screens are built).
#include <QWidget>

class GestionUsuariosScreen : public QWidget {
    Q_OBJECT
public:
    explicit GestionUsuariosScreen(QWidget* parent = nullptr);
};
