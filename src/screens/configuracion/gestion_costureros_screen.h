#pragma once
// The seamstresses and external workshops screen (a stand-in until the people screens are built).
#include <QWidget>

class GestionCosturerosScreen : public QWidget {
    Q_OBJECT
public:
    explicit GestionCosturerosScreen(QWidget* parent = nullptr);
};
