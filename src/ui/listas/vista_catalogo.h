#pragma once
// The catalogues' look of the list-screen template (garment types, sizes, colours, stages): the
// records of one tab in one list across the width, no detail; a tap on a row does nothing. From
// 700 wide: a tool bar (title, tab switch, actions, the create button) over the list; below: a
// title bar with the actions, the tabs across the width, the list. An empty tab shows the icon
// over the text; the create action shows on the first tab only.
//
// The texts come from the template's MaestroDetalle::Config: tituloAncho (the title), tabs (two),
// textoAgregar (the wide button's label, the narrow action's tooltip), iconoVacio and textoVacio
// (an empty tab). The rows' texts are the model's DisplayRole.
#include "ui/listas/maestro_detalle.h"
#include "ui/listas/vista_listado.h"
#include "ui/tema/tema.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractButton;
class QPainter;
class QStackedWidget;

namespace ui {

class BarraTitulo;
class SegmentoTab;
namespace kit {
class VigiaAncho;
}

class VistaCatalogo : public VistaListado {
    Q_OBJECT
public:
    static constexpr int kUmbral = 700;

    struct Aspecto {
        QString iconoCrear = QStringLiteral("add"); // the wide button's icon
        // The plain list's rows: a rounded square in the colour at 8 % holding the icon, or, with
        // colorCirculo, a circle of the colour it gives for the row's text.
        QString iconoFila;
        QRgb colorFila = tema::marca;
        std::function<QColor(const QString& descripcion)> colorCirculo;
        int pixelesNombre = 14;
        QFont::Weight pesoNombre = QFont::DemiBold;
        // The list area of a layout in place of the plain list.
        std::function<QWidget*(bool ancho)> area;
        // Controls put before the create action of a layout (the screen keeps them up to date).
        std::function<QList<QWidget*>(bool ancho)> acciones;
        // A load starts; a finished load's rows are in place (for a screen's own list area).
        std::function<void()> alCargar;
        std::function<void()> alMostrar;
    };

    // The texts are those of textos (see above); modelo holds the rows.
    VistaCatalogo(const MaestroDetalle::Config& textos, Aspecto aspecto, QAbstractItemModel* modelo,
                  QWidget* parent = nullptr);
    ~VistaCatalogo() override;

    int tab() const override { return tab_; }
    int umbral() const override { return kUmbral; }
    int empezarCarga(bool mostrarCargando = true) override;
    bool vigente(int generacion) const override { return generacion == generacion_; }
    bool llenar(int generacion, const std::function<void()>& cambiar) override;
    void reemplazar(const std::function<void()>& cambiar) override;

    bool esAncho() const { return ancho_; }
    // As a tap on a tab: the current one does nothing; the other one switches.
    void setTab(int tab);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void _construir();
    QWidget* _lista();
    QWidget* _barraAncha();
    QWidget* _interruptor();
    QWidget* _pestana(int indice);
    QWidget* _vacio();
    void _pintarFila(QPainter& p, const QRect& fila, const QString& texto, bool divisor) const;
    void _actualizarTabs();
    void _actualizarCuerpo();
    void _revisarAncho();
    void _crear();

    QString titulo_, etiquetaCrear_, iconoVacio_, textoVacio_;
    QStringList textosTabs_;
    Aspecto aspecto_;
    QAbstractItemModel* modelo_;
    int tab_ = 0;
    bool cargando_ = true;
    int generacion_ = 0;
    bool puedeVolver_ = false;
    bool volverLeido_ = false;

    bool ancho_ = true;
    kit::VigiaAncho* vigia_ = nullptr;
    QWidget* cuerpo_ = nullptr;
    QStackedWidget* area_ = nullptr;
    BarraTitulo* barra_ = nullptr;
    QList<SegmentoTab*> tabs_;
    QAbstractButton* crear_ = nullptr;
    QAbstractButton* volver_ = nullptr;
};

} // namespace ui
