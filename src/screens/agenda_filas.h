#pragma once
// The agenda's rows and cards: events and reports open the production detail of their order in
// a dialog (rows: the wide look; cards: the narrow one); a task row completes its task through
// the action its screen hands over. Each is built afresh from its record at every redraw.
#include "models/agenda_tarea_model.h"
#include "models/evento_agenda.h"
#include "models/reporte_entrega_model.h"
#include "screens/produccion_abierta.h"
#include "ui/kit.h"

#include <QAbstractButton>
#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

namespace agenda {

// A flat line or a card that opens the production detail when tapped (or on Enter).
class FilaAgenda : public ui::kit::TileBoton {
    Q_OBJECT
public:
    enum class Aspecto { Fila, Tarjeta };
    FilaAgenda(Aspecto aspecto, ProduccionAbierta produccion, QWidget* parent = nullptr);
    // What the detail is opened with.
    const ProduccionAbierta& produccion() const { return produccion_; }
    Aspecto aspecto() const { return aspecto_; }
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    // Called by each row once built.
    void soloElBotonPulsa();

private:
    Aspecto aspecto_;
    ProduccionAbierta produccion_;
};

class EventRowDesktop : public FilaAgenda {
    Q_OBJECT
public:
    explicit EventRowDesktop(const EventoAgenda& evento, QWidget* parent = nullptr);
};

class EventCardMobile : public FilaAgenda {
    Q_OBJECT
public:
    explicit EventCardMobile(const EventoAgenda& evento, QWidget* parent = nullptr);
};

class ReportRowDesktop : public FilaAgenda {
    Q_OBJECT
public:
    explicit ReportRowDesktop(const ReporteEntregaModel& reporte, QWidget* parent = nullptr);
};

class ReportCardMobile : public FilaAgenda {
    Q_OBJECT
public:
    explicit ReportCardMobile(const ReporteEntregaModel& reporte, QWidget* parent = nullptr);
};

// A task of the agenda's month, in both layouts; opens nothing.
class TaskRowDesktop : public QWidget {
    Q_OBJECT
public:
    TaskRowDesktop(const AgendaTareaModel& tarea, std::function<void()> onCompletar, QWidget* parent = nullptr);
    // The priority stripe: red for 1, orange for 2, transparent below 1, none from 3 on.
    static std::optional<QColor> colorFranja(qint64 prioridad);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::optional<QColor> franja_;
};

// The maps the rows open the detail with (keys in this order).
ProduccionAbierta mapaEvento(const EventoAgenda& e);
ProduccionAbierta mapaReporte(const ReporteEntregaModel& r);
// A report's delivery date as "dd MMMM yyyy" (es_ES), or "--" without one.
QString fechaReporte(const QString& fechaEntrega);

// Opens the production detail in a transparent dialog over contexto's navigator, without
// waiting for it: from a row 1200 wide within 40 of each side, from a card 0.95 of the window
// within 20; 0.9 of the window high, corners of radius 16.
void abrirDetalle(QWidget* contexto, const ProduccionAbierta& produccion, FilaAgenda::Aspecto desde);

} // namespace agenda
