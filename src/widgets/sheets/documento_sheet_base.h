#pragma once
// What the order, cut and dispatch sheets share: the wide frame (a white dialog inside the
// detail's 1000-wide box) and the narrow one (a bottom panel), the header, the footer with the
// total and the actions, and the body: a spinner while loading, the read-only table in read mode,
// the colour-by-size editor in registration mode. A sheet is in read mode exactly while its
// document lines are non-empty.
#include "models/color_model.h"
#include "models/talla_model.h"
#include "net/json.h"
#include "ui/editor_color_talla.h"
#include "ui/editor_color_talla_modelo.h"
#include "widgets/sheets/tabla_lectura.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QStackedWidget;

namespace ui::estilo {
class BotonIcono;
}

class DocumentoSheetBase : public QWidget {
    Q_OBJECT
public:
    ~DocumentoSheetBase() override;

    const QString& produccionId() const { return produccionId_; }
    bool isMobile() const { return isMobile_; }
    bool isLoading() const { return _isLoading; }
    bool isSaving() const { return _isSaving; }
    bool isGeneratingPdf() const { return _isGeneratingPdf; }
    bool modoLectura() const { return tieneDetalles(); }
    // Read mode: the sum of the lines; registration: every cell of every group.
    qint64 _totalGeneral() const;

    ui::EditorColorTallaModelo& grupos() { return _grupos; }
    const ui::EditorColorTallaModelo& grupos() const { return _grupos; }

    QSize sizeHint() const override;

    // What tells the three sheets apart on screen.
    struct Textos {
        QString tituloLectura, tituloRegistro;
        QString tituloLecturaAngosto, tituloRegistroAngosto;
        QString subtitulo, subtituloAngosto;
        QString iconoTotal;      // "layers" or "content_cut"
        QString etiquetaGuardar; // "Guardar pedido", ...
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
    virtual void accionVolverARegistro() = 0;
    virtual void accionGuardar() = 0;
    virtual void accionPdf() = 0;

    // Redraws the frame from the state: titles, buttons, total, body.
    void redibujar();
    // Closes the sheet with no result.
    void cerrar();

    void fijarCatalogos(QList<ColorPrenda> colores, QList<Talla> tallas);
    void _agregarGrupoColor() { _grupos._agregarGrupoColor(); }

    // Save steps shared by the three sheets.
    // False while loading or saving: no document is sent then.
    bool puedeGuardar() const;
    // Check and marks; on a refusal shows the toast (error or warning) and answers false.
    bool validarFormulario(bool marcarGrupos, bool comoAdvertencia);
    Json lineasRegistro() const;
    void fijarGuardando(bool guardando);

    // Awaits a registration already sent with the saving flag set, then closes the sheet with the
    // success toast or shows the reply's error; exito tells a registered document from a refusal.
    QCoro::Task<> terminarRegistro(QCoro::Task<Json> envio, bool (*exito)(const Json&), QString textoExito);

    // PDF steps: false when one is already running; otherwise sets the flag and tells the user.
    bool empezarPdf();
    void terminarPdf(const Json& resultado);
    // Awaits a download started after empezarPdf and reports it.
    QCoro::Task<> terminarPdfDe(QCoro::Task<Json> descarga);

    bool _isLoading = true;
    bool _isSaving = false;
    bool _isGeneratingPdf = false;
    QList<ColorPrenda> _colores;
    QList<Talla> _tallas;
    ui::EditorColorTallaModelo _grupos;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QWidget* construirCabecera();
    QWidget* construirCabeceraAngosta();
    QWidget* construirPie();
    QWidget* construirFormulario();

    QString produccionId_;
    bool isMobile_;
    Textos textos_;

    QLabel* titulo_ = nullptr;
    QWidget* cabecera_ = nullptr;
    QWidget* pie_ = nullptr;
    QWidget* reglaSuperior_ = nullptr;
    ui::estilo::BotonIcono* volver_ = nullptr;
    QWidget* espacioVolver_ = nullptr;
    QLabel* total_ = nullptr;
    QAbstractButton* cancelar_ = nullptr;
    QWidget* espacioCancelar_ = nullptr;
    QAbstractButton* guardar_ = nullptr;
    QAbstractButton* pdf_ = nullptr;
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
