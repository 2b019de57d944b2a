#pragma once
// "Definir etapas": the stage plan of a production order that has no stages yet. Opened by the
// production detail; it closes without a value in every case (its close button, a dismissal or
// a successful save), and the opener reloads. The plan starts as the active stages in catalogue
// order; rows are reordered by their handle, ordinary stages ("N") swiped away, and every row
// needs a programmed date before the plan is sent.
#include "models/etapa_lista_model.h"
#include "ui/formularios/formulario_kit.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

class QScrollArea;
class QToolButton;

namespace ui {
class BotonPrimario;
class ListaReordenable;
} // namespace ui

// In the form frame: wide a 600-wide card 85 % of the window high, narrow on the opener's surface.
class RegistrarProcesoSheet : public ui::form::MarcoFormulario {
    Q_OBJECT
public:
    static constexpr int kUmbralAncho = 600;

    // One row of the plan.
    struct EtapaProcesoItem {
        Etapa etapa;
        std::optional<QDate> fecha; // the programmed day
        bool sinFecha = false;      // a save attempt found it without a date: drawn red
    };

    explicit RegistrarProcesoSheet(QString produccionId, QWidget* parent = nullptr);
    ~RegistrarProcesoSheet() override;

    const QString& produccionId() const { return produccionId_; }

    QSize minimumSizeHint() const override;

private:
    void _construir();
    void _redibujar();
    QWidget* _buildDismissibleRow(int indice);

    QCoro::Task<void> _cargarEtapasCatalogo();
    void _recargarTodo();
    void _onReorder(int viejo, int nuevo);
    void _eliminarEtapa(int indice);
    QCoro::Task<void> _seleccionarFecha(QString etapaId);
    QCoro::Task<void> _guardarProceso();

    QString produccionId_;
    QList<EtapaProcesoItem> plan_;
    bool cargando_ = true;
    bool guardando_ = false;
    bool eligiendo_ = false; // a date dialog is open

    QToolButton* restaurar_ = nullptr;
    QWidget* cajaCarga_ = nullptr;
    QWidget* cajaVacia_ = nullptr;
    QScrollArea* desplazable_ = nullptr;
    ui::ListaReordenable* lista_ = nullptr;
    ui::BotonPrimario* guardar_ = nullptr;
};
