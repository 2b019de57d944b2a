#pragma once
// The registration of one movement of pieces of a production order: the reason, the responsible
// (none for the adjustment and waste reasons), an optional observation and the pieces by colour
// and size, prefilled from the missing pieces when the pieces go to or come back from sewing.
// Below 800 wide a page, from 800 a card for a 1000-wide dialog. Closes with true once the back
// end registered the movement, without a value from its close and "Cancelar" buttons.
#include "models/color_model.h"
#include "models/costurero_lista_model.h"
#include "models/faltante_costura.h"
#include "models/faltante_retorno.h"
#include "models/motivo.h"
#include "models/talla_model.h"
#include "net/json.h"
#include "services/motivos_service.h"
#include "services/produccion_faltantes_retorno_service.h"
#include "services/produccion_faltantes_service.h"
#include "services/produccion_movimientos_service.h"
#include "ui/campos/editor_color_talla_modelo.h"
#include "ui/formularios/formulario_kit.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QStackedWidget;

namespace ui {
class CampoSeleccion;
class EditorColorTalla;
} // namespace ui
namespace ui::kit {
class Boton;
} // namespace ui::kit

class RegistrarMovimientoScreen : public ui::form::MarcoFormulario {
    Q_OBJECT
public:
    static constexpr int kUmbral = 800;
    static constexpr int kLimiteObservacion = 200;

    RegistrarMovimientoScreen(QString produccionId, QString tipo, QWidget* parent = nullptr);
    ~RegistrarMovimientoScreen() override;

    const QString& produccionId() const { return produccionId_; }
    const QString& tipo() const { return tipo_; }
    bool angosto() const { return !esAncho(); }
    bool prellenado() const;
    const QList<Motivo>& motivos() const { return _motivos; }
    const std::optional<QString>& motivoId() const { return _motivoId; }
    const std::optional<CostureroLista>& costureroSeleccionado() const { return _costureroSeleccionado; }
    ui::EditorColorTallaModelo& grupos() { return _grupos; }
    qint64 _totalGeneral() const { return _grupos.total(); }
    // The request body the form would send now.
    Json cuerpoRegistro() const;

    // Picks as the pickers do.
    void elegirMotivo(const Motivo& motivo);
    void elegirCostureroLista(const CostureroLista& costurero);

    QCoro::Task<> _guardar();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QCoro::Task<> _cargarDatosIniciales();
    void _actualizarDetalleSegunMotivo();
    template <typename Faltante> void _llenarDesdeFaltantes(const QList<Faltante>& lineas);
    void construir();
    QWidget* construirCuerpo(bool estrecho);
    QWidget* construirPickers(bool estrecho, QWidget* parent);
    QWidget* construirObservacion(QWidget* parent);
    void reconstruirEditor();
    void redibujar();
    void fijarGuardando(bool guardando);
    bool motivoValido() const;
    bool costureroValido() const;
    void cerrar();

    QString produccionId_;
    QString tipo_;

    MotivosService _motivosService;
    ProduccionMovimientosService _service;
    ProduccionFaltantesService _faltantesService;
    ProduccionFaltantesRetornoService _faltantesRetornoService;

    QList<Motivo> _motivos;
    QList<ColorPrenda> _colores;
    QList<Talla> _tallas;
    QList<CostureroLista> _costureros;
    QList<FaltanteCostura> _faltantesCostura;
    QList<FaltanteRetorno> _faltantesRetorno;
    std::optional<QString> _motivoId;
    QString motivoTexto_;   // the reason field's text
    QString motivoElegido_; // the description that came with the pick
    std::optional<CostureroLista> _costureroSeleccionado;
    QString costureroTexto_;
    QString observacion_;
    ui::EditorColorTallaModelo _grupos;
    bool _isLoading = true;
    bool _isSaving = false;

    QWidget* raiz_ = nullptr;
    QStackedWidget* cuerpo_ = nullptr;
    ui::CampoSeleccion* campoMotivo_ = nullptr;
    ui::CampoSeleccion* campoCosturero_ = nullptr;
    QWidget* bloqueCosturero_ = nullptr;
    QPlainTextEdit* campoObservacion_ = nullptr;
    QWidget* marcoEditor_ = nullptr;
    QPointer<ui::EditorColorTalla> editor_;
    bool editorPrellenado_ = false;
    QWidget* vacio_ = nullptr;
    QLabel* textoVacio_ = nullptr;
    QWidget* agregar_ = nullptr;
    QLabel* total_ = nullptr;
    ui::kit::Boton* guardar_ = nullptr;
};
