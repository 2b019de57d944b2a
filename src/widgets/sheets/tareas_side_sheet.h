#pragma once
// The notes-and-tasks sheet of one production order, titled "Notas y tareas". The production
// detail shows it at the right edge (wide) or in a bottom sheet (narrow); its close button closes
// it without a result. While read-only it offers no composer and no task can be marked done.
#include <QString>
#include <QWidget>

class TareasSideSheet : public QWidget {
    Q_OBJECT
public:
    TareasSideSheet(QString produccionId, bool soloLectura, QWidget* parent = nullptr);

    const QString& produccionId() const { return produccionId_; }
    bool soloLectura() const { return soloLectura_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString produccionId_;
    bool soloLectura_;
};
