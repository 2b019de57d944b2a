/*
 * Builds the production-stage screen on the shared catalogue base, replacing its list area with a
 * drag-to-reorder list and adding a save action. _configuracion hooks the base's area, action,
 * load and show callbacks to this screen. A drag reaches _onReorder, which moves the record, marks
 * the order as modified and redraws every row. "Guardar orden" sends a copy of the current order
 * through ui::form::guardar. The counter cambios_ is shared by loads and moves, so a save clears
 * the mark only if nothing changed while it ran.
 */
#include "screens/configuracion/gestion_etapas_screen.h"

#include "services/etapas_service.h"
#include "ui/botones/boton.h"
#include "ui/formularios/guardado.h"
#include "ui/listas/lista_reordenable.h"
#include "ui/superficies/snack_bar.h"
#include "ui/superficies/tile.h"
#include "ui/textos/texto_recortado.h"
#include "widgets/sheets/nueva_etapa_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>

namespace {

constexpr QRgb kVerde = ui::tema::verdeTarea;
constexpr QRgb kAzul = ui::tema::azulBaja;
constexpr QRgb kGrisClaro = ui::tema::gris400;
constexpr QRgb kTextoOscuro = ui::tema::gris900;

GestionEtapasScreen::Config configuracion()
{
    GestionEtapasScreen::Config c;
    c.nombre = QStringLiteral("Etapas");
    c.tituloAncho = QStringLiteral("Etapas de producción");
    c.tabs = {QStringLiteral("Activas"), QStringLiteral("Inactivas")};
    c.textoAgregar = QStringLiteral("Añadir etapa");
    c.iconoVacio = QStringLiteral("layers_clear");
    c.textoVacio = QStringLiteral("No hay etapas en esta categoría");
    c.comoCatalogo();
    c.listar = [](QString estado) { return EtapasService::instance().getEtapas(std::move(estado)); };
    c.formulario = [] { return new NuevaEtapaSheet; };
    c.anchoFormulario = 450;
    return c;
}

// Shows the one-based place: index 0 reads "1.".
QLabel* posicion(int index)
{
    auto* l = ui::etiqueta(QString::number(index + 1) + QLatin1Char('.'), ui::tema::fuente(13, QFont::Bold),
                           ui::tema::color(kGrisClaro));
    l->setObjectName(QStringLiteral("posicion"));
    l->setMinimumWidth(28);
    return l;
}

ui::kit::TextoRecortado* nombre(const QString& texto)
{
    auto* t = new ui::kit::TextoRecortado(texto, 1);
    t->setObjectName(QStringLiteral("descripcion"));
    t->setFont(ui::tema::fuente(14, QFont::DemiBold));
    t->setColor(ui::tema::color(kTextoOscuro));
    // An Ignored horizontal policy lets the row shrink below the text's natural width.
    t->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return t;
}

// The place number and the name; the list puts the drag handle after them.
QWidget* filaEtapa(const Etapa& etapa, int index, const QMargins& margenes)
{
    auto* fila = new QWidget;
    // The object name carries the stage id and the accessible name the shown place, for example
    // "3. " plus the name for index 2.
    fila->setObjectName(QStringLiteral("filaEtapa_") + etapa.id);
    fila->setAccessibleName(QString::number(index + 1) + QStringLiteral(". ") + etapa.descripcion);
    auto* h = new QHBoxLayout(fila);
    h->setContentsMargins(margenes);
    h->setSpacing(12);
    h->addWidget(posicion(index));
    h->addWidget(nombre(etapa.descripcion), 1);
    return fila;
}

} // namespace

// The stages' own list area and save action, and what a load does to a moved order (all of them
// called only once the screen is built).
GestionEtapasScreen::Config GestionEtapasScreen::_configuracion(GestionEtapasScreen* s)
{
    Config c = configuracion();
    ui::VistaCatalogo::Aspecto& a = *c.catalogo;
    a.area = [s](bool ancho) { return s->_buildGridContent(ancho); };
    a.acciones = [s](bool ancho) { return QList<QWidget*>{s->_buildGuardar(ancho)}; };
    a.alCargar = [s] { ++s->cambios_; };
    a.alMostrar = [s] { s->_mostrar(); };
    return c;
}

// The base gets Diferido, and _iniciar is called only here in the body, once cambios_, lista_ and
// guardar_ exist for the hooks to use.
GestionEtapasScreen::GestionEtapasScreen(QWidget* parent) : PantallaMaestraDe(_configuracion(this), parent, Diferido{})
{
    _iniciar();
}

void GestionEtapasScreen::_mostrar()
{
    // A load drops an order that was not saved.
    ++cambios_;
    _ordenModificado = false;
    _redibujarFilas();
    _actualizarGuardar();
}

QWidget* GestionEtapasScreen::_buildGridContent(bool ancho)
{
    // Remembered so later redraws pick the wide or narrow row builder without being told the
    // layout again.
    listaAncha_ = ancho;
    // _buildReorderableList
    lista_ = new ui::ListaReordenable;
    lista_->setObjectName(QStringLiteral("listaEtapas"));
    lista_->setAccessibleName(QStringLiteral("Etapas"));
    lista_->setTextoManija(QStringLiteral("Mover etapa"));
    lista_->setColorManija(ui::tema::color(kGrisClaro));
    // Wide: separators and a lifted row while dragging. Narrow: spaced white cards with no lift.
    if (ancho) {
        lista_->setIconoManija(QStringLiteral("drag_indicator"));
        lista_->setMargenes(QMargins(24, 16, 24, 24));
        lista_->setColorSeparador(ui::tema::color(ui::tema::gris200));
        lista_->setElevarAlArrastrar(true);
    } else {
        lista_->setIconoManija(QStringLiteral("drag_handle"));
        lista_->setMargenes(QMargins(16, 12, 16, 16));
        lista_->setEspaciado(8);
        lista_->setTarjetaFila(Qt::white, ui::tema::color(ui::tema::gris300), 10);
        lista_->setElevarAlArrastrar(false);
    }
    // Every finished drag reaches _onReorder, which reorders the records themselves, not only the
    // widgets.
    connect(lista_, &ui::ListaReordenable::reordenada, this, &GestionEtapasScreen::_onReorder);
    auto* desplazable = ui::kit::desplazable(lista_, QStringLiteral("desplazableEtapas"));
    // Filled from the records already loaded; lista_ was just set, so the redraw is not skipped.
    _redibujarFilas();
    return desplazable;
}

QWidget* GestionEtapasScreen::_buildGuardar(bool ancho)
{
    // Wide gets a text button and narrow a 48-pixel glyph. Both call _guardarOrden and are kept in
    // guardar_ so _actualizarGuardar can update either.
    if (ancho) {
        auto a = ui::kit::Boton::aspecto(ui::kit::Boton::Tipo::Texto, ui::tema::color(kVerde), 14, 40);
        a.peso = QFont::Bold;
        auto* b = new ui::kit::Boton(QStringLiteral("Guardar orden"), QStringLiteral("save"), a);
        b->setObjectName(QStringLiteral("guardarOrden"));
        connect(b, &QAbstractButton::clicked, this, [this] { _guardarOrden(); });
        guardar_ = b;
    } else {
        auto* b = new ui::kit::BotonGlifo(QStringLiteral("save"), 24, ui::tema::color(kVerde),
                                          QStringLiteral("Guardar orden"));
        b->setObjectName(QStringLiteral("guardarOrden"));
        b->setLado(48);
        connect(b, &QAbstractButton::clicked, this, [this] { _guardarOrden(); });
        guardar_ = b;
    }
    // Applied at once, so a new button starts hidden unless an order is already pending.
    _actualizarGuardar();
    return guardar_;
}

void GestionEtapasScreen::_actualizarGuardar()
{
    // Before the action is built, or after it is destroyed and the QPointer is null, there is
    // nothing to update.
    if (!guardar_)
        return;
    // Shown only while an order is pending. During a save it shows busy and is disabled, which
    // together with the check in _guardarOrden prevents a second save at once.
    guardar_->setVisible(_ordenModificado);
    if (auto* b = qobject_cast<ui::kit::Boton*>(guardar_.data()))
        b->setOcupado(_isSaving);
    else if (auto* g = qobject_cast<ui::kit::BotonGlifo*>(guardar_.data()))
        g->setOcupado(_isSaving);
    guardar_->setEnabled(!_isSaving);
}

QWidget* GestionEtapasScreen::_buildRowEtapa(const Etapa& etapa, int index)
{
    QWidget* fila = filaEtapa(etapa, index, QMargins(16, 16, 8, 16));
    auto* marca = ui::etiqueta(QStringLiteral("Orden modificado"), ui::tema::fuente(12, QFont::Normal, true),
                               ui::tema::color(kAzul));
    marca->setObjectName(QStringLiteral("ordenModificado"));
    // Every redraw rebuilds this label, so after a move every wide row shows it, and after a
    // completed save or a load none does.
    marca->setVisible(_ordenModificado);
    fila->layout()->addWidget(marca);
    return fila;
}

QWidget* GestionEtapasScreen::_buildRowEtapaMobile(const Etapa& etapa, int index)
{
    // The narrow card never shows "Orden modificado": only its save action tells.
    return filaEtapa(etapa, index, QMargins(16, 14, 4, 14));
}

void GestionEtapasScreen::_redibujarFilas()
{
    if (!lista_)
        return;
    // Rows are rebuilt from scratch so each place number matches the record's current index.
    lista_->limpiar();
    const QList<Etapa>& etapas = registros();
    for (int i = 0; i < etapas.size(); ++i)
        lista_->agregarFila(listaAncha_ ? _buildRowEtapa(etapas[i], i) : _buildRowEtapaMobile(etapas[i], i));
}

void GestionEtapasScreen::_onReorder(int oldIndex, int newIndex)
{
    // Marked even when the stage lands where it was; moves are taken while a save runs.
    ui::moverElemento(_registros(), oldIndex, newIndex);
    _ordenModificado = true;
    ++cambios_;
    _redibujarFilas();
    _actualizarGuardar();
}

QCoro::Task<void> GestionEtapasScreen::_guardarOrden()
{
    if (!_ordenModificado || _isSaving)
        co_return;
    // self tells whether the screen was destroyed during the await; enviado keeps the counter as
    // it was when the order left.
    QPointer self(this);
    const int enviado = cambios_;
    // No toast either way: a refusal keeps the order marked for another press.
    auto guardado = ui::form::guardar(
        this,
        [this](bool ocupado) {
            _isSaving = ocupado;
            _actualizarGuardar();
        },
        {.cierra = false, .consola = QStringLiteral("Error al guardar el orden: ")},
        [etapas = registros()] { return EtapasService::instance().ordenarEtapas(etapas); });
    const bool guardada = co_await std::move(guardado);
    if (!self || !guardada)
        co_return;
    // A move or load since the order was sent keeps what is shown marked.
    if (cambios_ == enviado) {
        _ordenModificado = false;
        _redibujarFilas();
        _actualizarGuardar();
    }
    // Reached on every successful save, even when a later move kept the order marked.
    ui::SnackBar::mostrar(this, QStringLiteral("Nuevo orden guardado"), ui::tema::color(kVerde));
}
