#pragma once
// The agenda's lists, painted on the kit's list control: events and reports open the production
// detail of their order in a dialog on a click or Enter (rows: the wide look; cards: the narrow
// one); a task's circle completes it (a click on the circle, or Space or Enter on the row).
#include "models/agenda_tarea_model.h"
#include "models/evento_agenda.h"
#include "models/reporte_entrega_model.h"
#include "screens/produccion_abierta.h"
#include "ui/listas/lista_maestra.h"

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

namespace ui {
class AccionFila;
}

namespace agenda {

// How a row looks and where the detail it opens sits: a flat row (wide) or a card (narrow).
enum class Aspecto { Fila, Tarjeta };

// The row's id (production or task), for the kit's list.
constexpr int RolId = Qt::UserRole + 1;

using ModeloEventos = ui::ModeloLista<EventoAgenda>;
using ModeloReportes = ui::ModeloLista<ReporteEntregaModel>;
using ModeloTareas = ui::ModeloLista<AgendaTareaModel>;

ModeloEventos* modeloEventos(QObject* parent);
ModeloReportes* modeloReportes(QObject* parent);
ModeloTareas* modeloTareas(QObject* parent);

// The lists, each named as the main area of its view ("vistaAgendaPrincipal" ...), without the
// kit's search field. Events and reports open the detail themselves.
ui::ListaMaestra* listaEventos(ModeloEventos* modelo, Aspecto aspecto, QWidget* parent);
ui::ListaMaestra* listaReportes(ModeloReportes* modelo, Aspecto aspecto, QWidget* parent);
// ocupada: the task's completion is under way (its circle turns); completar: the circle's action.
ui::ListaMaestra* listaTareas(ModeloTareas* modelo, Aspecto aspecto, std::function<bool(const QString&)> ocupada,
                              std::function<void(const QString&)> completar, QWidget* parent);
// The circle's turning arc of a task list (nullptr for other lists).
ui::AccionFila* accionDe(ui::ListaMaestra* lista);

// The priority stripe: red for 1, orange for 2, transparent below 1, none from 3 on.
std::optional<QColor> colorFranja(qint64 prioridad);

// What the rows open the detail with.
ProduccionAbierta mapaEvento(const EventoAgenda& e);
ProduccionAbierta mapaReporte(const ReporteEntregaModel& r);
// A report's delivery date as "dd MMMM yyyy" (es_ES), or "--" without one.
QString fechaReporte(const QString& fechaEntrega);

// Opens the production detail in a transparent dialog over contexto's navigator, without
// waiting for it: from a row 1200 wide within 40 of each side, from a card 0.95 of the window
// within 20; 0.9 of the window high, corners of radius 16.
void abrirDetalle(QWidget* contexto, const ProduccionAbierta& produccion, Aspecto desde);

} // namespace agenda
