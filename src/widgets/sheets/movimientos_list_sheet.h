#pragma once
// The movement history of one production order for one kind of movement ("INTERNO" or
// "EXTERNO"), split into active and annulled ones. Shown by the production detail in a 1250-wide
// dialog (the list beside the selected movement's detail) or, with isMobile, as a bottom sheet
// whose rows open the detail as a page. An active movement of an open order is annulled from its
// row menu; "Registrar Movimiento" opens the registration form. Its close control closes it
// without a result. A configuration of the master-detail template, in its wide or narrow layout
// whatever the window.
#include "models/movimiento_resumen.h"
#include "net/json.h"
#include "screens/movimiento_detalle_screen.h"
#include "services/produccion_movimientos_service.h"
#include "ui/listas/maestro_detalle.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <optional>

class QVariantAnimation;

namespace ui::kit {
class Boton;
class BotonGlifo;
} // namespace ui::kit

class MovimientosListSheet : public QWidget {
    Q_OBJECT
public:
    MovimientosListSheet(QString produccionId, QString estadoProduccion, bool isMobile, QString tipo,
                         QWidget* parent = nullptr);
    ~MovimientosListSheet() override;

    const QString& produccionId() const { return produccionId_; }
    const QString& estadoProduccion() const { return estadoProduccion_; }
    bool isMobile() const { return isMobile_; }
    const QString& tipo() const { return tipo_; }

    // "Movimientos Internos", "Movimientos Externos", or "Historial" for any other kind.
    static QString tituloPara(const QString& tipo);

    int tabIndex() const { return maestro_->tab(); }
    // Whether the registration bar is offered (an open order, "Activos").
    bool ofreceRegistro() const;
    // Whether a row offers the annulment menu.
    bool ofreceMenu(const MovimientoResumen& fila) const;
    ui::ListaMaestra* lista() const { return maestro_->lista(); }
    // The detail shown in the wide pane (nullptr when none).
    MovimientoDetalleScreen* detalle() const;
    // How long a press is held to open the row menu (narrow layout); tests shorten it.
    static void setPulsacionLarga(int ms);

    void _aplicarFiltro();
    // The tab change of "Activos" (0) and "Anulados" (1).
    void cambiarTab(int indice);

    QSize sizeHint() const override;
    // The panel's height is the window's share, whatever its wrapped texts would ask.
    bool hasHeightForWidth() const override { return false; }

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QCoro::Task<> _cargarMovimientos();
    QCoro::Task<> _ejecutarAnulacion(QString movimientoId);
    QCoro::Task<> _confirmarAnulacion(MovimientoResumen fila);
    void _showMenuContextual(QPoint posGlobal, const MovimientoResumen& fila, bool porTeclado = false);
    QCoro::Task<> _irARegistrar();
    void seleccionar(const std::optional<QString>& id);
    void redibujar();
    const MovimientoResumen* filaEn(QPoint enVista) const;

    QWidget* _buildHeaderLeft();
    QWidget* construirBarraRegistro();
    void pintarFila(QPainter& p, const QRect& r, const QModelIndex& i, const ui::ListaMaestra::EstadoFila& e) const;

    QString produccionId_;
    QString estadoProduccion_;
    bool isMobile_;
    QString tipo_;

    ProduccionMovimientosService _service;
    QList<MovimientoResumen> _movimientos;
    QList<MovimientoResumen> _filtrados;
    bool _isLoading = true;
    // The latest load (older answers are dropped) and whether it or an annulment still runs.
    int generacion_ = 0;
    bool cargando_ = false;
    bool anulando_ = false;

    ui::ModeloLista<MovimientoResumen>* modelo_ = nullptr;
    ui::MaestroDetalle* maestro_ = nullptr;
    int cargaLista_ = 0; // the list's load while the spinner shows
    QWidget* barra_ = nullptr;

    // The selected row's tint fades in, the previous one's out.
    QVariantAnimation* tinte_ = nullptr;
    std::optional<QString> anterior_;
    // A held press (narrow): its row and where it began; true once it opened the menu.
    QTimer pulsacion_;
    QPoint inicioPulsacion_;
    QString filaPulsada_;
    bool pulsacionHecha_ = false;
};

// The narrow layout's detail page: an app bar with the back arrow, "Detalle Movimiento" and the
// PDF action, over the movement's detail.
class MobileMovimientoDetalleScaffold : public QWidget {
    Q_OBJECT
public:
    explicit MobileMovimientoDetalleScaffold(QString movimientoId, QWidget* parent = nullptr);
    const QString& movimientoId() const { return movimientoId_; }
    QCoro::Task<> _descargarPdf();

private:
    QString movimientoId_;
    DescargaPdfMovimiento* pdf_;
    ui::kit::BotonGlifo* botonPdf_ = nullptr;
};
