#include "ui/campos/campo_seleccion.h"

#include "ui/acceso/filas_accesibles.h"
#include "ui/superficies/sombra.h"
#include "ui/superficies/tile.h"
#include "ui/tema/colores.h"
#include "ui/tema/iconos.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace ui {

namespace {

// A key that types a visible character (not Space alone).
bool esLetra(const QKeyEvent* k)
{
    const QString t = k->text();
    return !t.trimmed().isEmpty() && t.at(0).isPrint();
}

constexpr int kRelleno = 12;    // inner space of the colour style
constexpr int kMargenLista = 4; // space above and below the rows

// The white raised panel that holds the choices.
class PanelLista : public QWidget {
public:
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

// A choice row: its text inset from the edge (the colour style), the highlight across the row.
class FilaOpcion : public QStyledItemDelegate {
public:
    FilaOpcion(int sangria, QObject* parent, bool avatar = false)
        : QStyledItemDelegate(parent), sangria_(sangria), avatar_(avatar)
    {}

    void paint(QPainter* p, const QStyleOptionViewItem& op, const QModelIndex& i) const override
    {
        QStyleOptionViewItem o = op;
        initStyleOption(&o, i);
        if (o.state & QStyle::State_Selected)
            p->fillRect(o.rect, o.palette.brush(QPalette::Highlight));
        p->setFont(o.font);
        p->setPen(o.palette.color((o.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
        QRect r = o.rect.adjusted(sangria_ + 4, 0, -4, 0);
        if (avatar_) {
            // The initial in a small brand-tinted circle before the name.
            const QRectF circulo(r.left(), o.rect.center().y() - 12 + 0.5, 24, 24);
            p->save();
            p->setRenderHint(QPainter::Antialiasing);
            p->setPen(Qt::NoPen);
            p->setBrush(ui::kit::marca(0.12));
            p->drawEllipse(circulo);
            p->setPen(ui::kit::marca());
            p->setFont(ui::tema::fuente(11, QFont::Bold));
            const QString inicial = o.text.isEmpty() ? QStringLiteral("?") : o.text.left(1).toUpper();
            p->drawText(circulo, Qt::AlignCenter, inicial);
            p->restore();
            r.setLeft(r.left() + 24 + 12);
        }
        p->drawText(r, static_cast<int>(o.displayAlignment),
                    o.fontMetrics.elidedText(o.text, Qt::ElideRight, r.width()));
    }

private:
    int sangria_;
    bool avatar_;
};

} // namespace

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
    setAccessibleName(pista);
    update();
}

void CampoEdicion::setColorTexto(const QColor& color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Text, color);
    pal.setColor(QPalette::Disabled, QPalette::Text, color);
    setPalette(pal);
}

void CampoEdicion::paintEvent(QPaintEvent* e)
{
    QLineEdit::paintEvent(e);
    if (!text().isEmpty() || pista_.isEmpty())
        return;
    QPainter p(this);
    p.setFont(fuentePista_);
    p.setPen(colorPista_);
    const QMargins m = textMargins();
    const QRect r = rect().adjusted(m.left() + 2, m.top(), -m.right() - 2, -m.bottom());
    p.drawText(r, static_cast<int>(alignment() & ~Qt::AlignVertical_Mask) | Qt::AlignVCenter, pista_);
}

CampoSeleccion::CampoSeleccion(Estilo estilo, QWidget* parent)
    : QWidget(parent), estilo_(estilo), edicion_(new CampoEdicion(this))
{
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
    setPista(estilo_ == Estilo::Color ? QStringLiteral("Seleccionar Color") : QStringLiteral("Talla"));
    edicion_->installEventFilter(this);
    connect(edicion_, &QLineEdit::textEdited, this, [this](const QString& t) {
        suprimida_ = false;
        emit textoEditado(t);
        abrirLista();
    });
}

CampoSeleccion::~CampoSeleccion()
{
    if (qApp)
        qApp->removeEventFilter(this);
    delete panel_.data();
}

void CampoSeleccion::setOpciones(QList<OpcionCatalogo> opciones)
{
    opciones_ = std::move(opciones);
    if (listaVisible())
        refrescarLista();
}

void CampoSeleccion::setPista(const QString& pista)
{
    if (estilo_ != Estilo::Talla)
        edicion_->setPista(pista, ui::tema::fuente(estilo_ == Estilo::Formulario ? 14 : 13), ui::kit::grisClaro());
    else
        edicion_->setPista(pista, ui::tema::fuente(10), ui::kit::gris());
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
    if (edicion_->text() != texto)
        edicion_->setText(texto);
}

QString CampoSeleccion::texto() const { return edicion_->text(); }

void CampoSeleccion::setSoloLectura(bool soloLectura)
{
    soloLectura_ = soloLectura;
    edicion_->setReadOnly(soloLectura || soloLista_);
    edicion_->setColorTexto(soloLectura ? ui::kit::grisMedio() : ui::tema::color(ui::tema::textoPrincipal));
    edicion_->setFocusPolicy(soloLectura ? Qt::NoFocus : Qt::StrongFocus);
    if (soloLectura)
        cerrarLista();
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

bool CampoSeleccion::listaVisible() const { return panel_ && panel_->isVisible(); }

QStringList CampoSeleccion::textosLista() const
{
    QStringList out;
    if (listaVisible())
        for (const auto& o : visibles_)
            out << o.descripcion;
    return out;
}

int CampoSeleccion::filaResaltada() const { return listaVisible() ? lista_->currentRow() : -1; }

QWidget* CampoSeleccion::panelLista() const { return panel_; }

QSize CampoSeleccion::sizeHint() const
{
    if (estilo_ == Estilo::Formulario)
        return {250, 46};
    return estilo_ == Estilo::Color ? QSize(250, 40) : QSize(76, 32);
}

int CampoSeleccion::altoFila() const
{
    if (avatarInicial_)
        return 44;
    return estilo_ != Estilo::Talla ? 36 : 30;
}

QRect CampoSeleccion::zonaEdicion() const
{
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
    edicion_->setGeometry(zonaEdicion());
    if (listaVisible())
        colocarLista();
}

void CampoSeleccion::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (estilo_ == Estilo::Formulario) {
        QColor borde = ui::kit::lineaClara();
        double ancho = 1.0;
        if (marcado_) {
            borde = ui::tema::color(ui::tema::rojoError);
        } else if (!soloLectura_ && edicion_->hasFocus()) {
            borde = ui::kit::marca();
            ancho = 1.5;
        }
        ui::kit::pintarCaja(p, rect(), 10, ui::tema::color(ui::tema::rellenoCampo), borde, ancho);
        if (!iconoInicio_.isEmpty())
            ui::pintarGlifo(p, QRectF(12, 0, 18, height()), iconoInicio_, ui::kit::gris(), 18);
        if (!soloLectura_)
            ui::pintarGlifo(p, QRectF(width() - 12 - 20, 0, 20, height()),
                            iconoFin_.isEmpty() ? QStringLiteral("keyboard_arrow_down") : iconoFin_, ui::kit::gris(),
                            18);
    } else if (estilo_ == Estilo::Color) {
        QColor borde = ui::kit::lineaClara();
        double ancho = 1.0;
        if (marcado_) {
            borde = ui::tema::color(ui::tema::rojoError);
        } else if (!soloLectura_ && edicion_->hasFocus()) {
            borde = ui::kit::marca();
            ancho = 1.5;
        }
        ui::kit::pintarCaja(p, rect(), 10, ui::tema::color(ui::tema::rellenoCampo), borde, ancho);
        if (!soloLectura_)
            ui::pintarGlifo(p, QRectF(width() - kRelleno - 20, 0, 20, height()), QStringLiteral("keyboard_arrow_down"),
                            ui::kit::gris(), 18);
    } else if (!soloLectura_) {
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
    e->accept();
}

void CampoSeleccion::mouseReleaseEvent(QMouseEvent* e) { e->accept(); }

bool CampoSeleccion::eventFilter(QObject* o, QEvent* e)
{
    if (o == edicion_) {
        switch (e->type()) {
        case QEvent::FocusIn: update(); break;
        case QEvent::FocusOut:
            update();
            cerrarLista();
            break;
        case QEvent::MouseButtonPress: alPulsar(); break;
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            if (soloLectura_)
                break;
            if (!listaVisible()) {
                if (teclaAbre(k)) {
                    abrirAPedido();
                    return true;
                }
                if (soloLista_ && esLetra(k)) {
                    abrirAPedido();
                    resaltarPorInicial(k->text());
                    return true;
                }
                break;
            }
            const int filas = lista_->count();
            switch (k->key()) {
            case Qt::Key_Down: lista_->setCurrentRow(std::min(lista_->currentRow() + 1, filas - 1)); return true;
            case Qt::Key_Up: lista_->setCurrentRow(std::max(lista_->currentRow() - 1, 0)); return true;
            case Qt::Key_Space:
                if (!soloLista_)
                    break;
                [[fallthrough]];
            case Qt::Key_Return:
            case Qt::Key_Enter: elegirFila(std::max(lista_->currentRow(), 0)); return true;
            case Qt::Key_Escape:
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
        if (w != this && !isAncestorOf(w) && w != panel_ && !panel_->isAncestorOf(w))
            cerrarLista();
        break;
    }
    case QEvent::Move:
    case QEvent::Resize:
        if (o->isWidgetType() && static_cast<QWidget*>(o)->isAncestorOf(this))
            colocarLista();
        break;
    case QEvent::Hide:
        if (o->isWidgetType() && (o == this || static_cast<QWidget*>(o)->isAncestorOf(this)))
            cerrarLista();
        break;
    default: break;
    }
    return false;
}

void CampoSeleccion::abrirLista()
{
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
    suprimida_ = false;
    abrirLista();
}

bool CampoSeleccion::teclaAbre(const QKeyEvent* k) const
{
    const auto mods = k->modifiers() & ~Qt::KeypadModifier;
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
    for (int i = 0; i < visibles_.size(); ++i)
        if (visibles_[i].descripcion.startsWith(texto, Qt::CaseInsensitive)) {
            lista_->setCurrentRow(i);
            return;
        }
}

void CampoSeleccion::cerrarLista()
{
    if (panel_)
        panel_->hide();
    if (qApp)
        qApp->removeEventFilter(this);
}

void CampoSeleccion::refrescarLista()
{
    visibles_ = soloLista_ ? opciones_ : EditorColorTallaModelo::filtrar(opciones_, edicion_->text());
    if (visibles_.isEmpty()) {
        cerrarLista();
        return;
    }
    QWidget* ventana = window();
    if (!panel_ || panel_->parentWidget() != ventana) {
        delete panel_.data();
        auto* panel = new PanelLista(estilo_ == Estilo::Talla ? 8 : 12, ventana);
        panel->setObjectName(QStringLiteral("listaOpciones"));
        auto* capa = new QVBoxLayout(panel);
        capa->setContentsMargins(0, kMargenLista, 0, kMargenLista);
        lista_ = new QListWidget(panel);
        lista_->setFocusPolicy(Qt::NoFocus);
        lista_->viewport()->setFocusPolicy(Qt::NoFocus);
        lista_->setFrameShape(QFrame::NoFrame);
        lista_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        lista_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        lista_->setUniformItemSizes(true);
        lista_->setAccessibleName(edicion_->pista());
        QPalette pal = lista_->palette();
        pal.setColor(QPalette::Base, Qt::transparent);
        pal.setColor(QPalette::Highlight, ui::kit::marca(0.10));
        pal.setColor(QPalette::HighlightedText, ui::kit::marca());
        pal.setColor(QPalette::Text, ui::tema::color(ui::tema::textoPrincipal));
        lista_->setPalette(pal);
        lista_->viewport()->setAutoFillBackground(false);
        lista_->setFont(estilo_ != Estilo::Talla ? ui::tema::fuente(13, QFont::Medium)
                                                 : ui::tema::fuente(12, QFont::DemiBold));
        lista_->setItemDelegate(new FilaOpcion(estilo_ != Estilo::Talla ? 8 : 0, lista_, avatarInicial_));
        capa->addWidget(lista_);
        connect(lista_, &QListWidget::itemClicked, this,
                [this](QListWidgetItem* item) { elegirFila(lista_->row(item)); });
        // An option's press from assistive technology chooses it, as a click does.
        new FilasAccesibles(lista_, [this](const QModelIndex& i) { elegirFila(i.row()); });
        panel_ = panel;
    }
    lista_->clear();
    const int alto = altoFila();
    for (const auto& o : visibles_) {
        auto* item = new QListWidgetItem(o.descripcion, lista_);
        item->setSizeHint(QSize(0, alto));
        const Qt::Alignment alineacion =
            estilo_ != Estilo::Talla ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::Alignment(Qt::AlignCenter);
        item->setTextAlignment(alineacion);
    }
    int actual = 0;
    if (soloLista_)
        for (int i = 0; i < visibles_.size(); ++i)
            if (visibles_[i].descripcion == edicion_->text())
                actual = i;
    lista_->setCurrentRow(actual);
    colocarLista();
    panel_->show();
    panel_->raise();
    qApp->installEventFilter(this);
}

void CampoSeleccion::colocarLista()
{
    if (!panel_ || !lista_)
        return;
    const int h = std::min(altoMaximoLista_, lista_->count() * altoFila() + 2 * kMargenLista);
    QWidget* ventana = panel_->parentWidget();
    QPoint abajo = mapTo(ventana, QPoint(0, height() + 4));
    // Above the field when the window has no room below it but has some above.
    if (abajo.y() + h > ventana->height()) {
        const QPoint arriba = mapTo(ventana, QPoint(0, -4 - h));
        if (arriba.y() >= 0)
            abajo = arriba;
    }
    panel_->setGeometry(QRect(abajo, QSize(width(), h)));
}

void CampoSeleccion::elegirFila(int fila)
{
    if (fila < 0 || fila >= visibles_.size())
        return;
    const OpcionCatalogo opcion = visibles_[fila];
    edicion_->setText(opcion.descripcion);
    suprimida_ = true;
    cerrarLista();
    emit elegido(opcion);
}

} // namespace ui
