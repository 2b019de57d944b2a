#pragma once
// The "Producción" destination: the open ("Vigente") and closed ("Historial") production
// orders, searchable, beside the chosen order's detail (wide) or as cards that open the detail
// as a page (narrow).
#include "models/produccion_lista_model.h"
#include "screens/produccion_abierta.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QVariantMap>
#include <QWidget>
#include <optional>

class QHBoxLayout;
class DetalleProduccionScreen;

namespace ui {
class ListaMaestra;
template <typename T> class ModeloLista;
} // namespace ui

namespace ui::kit {
class VigiaAncho;
}

class ProduccionScreen : public QWidget {
    Q_OBJECT
public:
    explicit ProduccionScreen(QWidget* parent = nullptr);
    ~ProduccionScreen() override;

    // Where a row's texts go inside its card, and the texts as they fit (elided); the painter
    // draws exactly this. tarjeta is the row's rectangle without margenFila.
    struct FilaDispuesta {
        QRect modelo, fecha, cliente, etapa;
        QString textoModelo, textoFecha, textoCliente, textoEtapa;
    };
    static FilaDispuesta disponerFila(const QRect& tarjeta, bool ancho, const ProduccionLista& p);
    static QMargins margenFila(bool ancho);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    // One row of the list: the record and its search keys, lower-cased once per load.
    struct Fila {
        ProduccionLista p;
        QString modelo, id, mes;
    };

    QCoro::Task<void> _cargarDatos(bool mostrarCargando = false);
    void _cambiarTab(int indice);
    void _seleccionar(const ProduccionLista& p);
    void _activar(const QModelIndex& fila);
    QCoro::Task<void> _abrirNuevaProduccion(bool isMobile);
    QCoro::Task<void> _abrirDetalleMobile(ProduccionLista p);
    ProduccionAbierta _mapaDetalle(const ProduccionLista& p) const;
    QString _estadoTab() const;
    static QString _formatDate(const QString& texto);

    void _construir();
    void _redibujar();
    void _redibujarPanel();
    QWidget* _buildSidebarHeader();
    QWidget* _buildSimpleTab(const QString& texto, int indice);
    QWidget* _buildEmptyState();

    // State
    std::optional<ProduccionLista> seleccionada_;
    int tabIndex_ = 0;

    // The list lives as long as the screen and moves between the two layouts.
    ui::ModeloLista<Fila>* modelo_;
    ui::ListaMaestra* lista_;
    QPointer<QWidget> botonNueva_;
    QList<QPointer<QWidget>> tabs_;

    // Widgets of the current layout
    bool ancho_ = true;
    QPointer<QWidget> contenido_;
    QPointer<QWidget> panel_;
    QPointer<DetalleProduccionScreen> detalle_;
    QPointer<QWidget> vacio_;
    ui::kit::VigiaAncho* vigia_;
};
