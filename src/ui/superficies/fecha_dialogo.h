#pragma once
// The date dialog: a white box (at most 350 wide, radius 16) with a title above a month calendar
// in the brand colour. A tap on a day closes it with that day; a tap outside or Esc closes it
// with nothing. The opening day is kept between the first and the last day.
//   const auto dia = co_await ui::dialogoFecha(this, QStringLiteral("Fecha de entrega"),
//                                              primero, ultimo, inicial);
//   if (!self || !dia) co_return;
#include <QCoro/QCoroTask>
#include <QDate>
#include <QString>
#include <QWidget>
#include <optional>

class QCalendarWidget;

namespace ui {

QCoro::Task<std::optional<QDate>> dialogoFecha(QWidget* contexto, QString titulo, QDate primero, QDate ultimo,
                                               QDate inicial);

// The dialog's content (shown by dialogoFecha).
class FechaDialogo : public QWidget {
    Q_OBJECT
public:
    FechaDialogo(const QString& titulo, QDate primero, QDate ultimo, QDate inicial, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QCalendarWidget* calendario_;
};

} // namespace ui
