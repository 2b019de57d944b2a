#pragma once
#include <QString>

// The kind of an agenda event, derived from the stage's name by the calendar screen.
enum class EventType { entrega, inicio, proceso };

// "EventType." followed by the value's name.
QString aTexto(EventType tipo);

// One event of the agenda: a scheduled stage as the calendar shows it.
struct EventoAgenda {
    QString id; // the production order's id
    QString etapa;
    QString nombre; // the garment model's name
    QString cliente;
    EventType tipo = EventType::proceso;
    double progreso = 0.0;
    bool completado = false;
};
