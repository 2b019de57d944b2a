#pragma once
// "Nueva producción": registers a production order. Opened by the production list in a
// 500-wide dialog or, narrow, a bottom sheet; closes with true after a registration, without a
// result through its close button, "Cancelar" or a dismissal. It sits in the form frame with its
// own width rule (700): a card with a shadow, or a sheet with a drag handle.
#include "models/modelo_model.h"
#include "ui/formularios/formulario_kit.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

class QBoxLayout;

namespace ui {
class BotonPrimario;
}

class NuevaProduccionSheet : public ui::form::MarcoFormulario {
    Q_OBJECT
public:
    static constexpr int kUmbralAncho = 700;

    explicit NuevaProduccionSheet(QWidget* parent = nullptr);
    ~NuevaProduccionSheet() override;

    // "Marzo 2025": the fixed Spanish month name, a blank and the year, whatever the locale.
    static QString _obtenerNombreMesAnio(QDate fecha);

private:
    class Campo;

    void _construir();
    void _aplicarDisposicion();
    void _redibujar();

    QCoro::Task<void> _cargarModelos();
    QCoro::Task<void> _abrirBuscadorModelos();
    QCoro::Task<void> _seleccionarFecha(bool esInicio);
    QCoro::Task<void> _guardar();

    // State.
    QString modeloTexto_;
    QString inicioTexto_;
    QString entregaTexto_;
    QString mesTexto_;
    std::optional<QString> modeloId_;
    std::optional<QDate> fechaInicio_;
    std::optional<QDate> fechaEntrega_;
    bool guardando_ = false;
    QList<Modelo> modelos_;
    bool modelosCargando_ = true;
    std::optional<QString> errorModelo_;
    std::optional<QString> errorInicio_;
    std::optional<QString> errorEntrega_;
    bool eligiendo_ = false; // a finder or date dialog is open

    // Look.
    Campo* campoModelo_ = nullptr;
    Campo* campoInicio_ = nullptr;
    Campo* campoEntrega_ = nullptr;
    Campo* campoMes_ = nullptr;
    QBoxLayout* fechas_ = nullptr;
    ui::BotonPrimario* guardar_ = nullptr;
};
