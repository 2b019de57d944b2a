#pragma once
// The garment models screen (a stand-in until the models screen is built).
#include <QWidget>

class GestionModelosScreen : public QWidget {
    Q_OBJECT
public:
    explicit GestionModelosScreen(QWidget* parent = nullptr);
};
