#pragma once
// What the order, cut and dispatch sheets share: the form frame in the look the opener chose (a
// card inside the detail's 1000-wide box, or the bottom sheet's surface), the header, the footer
// with the total and the actions, and the body: a spinner while loading, the read-only table in
// read mode, the colour-by-size editor in registration mode. A sheet is in read mode exactly
// while its document lines are non-empty.
#include "models/color_model.h"
#include "models/talla_model.h"
#include "net/json.h"
#include "services/resultado.h"
#include "ui/campos/editor_color_talla.h"
#include "ui/campos/editor_color_talla_modelo.h"
#include "ui/formularios/formulario_kit.h"
#include "ui/listas/tabla_lectura.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

class QAbstractButton;
class QLabel;
class QStackedWidget;

namespace ui::kit {
class Boton;
class BotonGlifo;
} // namespace ui::kit

class DocumentoSheetBase : public ui::form::MarcoFormulario {
    Q_OBJECT
public:
    ~DocumentoSheetBase() override;

    const QString& produccionId() const { return produccionId_; }
    bool modoLectura() const { return tieneDetalles(); }
    // Read mode: the sum of the lines; registration: every cell of every group.
    qint64 _totalGeneral() const;

    ui::EditorColorTallaModelo& grupos() { return _grupos; }
    const ui::EditorColorTallaModelo& grupos() const { return _grupos; }

    // What tells the three sheets apart on screen.
    struct Textos {
        QString tituloLectura, tituloRegistro;
        QString tituloLecturaAngosto, tituloRegistroAngosto;
        QString subtitulo, subtituloAngosto;
        QString iconoTotal;      // "layers" or "content_cut"
        QString etiquetaGuardar; // "Guardar pedido", ...
        QString textoExito;      // the toast of a registered document
        QString etiquetaAgregar; // empty: no add bar
        bool estadoVacio = false;
        // Narrow order table: size and subtotal columns share the width instead of fixed boxes.
        bool columnasFlexibles = false;
        ui::EditorColorTallaConfig editor;
    };

protected:
    DocumentoSheetBase(QString produccionId, bool isMobile, Textos textos, QWidget* parent);

    virtual bool tieneDetalles() const = 0;
    virtual QList<LineaLectura> lineasLectura() const = 0;
    // The third input's rule for "Volver a registrar" (read mode is checked here).
    virtual bool permiteVolverARegistrar() const = 0;

    // The sheet's own requests, awaited one after another by the base's load, save and PDF.
    // What a load request answers is applied in the load's final update, and only while the sheet
    // is still shown; a request never touches the sheet itself after its first await.
    using Aplicar = std::function<void()>;
    struct Documento {
        bool conLineas = false; // read mode
        Aplicar aplicar;        // takes the lines (and what came with them) into the sheet
    };
    // The document's lines.
    virtual QCoro::Task<Documento> pedirDocumento() = 0;
    // After the catalogues, what the registration form starts from; applying it fills the form.
    // deNuevo: a re-registration.
    virtual QCoro::Task<Aplicar> pedirRelleno(bool deNuevo) = 0;
    // Drops the document's lines (re-registration).
    virtual void vaciarDocumento() = 0;
    // The sheet's checks before a save, with their toasts; false refuses it.
    virtual bool validarGuardado() = 0;
    virtual QCoro::Task<servicios::Respuesta> enviarRegistro(Json lineas) = 0;
    virtual QCoro::Task<servicios::Resultado<QString>> pedirPdf() = 0;

    // The load: the document's lines first (read mode when there are any), else the active colours
    // and sizes, then the sheet's prefill; the answers go in in one update. Started by the sheet.
    QCoro::Task<> _cargarDatos();

    // Redraws the frame from the state: titles, buttons, total, body.
    void redibujar();
    // Closes the sheet with no result.
    void cerrar();

    void fijarCatalogos(QList<ColorPrenda> colores, QList<Talla> tallas);
    void _agregarGrupoColor() { _grupos._agregarGrupoColor(); }

    // Check and marks; on a refusal shows the toast (error or warning) and answers false.
    bool validarFormulario(bool marcarGrupos, bool comoAdvertencia);

    bool _isLoading = true;
    bool _isSaving = false;
    bool _isGeneratingPdf = false;
    QList<ColorPrenda> _colores;
    QList<Talla> _tallas;
    ui::EditorColorTallaModelo _grupos;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    // The buttons' actions; each flow is fire-and-forget and catches what it awaits.
    void accionVolverARegistro() { _volverARegistro(); }
    void accionGuardar() { _guardar(); }
    void accionPdf() { _descargarPdf(); }
    QCoro::Task<> _volverARegistro();
    QCoro::Task<> _guardar();
    QCoro::Task<> _descargarPdf();
    QCoro::Task<> cargar(bool deNuevo);
    // False while loading or saving: no document is sent then.
    bool puedeGuardar() const;
    Json lineasRegistro() const;
    void fijarGuardando(bool guardando);
    void terminarPdf(const servicios::Resultado<QString>& resultado);

    QWidget* construirCabecera();
    QWidget* construirCabeceraAngosta();
    QWidget* construirPie();
    QWidget* construirFormulario();

    QString produccionId_;
    Textos textos_;

    QLabel* titulo_ = nullptr;
    QWidget* cabecera_ = nullptr;
    QWidget* pie_ = nullptr;
    QWidget* reglaSuperior_ = nullptr;
    ui::kit::BotonGlifo* volver_ = nullptr;
    QWidget* espacioVolver_ = nullptr;
    QLabel* total_ = nullptr;
    QAbstractButton* cancelar_ = nullptr;
    QWidget* espacioCancelar_ = nullptr;
    ui::kit::Boton* guardar_ = nullptr;
    ui::kit::Boton* pdf_ = nullptr;
    QWidget* espacioPdf_ = nullptr;
    QAbstractButton* aceptar_ = nullptr;
    QStackedWidget* cuerpo_ = nullptr;
    QWidget* paginaCarga_ = nullptr;
    QWidget* paginaTabla_ = nullptr;
    QWidget* paginaFormulario_ = nullptr;
    QStackedWidget* listaOVacio_ = nullptr;
    QWidget* listaTarjetas_ = nullptr;
    QWidget* vacio_ = nullptr;
    ui::EditorColorTalla* editor_ = nullptr;
    bool tablaConstruida_ = false;
};
