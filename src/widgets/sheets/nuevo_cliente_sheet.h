#pragma once
// "Registrar cliente": registers a client with its document type and number, name and optional
// telephone, e-mail and address. Closes with true after a registration, without a result
// otherwise. Compact below 700, a 500-wide card from there. The seamstress form is its twin
// (NuevoCostureroSheet), built through the protected constructor.
#include "models/tipo_documento_model.h"
#include "net/json.h"
#include "services/resultado.h"
#include "ui/formularios/formulario_kit.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QBoxLayout;

namespace ui {
class CampoTexto;
namespace form {
class Desplegable;
}
} // namespace ui

class NuevoClienteSheet : public ui::form::MarcoFormulario {
    Q_OBJECT
public:
    static constexpr int kUmbral = 700;
    explicit NuevoClienteSheet(QWidget* parent = nullptr);

protected:
    // What the twin forms do differently.
    struct Variante {
        int umbral;
        int altoMaximo;
        QString nombre; // objectName suffix
        QString titulo, subtitulo, pistaNombre, guardarEstrecho, guardarAncho, exito, consolaTipos;
        std::function<QCoro::Task<servicios::Listado<TipoDocumento>>()> tipos;
        std::function<QCoro::Task<servicios::Respuesta>(Json)> registrar;
    };
    NuevoClienteSheet(Variante v, QWidget* parent);

private:
    void _construir();
    void _aplicarDisposicion();
    void _redibujar();
    QCoro::Task<void> _cargarTiposDocumento();
    QCoro::Task<void> _guardarCliente();

    Variante v_;
    QList<TipoDocumento> _tiposDocumento;
    std::optional<QString> _tipodocId;
    bool _isSaving = false;
    bool _isLoadingTipos = true;
    std::optional<QString> _errorNumDoc, _errorNombre, _errorTipoDoc, _errorCorreo;

    ui::form::Desplegable* tipoDoc_ = nullptr;
    ui::CampoTexto* numDoc_ = nullptr;
    ui::CampoTexto* nombre_ = nullptr;
    ui::CampoTexto* telefono_ = nullptr;
    ui::CampoTexto* correo_ = nullptr;
    ui::CampoTexto* direccion_ = nullptr;
    QBoxLayout* filaDoc_ = nullptr;
    QBoxLayout* filaContacto_ = nullptr;
};
