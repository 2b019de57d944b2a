#pragma once
// The "Producción" destination: the open ("Vigente") and closed ("Historial") production
// orders, searchable, beside the chosen order's detail (wide) or as cards that open the detail
// as a page (narrow); a configuration of the master-detail template.
#include "models/produccion_lista_model.h"
#include "screens/produccion_abierta.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QRect>
#include <QVariantMap>
#include <QWidget>

namespace ui {
class MaestroDetalle;
template <typename T> class ModeloLista;
} // namespace ui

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

private:
    // One row of the list: the record and its search keys, lower-cased once per load.
    struct Fila {
        ProduccionLista p;
        QString modelo, id, mes;
    };

    QCoro::Task<void> _cargarDatos(bool mostrarCargando = false);
    const ProduccionLista* _registro(const QString& id) const;
    QWidget* _nuevoDetalle(const QString& id) const;
    QCoro::Task<QWidget*> _detalle(QString id);
    QCoro::Task<void> _abrirNuevaProduccion(bool isMobile);
    ProduccionAbierta _mapaDetalle(const ProduccionLista& p) const;
    QString _estadoTab() const;
    static QString _formatDate(const QString& texto);

    QWidget* _buildSidebarHeader();

    ui::ModeloLista<Fila>* modelo_;
    ui::MaestroDetalle* maestro_ = nullptr;
    QPointer<QWidget> botonNueva_;
};
