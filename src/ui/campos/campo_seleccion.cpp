/*
 * A picker field: a frameless line edit placed over a box this widget paints in one of three
 * looks, plus a shadowed options panel that is a child of the window and is placed below or above
 * the field. Typing, clicks and keys on the edit reach eventFilter, which opens the list through
 * abrirLista or abrirAPedido, moves the highlight and chooses an option. While the panel is open,
 * the same filter is installed on the whole application to close the panel on outside presses and
 * hides, and to follow moves. List rows are option positions in a ModeloLista that ListaMaestra
 * filters, so a choice maps straight back into opciones_. suprimida_ keeps the list shut after a
 * pick or Escape until the user edits the text or asks for it again.
 */
#include "ui/campos/campo_seleccion.h"

#include "ui/acceso/foco.h"
#include "ui/listas/lista_maestra.h"
#include "ui/superficies/sombra.h"
#include "ui/superficies/tile.h"
#include "ui/tema/colores.h"
#include "ui/tema/iconos.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>
#include <numeric>

namespace ui {

namespace {

// A key that types a visible character (not Space alone).
bool esLetra(const QKeyEvent* k)
{
    const QString t = k->text();
    // isPrint rejects keys whose text is a control character, such as Ctrl with a letter. trimmed
    // rejects text that is only whitespace.
    return !t.trimmed().isEmpty() && t.at(0).isPrint();
}

constexpr int kRelleno = 12;    // inner space of the colour style
constexpr int kMargenLista = 4; // space above and below the rows
// A row's id in the list: its option's position, so that two entries that read the same stay two.
constexpr int kRolPosicion = Qt::UserRole;

// The white raised panel that holds the choices.
class PanelLista : public QWidget {
public:
    // The same radius feeds both the shadow and the painted box, so their corners match.
    PanelLista(double radio, QWidget* parent) : QWidget(parent), radio_(radio)
    {
        setFocusPolicy(Qt::NoFocus);
        setGraphicsEffect(new EfectoSombra({14, QPointF(0, 3), QColor(0, 0, 0, 60), radio_}, this));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        ui::kit::pintarCaja(p, rect(), radio_, Qt::white, QColor(), 0);
    }

private:
    double radio_;
};

} // namespace

// The frameless edit with a transparent base shows the field's painted box through it.
CampoEdicion::CampoEdicion(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, ui::tema::color(ui::tema::textoPrincipal));
    setPalette(pal);
    setAttribute(Qt::WA_MacShowFocusRect, false);
}

void CampoEdicion::setPista(const QString& pista, const QFont& fuente, const QColor& color)
{
    pista_ = pista;
    fuentePista_ = fuente;
    colorPista_ = color;
    // The hint becomes the accessible name until the owning field sets one through setNombre.
    setAccessibleName(pista);
    update();
}

void CampoEdicion::setColorTexto(const QColor& color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Text, color);
    // The disabled text colour is set as well, so read-only or disabled text keeps the chosen
    // colour.
    pal.setColor(QPalette::Disabled, QPalette::Text, color);
    setPalette(pal);
}

void CampoEdicion::paintEvent(QPaintEvent* e)
{
    QLineEdit::paintEvent(e);
    // The hint is drawn here, after the base paint and only while the edit is empty, so it can use
    // a font and colour of its own.
    if (!text().isEmpty() || pista_.isEmpty())
        return;
    QPainter p(this);
    p.setFont(fuentePista_);
    p.setPen(colorPista_);
    const QMargins m = textMargins();
    // The hint keeps the text margins plus 2 px on each side. It keeps the edit's horizontal
    // alignment, so the centred size look also centres its hint, and it is always centred
    // vertically.
    const QRect r = rect().adjusted(m.left() + 2, m.top(), -m.right() - 2, -m.bottom());
    p.drawText(r, static_cast<int>(alignment() & ~Qt::AlignVertical_Mask) | Qt::AlignVCenter, pista_);
}

CampoSeleccion::CampoSeleccion(Estilo estilo, QWidget* parent)
    : QWidget(parent), estilo_(estilo), edicion_(new CampoEdicion(this)),
      modelo_(new ModeloLista<int>(
          [this](const int& posicion, int rol) -> QVariant {
              // A row's value is its option's position. value() gives a default option for a
              // position out of range, so such a row shows an empty text.
              if (rol == Qt::DisplayRole)
                  return opciones_.value(posicion).descripcion;
              if (rol == kRolPosicion)
                  return QString::number(posicion);
              return {};
          },
          this))
{
    // Focus given to the field goes to the edit, which also owns all key handling through the
    // filter.
    setFocusProxy(edicion_);
    setFocusPolicy(Qt::StrongFocus);
    if (estilo_ == Estilo::Formulario) {
        edicion_->setFont(ui::tema::fuente(14));
        setMinimumHeight(46);
    } else if (estilo_ == Estilo::Color) {
        edicion_->setFont(ui::tema::fuente(13, QFont::Bold));
        setMinimumHeight(40);
    } else {
        edicion_->setFont(ui::tema::fuente(12, QFont::Bold));
        edicion_->setAlignment(Qt::AlignCenter);
    }
    // Every look except Color starts with the "Talla" hint.
    setPista(estilo_ == Estilo::Color ? QStringLiteral("Seleccionar Color") : QStringLiteral("Talla"));
    edicion_->installEventFilter(this);
    // textEdited fires only for user edits and not for setText, so a pick that writes its text
    // does not reopen the list. An edit clears the suppression and opens or refilters the list.
    connect(edicion_, &QLineEdit::textEdited, this, [this](const QString& t) {
        suprimida_ = false;
        emit textoEditado(t);
        abrirLista();
    });
}

CampoSeleccion::~CampoSeleccion()
{
    // If the field is destroyed while the list is open, the application-wide filter is still
    // installed, so it is removed here. The qApp check covers destruction during application
    // shutdown.
    if (qApp)
        qApp->removeEventFilter(this);
    // The panel's parent is the window, not this field, so it is deleted here; otherwise it would
    // outlive the field.
    delete panel_.data();
}

void CampoSeleccion::setOpciones(QList<OpcionCatalogo> opciones)
{
    opciones_ = std::move(opciones);
    // The rows are the positions 0 to n−1: three options give rows 0, 1 and 2.
    QList<int> posiciones(opciones_.size());
    std::iota(posiciones.begin(), posiciones.end(), 0);
    modelo_->poner(std::move(posiciones));
    // An open list is refiltered and re-placed for the new options.
    if (listaVisible())
        refrescarLista();
}

void CampoSeleccion::setPista(const QString& pista)
{
    if (estilo_ != Estilo::Talla)
        edicion_->setPista(pista, ui::tema::fuente(estilo_ == Estilo::Formulario ? 14 : 13), ui::kit::grisClaro());
    else
        edicion_->setPista(pista, ui::tema::fuente(10), ui::kit::gris());
    // setNombre runs again so that an unnamed field's accessible name follows the new hint.
    setNombre(nombre_);
}

void CampoSeleccion::setNombre(const QString& nombre)
{
    nombre_ = nombre;
    // The picker and its edit read the same, as a text field and its edit do.
    const QString n = nombre.isEmpty() ? edicion_->pista() : nombre;
    setAccessibleName(n);
    edicion_->setAccessibleName(n);
}

void CampoSeleccion::setTexto(const QString& texto)
{
    // An unchanged text skips setText, which would otherwise reset the cursor and selection.
    if (edicion_->text() != texto)
        edicion_->setText(texto);
}

QString CampoSeleccion::texto() const { return edicion_->text(); }

void CampoSeleccion::setSoloLectura(bool soloLectura)
{
    soloLectura_ = soloLectura;
    // The edit is read-only when either flag is set, so each setter checks the other flag.
    edicion_->setReadOnly(soloLectura || soloLista_);
    edicion_->setColorTexto(soloLectura ? ui::kit::grisMedio() : ui::tema::color(ui::tema::textoPrincipal));
    edicion_->setFocusPolicy(soloLectura ? Qt::NoFocus : Qt::StrongFocus);
    if (soloLectura)
        cerrarLista();
    // zonaEdicion drops the arrow's room when the field is read-only, so the edit's geometry is
    // redone now. resizeEvent never reads its argument.
    resizeEvent(nullptr);
    update();
}

void CampoSeleccion::setSoloLista(bool soloLista)
{
    soloLista_ = soloLista;
    edicion_->setReadOnly(soloLista || soloLectura_);
    edicion_->setCursor(soloLista ? Qt::ArrowCursor : Qt::IBeamCursor);
}

void CampoSeleccion::setIconos(const QString& inicio, const QString& fin)
{
    iconoInicio_ = inicio;
    iconoFin_ = fin;
    resizeEvent(nullptr);
    update();
}

void CampoSeleccion::setMarcado(bool marcado)
{
    if (marcado_ == marcado)
        return;
    marcado_ = marcado;
    update();
}

// panel_ is cleared when the panel is deleted, so a missing panel counts as closed.
bool CampoSeleccion::listaVisible() const { return panel_ && panel_->isVisible(); }

int CampoSeleccion::filaResaltada() const
{
    bool ok = false;
    // The selection id is a position string. If the list is closed or nothing is selected, ok
    // stays false and the result is -1. Otherwise the position maps to its filtered row: with
    // positions 2 and 5 showing, selection "5" gives row 1.
    const int posicion = listaVisible() ? lista_->seleccion().toInt(&ok) : -1;
    return ok ? lista_->proxy()->mapFromSource(modelo_->index(posicion, 0)).row() : -1;
}

QSize CampoSeleccion::sizeHint() const
{
    if (estilo_ == Estilo::Formulario)
        return {250, 46};
    return estilo_ == Estilo::Color ? QSize(250, 40) : QSize(76, 32);
}

int CampoSeleccion::altoFila() const
{
    // Rows with an avatar are 44 high to fit the 24-px circle.
    if (avatarInicial_)
        return 44;
    return estilo_ != Estilo::Talla ? 36 : 30;
}

QRect CampoSeleccion::zonaEdicion() const
{
    // The arrow's room is none when read-only, 14 px in the size look and 22 px in the others.
    const int flecha = soloLectura_ ? 0 : (estilo_ == Estilo::Talla ? 14 : 22);
    if (estilo_ == Estilo::Formulario)
        return rect().adjusted(12 + (iconoInicio_.isEmpty() ? 0 : 28) - 2, 0, -12 - flecha, 0);
    if (estilo_ == Estilo::Color)
        return rect().adjusted(kRelleno - 2, 0, -(kRelleno - 2) - flecha, 0);
    // Centred text: the same room on both sides, the arrow sits in the right one.
    return rect().adjusted(2 + flecha, 0, -2 - flecha, 0);
}

void CampoSeleccion::resizeEvent(QResizeEvent*)
{
    // This is also called with nullptr from setSoloLectura and setIconos.
    edicion_->setGeometry(zonaEdicion());
    if (listaVisible())
        colocarLista();
}

void CampoSeleccion::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The filled box of the form and colour looks: red when marked, brand while typing.
    const auto pintarCajaCampo = [&] {
        QColor borde = ui::kit::lineaClara();
        double ancho = 1.0;
        if (marcado_) {
            borde = ui::tema::color(ui::tema::rojoError);
        } else if (!soloLectura_ && edicion_->hasFocus()) {
            borde = ui::kit::marca();
            ancho = 1.5;
        }
        ui::kit::pintarCaja(p, rect(), 10, ui::tema::color(ui::tema::rellenoCampo), borde, ancho);
    };
    if (estilo_ == Estilo::Formulario) {
        pintarCajaCampo();
        if (!iconoInicio_.isEmpty())
            ui::pintarGlifo(p, QRectF(12, 0, 18, height()), iconoInicio_, ui::kit::gris(), 18);
        if (!soloLectura_)
            ui::pintarGlifo(p, QRectF(width() - 12 - 20, 0, 20, height()),
                            iconoFin_.isEmpty() ? QStringLiteral("keyboard_arrow_down") : iconoFin_, ui::kit::gris(),
                            18);
    } else if (estilo_ == Estilo::Color) {
        pintarCajaCampo();
        if (!soloLectura_)
            ui::pintarGlifo(p, QRectF(width() - kRelleno - 20, 0, 20, height()), QStringLiteral("keyboard_arrow_down"),
                            ui::kit::gris(), 18);
    } else {
        // The size look has no box of its own: the keyboard's focus shows as the kit's ring.
        if (ui::kit::conMarca(edicion_))
            ui::kit::pintarFoco(p, QRectF(rect()), 6);
        if (!soloLectura_)
            ui::pintarGlifo(p, QRectF(width() - 16, 0, 14, height()), QStringLiteral("keyboard_arrow_down"),
                            ui::kit::gris(), 14);
    }
}

void CampoSeleccion::mousePressEvent(QMouseEvent* e)
{
    // The arrow and the padding belong to the field: they focus it and open the list.
    if (!soloLectura_) {
        edicion_->setFocus(Qt::MouseFocusReason);
        alPulsar();
    }
    // The press is accepted so it does not reach the parent widgets.
    e->accept();
}

// The matching release is accepted for the same reason.
void CampoSeleccion::mouseReleaseEvent(QMouseEvent* e) { e->accept(); }

bool CampoSeleccion::eventFilter(QObject* o, QEvent* e)
{
    // This filter serves two sources: the edit, always, and the whole application, only while the
    // list is open. Events from the edit are handled in this branch.
    if (o == edicion_) {
        switch (e->type()) {
        case QEvent::FocusIn: update(); break;
        case QEvent::FocusOut:
            update();
            // Losing the focus closes the list. The list never takes the focus, so a click on a
            // row does not close it this way.
            cerrarLista();
            break;
        // A press on the edit also reaches alPulsar. Returning false lets the edit still place its
        // cursor.
        case QEvent::MouseButtonPress: alPulsar(); break;
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            // In a read-only field, keys pass on to the edit untouched.
            if (soloLectura_)
                break;
            if (!listaVisible()) {
                if (teclaAbre(k)) {
                    // The opening key is consumed, so Return does not also reach the edit as
                    // returnPressed.
                    abrirAPedido();
                    return true;
                }
                // In a closed set, a typed letter opens the list and jumps to the first entry
                // starting with it. The edit is read-only there, so the letter would not be
                // inserted anyway.
                if (soloLista_ && esLetra(k)) {
                    abrirAPedido();
                    resaltarPorInicial(k->text());
                    return true;
                }
                break;
            }
            const int filas = lista_->proxy()->rowCount();
            const int actual = filaResaltada();
            switch (k->key()) {
            // Movement is clamped: Down on the last row stays there, and with no highlight (-1)
            // Down goes to row 0. Up from -1 also gives 0.
            case Qt::Key_Down: resaltar(std::min(actual + 1, filas - 1)); return true;
            case Qt::Key_Up: resaltar(std::max(actual - 1, 0)); return true;
            // Space chooses only in a closed set; in a typed field it falls through to the edit as
            // text.
            case Qt::Key_Space:
                if (!soloLista_)
                    break;
                [[fallthrough]];
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // With no highlight, the first row is chosen. The proxy row maps back to a source
                // row, and that row is the option's position.
                elegirOpcion(lista_->proxy()->mapToSource(lista_->proxy()->index(std::max(actual, 0), 0)).row());
                return true;
            case Qt::Key_Escape:
                // Escape suppresses the list, so a later click on a typed field does not reopen it
                // until the user edits the text or presses an opening key.
                suprimida_ = true;
                cerrarLista();
                return true;
            default:
                if (soloLista_ && esLetra(k)) {
                    resaltarPorInicial(k->text());
                    return true;
                }
                break;
            }
            break;
        }
        default: break;
        }
        // Any other event passes on to the edit.
        return false;
    }
    // Application-wide, only while the list is open.
    if (!listaVisible())
        return false;
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        if (!o->isWidgetType())
            break;
        auto* w = static_cast<QWidget*>(o);
        // A press outside both the field and the panel closes the list. Presses on rows are left
        // to ListaMaestra, which reports them as activada.
        if (w != this && !isAncestorOf(w) && w != panel_ && !panel_->isAncestorOf(w))
            cerrarLista();
        break;
    }
    case QEvent::Move:
    case QEvent::Resize:
        // The panel is placed in window coordinates, so it is placed again whenever any ancestor
        // of the field moves or resizes.
        if (o->isWidgetType() && static_cast<QWidget*>(o)->isAncestorOf(this))
            colocarLista();
        break;
    case QEvent::Hide:
        // Hiding the field itself or any of its ancestors closes the list.
        if (o->isWidgetType() && (o == this || static_cast<QWidget*>(o)->isAncestorOf(this)))
            cerrarLista();
        break;
    default: break;
    }
    // Application events are never consumed; the filter only watches them.
    return false;
}

void CampoSeleccion::abrirLista()
{
    // The list opens only for a visible, focused, editable field whose list is not suppressed.
    if (soloLectura_ || suprimida_ || !edicion_->hasFocus() || !isVisible())
        return;
    refrescarLista();
}

// A press on the field: a closed choice opens and closes like a drop-down; a typed one opens
// (not after a pick, until the text changes).
void CampoSeleccion::alPulsar()
{
    if (soloLista_ && listaVisible())
        cerrarLista();
    else if (soloLista_)
        abrirAPedido();
    else
        abrirLista();
}

void CampoSeleccion::abrirAPedido()
{
    // An explicit request clears the suppression that a pick or Escape left behind.
    suprimida_ = false;
    abrirLista();
}

bool CampoSeleccion::teclaAbre(const QKeyEvent* k) const
{
    // The keypad modifier is dropped, so Enter and the Down arrow on the keypad count like the
    // main keys.
    const auto mods = k->modifiers() & ~Qt::KeypadModifier;
    // Down opens the list alone or with Alt; every other key opens it only with no modifier.
    if (k->key() == Qt::Key_Down)
        return mods == Qt::NoModifier || mods == Qt::AltModifier;
    if (mods != Qt::NoModifier)
        return false;
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return true;
    // Space is text once something is typed; in a field just entered (empty, or its text all
    // selected) it opens the list.
    case Qt::Key_Space: return soloLista_ || edicion_->text().isEmpty() || edicion_->selectedText() == edicion_->text();
    default: return false;
    }
}

void CampoSeleccion::resaltarPorInicial(const QString& texto)
{
    if (!listaVisible())
        return;
    const QAbstractItemModel* filas = lista_->proxy();
    for (int r = 0; r < filas->rowCount(); ++r)
        if (filas->index(r, 0).data().toString().startsWith(texto, Qt::CaseInsensitive)) {
            resaltar(r);
            return;
        }
}

void CampoSeleccion::cerrarLista()
{
    if (panel_)
        panel_->hide();
    // Removing the filter here means the application-wide filter is active only while the list is
    // open.
    if (qApp)
        qApp->removeEventFilter(this);
}

void CampoSeleccion::refrescarLista()
{
    // With no options there is nothing to show, so any open panel is hidden.
    if (opciones_.isEmpty()) {
        cerrarLista();
        return;
    }
    // The panel is rebuilt when it is missing or when the field has moved to another window, since
    // it must be a child of the current window to lie over the field.
    if (!panel_ || panel_->parentWidget() != window())
        crearLista();
    // A closed set offers every entry whatever the text.
    lista_->filtrar(soloLista_ ? QString() : edicion_->text());
    const QAbstractItemModel* filas = lista_->proxy();
    // A filter that matches nothing closes the list instead of showing an empty panel.
    if (filas->rowCount() == 0) {
        cerrarLista();
        return;
    }
    int actual = 0;
    // A closed set highlights the row whose text equals the current text. With duplicate texts the
    // last match wins, because the loop does not stop; a typed field starts at row 0.
    if (soloLista_)
        for (int r = 0; r < filas->rowCount(); ++r)
            if (filas->index(r, 0).data().toString() == edicion_->text())
                actual = r;
    colocarLista();
    panel_->show();
    panel_->raise();
    resaltar(actual);
    // This is the point where the application-wide filter starts watching presses, moves and hides
    // outside the field.
    qApp->installEventFilter(this);
}

void CampoSeleccion::crearLista()
{
    // Any old panel, with its list, is deleted before a new one is built for the current window.
    delete panel_.data();
    auto* panel = new PanelLista(estilo_ == Estilo::Talla ? 8 : 12, window());
    panel->setObjectName(QStringLiteral("listaOpciones"));
    auto* capa = new QVBoxLayout(panel);
    capa->setContentsMargins(0, kMargenLista, 0, kMargenLista);
    ListaMaestra::Config c;
    c.rolId = kRolPosicion;
    c.conBusqueda = false;
    c.titulo = edicion_->pista();
    // Every row gets the same height from altoFila; the bool argument is ignored.
    c.altoFila = [this](bool) { return altoFila(); };
    c.filtro = [](const QModelIndex& fila, const QString& minusculas) {
        return EditorColorTallaModelo::coincide(fila.data().toString(), minusculas);
    };
    c.pintar = [this](QPainter& p, const QRect& fila, const QModelIndex& i, const ListaMaestra::EstadoFila& e) {
        pintarOpcion(p, fila, i.data().toString(), e.seleccionada);
    };
    lista_ = new ListaMaestra(std::move(c), modelo_, panel);
    // The field keeps the keyboard: the list never takes the focus, not even from a click.
    lista_->vista()->setFocusPolicy(Qt::NoFocus);
    lista_->vista()->viewport()->setFocusPolicy(Qt::NoFocus);
    capa->addWidget(lista_);
    // A click on an option, or its press from assistive technology, chooses it.
    connect(lista_, &ListaMaestra::activada, this, [this](const QModelIndex& fila) { elegirOpcion(fila.row()); });
    // panel_ is set last; refrescarLista then filters and places the new list.
    panel_ = panel;
}

void CampoSeleccion::resaltar(int fila)
{
    const QModelIndex i = lista_->proxy()->index(fila, 0);
    // The highlight is stored by position id, so two rows with the same text stay distinct.
    lista_->setSeleccion(i.data(kRolPosicion).toString());
    lista_->vista()->scrollTo(i);
}

// A choice row: its text inset from the edge (the colour style), the highlight across the row.
void CampoSeleccion::pintarOpcion(QPainter& p, const QRect& fila, const QString& texto, bool resaltada) const
{
    if (resaltada)
        p.fillRect(fila, ui::kit::marca(0.10));
    // The text is inset 12 px in the form and colour looks and 4 px in the size look, with 4 px on
    // the right.
    QRect r = fila.adjusted((estilo_ != Estilo::Talla ? 8 : 0) + 4, 0, -4, 0);
    if (avatarInicial_) {
        // The initial in a small brand-tinted circle before the name.
        const QRectF circulo(r.left(), fila.center().y() - 12 + 0.5, 24, 24);
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ui::kit::marca(0.12));
        p.drawEllipse(circulo);
        p.setPen(ui::kit::marca());
        p.setFont(ui::tema::fuente(11, QFont::Bold));
        // A "?" stands in for the initial when the text is empty.
        p.drawText(circulo, Qt::AlignCenter, texto.isEmpty() ? QStringLiteral("?") : texto.left(1).toUpper());
        p.restore();
        // The text moves right past the 24-px circle plus a 12-px gap.
        r.setLeft(r.left() + 24 + 12);
    }
    const QFont fuente =
        estilo_ != Estilo::Talla ? ui::tema::fuente(13, QFont::Medium) : ui::tema::fuente(12, QFont::DemiBold);
    p.setFont(fuente);
    p.setPen(resaltada ? ui::kit::marca() : ui::tema::color(ui::tema::textoPrincipal));
    const int alineacion = estilo_ != Estilo::Talla ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter;
    // The text is kept to a single line and elided to the room left in the row.
    p.drawText(r, alineacion | Qt::TextSingleLine, QFontMetrics(fuente).elidedText(texto, Qt::ElideRight, r.width()));
}

void CampoSeleccion::colocarLista()
{
    if (!panel_ || !lista_)
        return;
    // The panel's height is the rows times the row height plus both margins, capped at
    // altoMaximoLista_. For example, 5 rows of 36 px give 180 + 8 = 188.
    const int h = std::min(altoMaximoLista_, lista_->proxy()->rowCount() * altoFila() + 2 * kMargenLista);
    QWidget* ventana = panel_->parentWidget();
    QPoint abajo = mapTo(ventana, QPoint(0, height() + 4));
    // Above the field when the window has no room below it but has some above.
    if (abajo.y() + h > ventana->height()) {
        const QPoint arriba = mapTo(ventana, QPoint(0, -4 - h));
        // If there is no room above either, the panel stays below the field even though the window
        // cuts it off.
        if (arriba.y() >= 0)
            abajo = arriba;
    }
    // The panel is exactly as wide as the field.
    panel_->setGeometry(QRect(abajo, QSize(width(), h)));
}

void CampoSeleccion::elegirOpcion(int opcion)
{
    // Positions outside opciones_, such as the -1 of an invalid index, are ignored.
    if (opcion < 0 || opcion >= opciones_.size())
        return;
    const OpcionCatalogo elegida = opciones_[opcion];
    // setText does not emit textEdited, so writing the chosen text neither clears suppression nor
    // reopens the list. The suppression set next keeps a later click from reopening it until the
    // user edits.
    edicion_->setText(elegida.descripcion);
    suprimida_ = true;
    cerrarLista();
    emit elegido(elegida);
}

} // namespace ui
