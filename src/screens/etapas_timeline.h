#pragma once
// The stage route of a production order: one connected timeline row per stage, with the
// actions of the current stage. The production detail owns the data and the actions; a row only
// draws one stage and reports which of its controls was pressed.
#include "models/produccion_progreso_model.h"

#include <QString>
#include <QWidget>
#include <optional>

namespace ui::kit {
class Boton;
}

enum class StageStatus { completed, current, pending };

// "CO" completed, "AC" current, any other text pending.
StageStatus stageStatusDe(const QString& estado);

// "--" for none or an empty text; an ISO-8601 date or date-time as "dd MMMM yyyy" in es_ES,
// without moving it to another zone; any other text unchanged.
QString formatoFechaCorta(const std::optional<QString>& texto);

// The date that a local date text names, or an invalid date.
QDate fechaDeTexto(const QString& texto);

class EtapaTimelineItem : public QWidget {
    Q_OBJECT
public:
    // privilegiado: the signed-in user may re-date stages and comment on the current one.
    // avanzando: a finish request is running (the "Finalizar" buttons are busy).
    EtapaTimelineItem(const ProduccionProgresoDetalle& etapa, bool ultimo, bool privilegiado, bool avanzando,
                      QWidget* parent = nullptr);

    StageStatus status() const { return status_; }
    void setAvanzando(bool avanzando);

signals:
    void finalizarPulsado();
    void comentarioPulsado();
    void fechaPulsada();

private:
    StageStatus status_;
    ui::kit::Boton* finalizar_ = nullptr;
};
