#pragma once
// The parts of the production detail (header, counters, stage route), each built once for one
// layout, wide or narrow, and updated in place by the screen. Only the detail's own files use
// them.
#include "models/produccion_progreso_model.h"
#include "models/produccion_resumen_model.h"
#include "ui/superficies/tile.h"

#include <QColor>
#include <QLabel>
#include <QList>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>

class QAbstractButton;
class QLabel;
class QLayout;
class QScrollArea;
class QVBoxLayout;
class EtapaTimelineItem;
namespace ui::kit {
class Chip;
class Glifo;
class TextoRecortado;
class Tile;
class TileBoton;
} // namespace ui::kit

namespace detalle {

// The titles that select the document sheet a card opens.
inline const QString kPedido = QStringLiteral("Detalle del Pedido");
inline const QString kCorte = QStringLiteral("Detalle de Corte");
inline const QString kDespacho = QStringLiteral("Detalle de Despacho");

// Fills the widget's background with the colour.
using ui::kit::conFondo;

} // namespace detalle

// The header: back control, icon, name and client, id and month chips, the PDF and notes
// controls, the start and delivery dates.
class DetalleProduccionCabecera : public QWidget {
    Q_OBJECT
public:
    struct Datos {
        QString nombre, cliente, id, mes, inicio, entrega;
    };
    DetalleProduccionCabecera(bool estrecho, bool puedeVolver, QWidget* parent = nullptr);
    void mostrar(const Datos& d);
    // Wide: a spinner stands in the PDF control's place; narrow: the PDF icon spins. Keyboard focus
    // stays with the control.
    void setGenerandoPdf(bool generando);

signals:
    void volverPulsado();
    void pdfPulsado();
    void notasPulsado();

private:
    QWidget* _buildMiniDate(const QString& label, QLabel** valor);
    ui::kit::Chip* _buildHeaderChip(const QColor& color);

    bool estrecho_;
    ui::kit::TextoRecortado* nombre_ = nullptr;
    ui::kit::TextoRecortado* cliente_ = nullptr;
    ui::kit::Chip* id_ = nullptr;
    ui::kit::Chip* mes_ = nullptr;
    QLabel* inicio_ = nullptr;
    QLabel* entrega_ = nullptr;
    QAbstractButton* pdf_ = nullptr;
    QWidget* pdfOcupado_ = nullptr;
};

// The counters: "Resumen" with the order, cut and dispatch cards, then "Control de movimientos"
// with the "EN MÁQUINA" and "EN EXTERNOS" cards. Wide, one column; narrow, the document cards
// compact in one row.
class DetalleProduccionResumen : public QWidget {
    Q_OBJECT
public:
    explicit DetalleProduccionResumen(bool estrecho, QWidget* parent = nullptr);
    // Without a summary every figure reads 0. habilitados: the order, cut and dispatch cards in
    // that order; movimientos: both history buttons.
    void mostrar(const std::optional<ProduccionResumen>& resumen, const std::array<bool, 3>& habilitados,
                 bool movimientos);

    // The tables that draw the cards (in the source file).
    struct Tarjeta;
    struct TarjetaMovimientos;

signals:
    void documentoPulsado(const QString& titulo);
    void movimientosPulsado();
    void movimientosExternosPulsado();

private:
    void _buildInspectorCard(std::size_t i, QVBoxLayout* columna, QLayout* fila);
    void _buildMovimientosCard(std::size_t i, QVBoxLayout* columna);

    bool estrecho_;
    std::array<ui::kit::TileBoton*, 3> documentos_{};
    std::array<ui::kit::Glifo*, 3> iconos_{};
    std::array<QLabel*, 3> valores_{};
    struct Movimientos {
        QLabel* cifra = nullptr;
        QList<QLabel*> metricas;
        QLabel* asignados = nullptr;
        ui::kit::Tile* tag = nullptr;
        QAbstractButton* boton = nullptr;
    };
    std::array<Movimientos, 2> movimientos_{};
};

// The stage route with its title and, while the route is empty, the plan door. Wide: the rows
// scroll on their own under a rule; narrow: they are laid out in full.
class DetalleProduccionRuta : public QWidget {
    Q_OBJECT
public:
    explicit DetalleProduccionRuta(bool estrecho, QWidget* parent = nullptr);
    // Rows whose stage is unchanged are kept as they are.
    void mostrar(const QList<ProduccionProgresoDetalle>& etapas, bool privilegiado, bool avanzando);
    void setAvanzando(bool avanzando);

signals:
    void definirPulsado();
    void finalizarPulsado();
    void fechaPulsada(const ProduccionProgresoDetalle& etapa);
    void comentarioPulsado(const ProduccionProgresoDetalle& etapa);

private:
    QWidget* _buildEmptyTimeline();
    EtapaTimelineItem* _buildConnectedTimelineItem(const ProduccionProgresoDetalle& etapa, bool ultimo,
                                                   bool privilegiado, bool avanzando);

    QAbstractButton* definir_ = nullptr;
    QWidget* vacia_ = nullptr;
    QWidget* lista_ = nullptr; // the rows, or the scroll area that holds them
    QVBoxLayout* filas_ = nullptr;
    QList<EtapaTimelineItem*> items_;
    QList<ProduccionProgresoDetalle> etapas_;
    bool privilegiado_ = false;
};
