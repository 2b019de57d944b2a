#pragma once
// The "Producción" destination: the open ("Vigente") and closed ("Historial") production
// orders, searchable, beside the chosen order's detail (wide) or as cards that open the detail
// as a page (narrow).
#include "models/produccion_lista_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>

class QLineEdit;
class QVBoxLayout;
class DetalleProduccionScreen;

namespace ui::kit {
class VigiaAncho;
}

class ProduccionScreen : public QWidget {
    Q_OBJECT
public:
    explicit ProduccionScreen(QWidget* parent = nullptr);
    ~ProduccionScreen() override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QCoro::Task<void> _cargarDatos();
    void _filtrar(const QString& texto);
    void _cambiarTab(int indice);
    void _seleccionar(const ProduccionLista& p);
    QCoro::Task<void> _abrirNuevaProduccion(bool isMobile);
    QCoro::Task<void> _abrirDetalleMobile(ProduccionLista p);
    QVariantMap _mapaDetalle(const ProduccionLista& p) const;
    QString _estadoTab() const;
    static QString _formatDate(const QString& texto);

    void _construir();
    void _redibujar();
    void _redibujarLista();
    void _redibujarPanel();
    QWidget* _buildSidebarHeader(bool isMobile = false);
    QWidget* _buildSimpleTab(const QString& texto, int indice);
    QWidget* _buildListItemDesktop(const ProduccionLista& p);
    QWidget* _buildListItemMobile(const ProduccionLista& p);
    QWidget* _buildEmptyState();

    // State
    QList<ProduccionLista> todas_;
    QList<ProduccionLista> mostradas_;
    bool cargando_ = true;
    std::optional<ProduccionLista> seleccionada_;
    QString busqueda_;
    int tabIndex_ = 0;
    // A newer load makes older ones stale.
    int generacion_ = 0;

    // Widgets of the current layout
    bool ancho_ = true;
    QPointer<QWidget> contenido_;
    QPointer<QLineEdit> buscador_;
    QPointer<QWidget> botonNueva_;
    QList<QPointer<QWidget>> tabs_;
    QPointer<QWidget> areaLista_;
    QPointer<QWidget> panel_;
    QPointer<DetalleProduccionScreen> detalle_;
    QPointer<QWidget> vacio_;
    ui::kit::VigiaAncho* vigia_;
};
