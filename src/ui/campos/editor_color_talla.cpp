/*
 * Builds the colour-by-size editor's widgets from an EditorColorTallaModelo: EditorColorTalla
 * keeps one Tarjeta per group, and each Tarjeta keeps one Celda per size, laid out by the wrapping
 * FlujoLayout. Widgets never touch the model's lists; they look up the current position of their
 * group and cell by key and call the model's methods, which emit cambiado. sincronizar, connected
 * to cambiado, matches cards to groups by key, and each Tarjeta::actualizar does the same for its
 * cells: it reuses, creates or drops widgets, and lays them out again only when membership or
 * order changed. The config presets set what each screen may edit or remove.
 */
#include "ui/campos/editor_color_talla.h"

#include "ui/acceso/foco.h"
#include "ui/botones/boton.h"
#include "ui/botones/glifo.h"
#include "ui/campos/campo_seleccion.h"
#include "ui/superficies/tile.h"
#include "ui/tema/colores.h"
#include "ui/tema/iconos.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

namespace ui {

// The order form takes every default: everything editable and removable, and the line before the
// remove-card button only in the wide layout.
EditorColorTallaConfig EditorColorTallaConfig::pedido() { return {}; }

EditorColorTallaConfig EditorColorTallaConfig::corte()
{
    EditorColorTallaConfig c;
    // The cutting form differs from the order form only here: the line before the remove-card
    // button shows in the narrow layout too.
    c.lineaAntesDeQuitar = Linea::Siempre;
    return c;
}

EditorColorTallaConfig EditorColorTallaConfig::despacho()
{
    EditorColorTallaConfig c;
    // Dispatch locks every field and drops every add and remove control, so its cards only show
    // the colour, the cells and the subtotals; with no remove-card button, the line setting has
    // nothing to stand before.
    c.colorEditable = false;
    c.tallaEditable = false;
    c.cantidadEditable = false;
    c.quitarGrupo = false;
    c.quitarCelda = false;
    c.agregarCelda = false;
    c.marcarGrupos = false;
    c.lineaAntesDeQuitar = Linea::Nunca;
    c.iconoCabecera = QStringLiteral("local_shipping");
    c.pistaColor = QStringLiteral("Color");
    return c;
}

EditorColorTallaConfig EditorColorTallaConfig::movimiento(bool prellenado)
{
    EditorColorTallaConfig c;
    // A prefilled movement keeps its colour and sizes as given and has no add tile; quantities and
    // the remove buttons stay available in both cases.
    c.colorEditable = !prellenado;
    c.tallaEditable = !prellenado;
    c.agregarCelda = !prellenado;
    c.marcarGrupos = false;
    c.pistaColor = prellenado ? QStringLiteral("Color") : QStringLiteral("Seleccionar Color");
    c.colorMitadDelAncho = true;
    c.anchoCeldaAngosta = 100;
    c.separacionTarjetas = 24;
    return c;
}

namespace {

// Cell geometry: a 32-high size row, a 1-pixel divider and a 40-high quantity box inside 1-pixel
// borders, so 1 + 32 + 1 + 40 + 1 = 75.
constexpr int kAltoCelda = 75;
constexpr int kAltoLineaTalla = 32;
constexpr int kAltoCantidad = 40;
// Width the remove-cell button takes from the end of the size row, when that button exists.
constexpr int kAnchoQuitarCelda = 24;

// Lays its items out left to right, wrapping onto further lines.
class FlujoLayout : public QLayout {
public:
    explicit FlujoLayout(QWidget* parent, int espacio) : QLayout(parent), espacio_(espacio) {}
    ~FlujoLayout() override
    {
        // Deletes only the layout items; the widgets they wrap stay children of their parent.
        while (auto* item = takeAt(0))
            delete item;
    }
    void addItem(QLayoutItem* item) override { items_.append(item); }
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int i) const override { return i >= 0 && i < items_.size() ? items_[i] : nullptr; }
    QLayoutItem* takeAt(int i) override { return i >= 0 && i < items_.size() ? items_.takeAt(i) : nullptr; }
    // Items keep their size hints and nothing stretches; the height follows from the width, which
    // parents read through heightForWidth.
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    // Runs the placement without moving anything, to measure the height a given width needs.
    int heightForWidth(int w) const override { return colocar(QRect(0, 0, w, 0), false); }
    void setGeometry(const QRect& r) override
    {
        QLayout::setGeometry(r);
        colocar(r, true);
    }
    QSize sizeHint() const override { return minimumSize(); }
    // The largest minimum among the items plus the margins, so the layout can narrow down to one
    // item per line.
    QSize minimumSize() const override
    {
        QSize s;
        for (auto* item : items_)
            s = s.expandedTo(item->minimumSize());
        const QMargins m = contentsMargins();
        return s + QSize(m.left() + m.right(), m.top() + m.bottom());
    }

private:
    // Places items left to right from the top-left of the area inside the margins and starts a new
    // line when the next item would cross the right edge; an item on an empty line is placed even
    // when it is wider than the area. Example: width 300 with side margins 16 gives x from 16 to
    // 283; 100-wide cells 8 apart land at 16 and 124, and the third (232 + 100 > 284) wraps.
    int colocar(const QRect& r, bool aplicar) const
    {
        const QMargins m = contentsMargins();
        const QRect zona = r.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
        int x = zona.x();
        int y = zona.y();
        int altoLinea = 0;
        for (auto* item : items_) {
            // Hidden widgets, such as a cell hidden before its deletion, take no room.
            if (item->isEmpty())
                continue;
            const QSize s = item->sizeHint();
            if (x + s.width() > zona.right() + 1 && altoLinea > 0) {
                x = zona.x();
                y += altoLinea + espacio_;
                altoLinea = 0;
            }
            if (aplicar)
                item->setGeometry(QRect(QPoint(x, y), s));
            x += s.width() + espacio_;
            altoLinea = std::max(altoLinea, s.height());
        }
        // Height from the top of r through the bottom margin: one 75-high line with a top margin
        // of 14 and a bottom margin of 16 gives 14 + 75 + 16 = 105.
        return y + altoLinea - r.y() + m.bottom();
    }

    QList<QLayoutItem*> items_;
    int espacio_;
};

// The group number in its tinted badge.
class Insignia : public QWidget {
public:
    explicit Insignia(QWidget* parent) : QWidget(parent)
    {
        setFixedSize(22, 22);
        // Clicks pass through to the card header beneath it, so a tap on the number also folds the
        // card.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("numeroTarjeta"));
    }
    void setNumero(int n)
    {
        // An unchanged number skips the repaint and the accessible-name update; actualizar calls
        // this on every model change.
        if (numero_ == n)
            return;
        numero_ = n;
        setAccessibleName(QString::number(n));
        update();
    }
    int numero() const { return numero_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        ui::kit::pintarCaja(p, rect(), 6, ui::kit::marca(0.10), QColor(), 0);
        p.setFont(ui::tema::fuente(12, QFont::Bold));
        p.setPen(ui::kit::marca());
        p.drawText(rect(), Qt::AlignCenter, QString::number(numero_));
    }

private:
    int numero_ = 0;
};

// A thin vertical line.
class LineaVertical : public QWidget {
public:
    explicit LineaVertical(QWidget* parent) : QWidget(parent)
    {
        setFixedSize(1, 24);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), ui::kit::lineaClara()); }
};

// The "+" tile after the last cell.
QAbstractButton* botonAgregarTalla(QWidget* parent)
{
    // As tall as a cell, so it lines up in the flow. Tab focus only, so a click on it does not
    // take focus from a quantity being typed.
    ui::kit::Boton::Aspecto a;
    a.alto = kAltoCelda;
    a.glifo = 20;
    a.avance = 20;
    a.margen = 20;
    a.fondo = Qt::white;
    a.fondoEncima = ui::kit::marca(0.04);
    a.borde = ui::kit::lineaClara();
    a.tinta = ui::kit::gris();
    a.foco = ui::kit::marca();
    a.encimaConFoco = true;
    auto* b = new ui::kit::Boton(QString(), QStringLiteral("add"), a, parent);
    b->setFixedSize(40, kAltoCelda);
    b->setObjectName(QStringLiteral("agregarTalla"));
    b->setAccessibleName(QStringLiteral("Agregar talla"));
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

} // namespace

// One size-and-quantity cell.
class EditorColorTalla::Celda : public QWidget {
public:
    // Holds keys, not positions: every action looks up the group and cell indexes again, because
    // removals and inserts shift positions. The cell is a descendant of the editor, so editor_
    // outlives it.
    Celda(EditorColorTalla* editor, quint64 claveGrupo, const TallaCantidadForm& celda, QWidget* parent)
        : QWidget(parent), editor_(editor), claveGrupo_(claveGrupo), clave_(celda.clave)
    {
        const auto& cfg = editor->config();
        setObjectName(QStringLiteral("celdaTalla"));
        const int ancho = editor->angosto() ? cfg.anchoCeldaAngosta : cfg.anchoCelda;
        setFixedSize(ancho, kAltoCelda);

        talla_ = new CampoSeleccion(CampoSeleccion::Estilo::Talla, this);
        talla_->setObjectName(QStringLiteral("campoTalla"));
        talla_->setSoloLectura(!cfg.tallaEditable);
        // A size shows only once it has been picked (or filled in).
        talla_->setTexto(celda.tallaId ? celda.tallaTexto : QString());
        // The size field spans the cell minus its two 1-pixel borders and the remove button: 100 -
        // 2 - 24 = 74 at the default width.
        const int anchoTalla = ancho - 2 - (cfg.quitarCelda ? kAnchoQuitarCelda : 0);
        talla_->setGeometry(1, 1, anchoTalla, kAltoLineaTalla);
        if (cfg.quitarCelda) {
            auto* quitar = new ui::kit::BotonGlifo(QStringLiteral("close"), 12, ui::kit::gris(),
                                                   QStringLiteral("Quitar talla"), this);
            quitar->setObjectName(QStringLiteral("quitarTalla"));
            quitar->setCapa(ui::kit::BotonGlifo::Capa::Propia);
            quitar->setTamano(QSize(kAnchoQuitarCelda, kAltoLineaTalla));
            // Right-aligned inside the right border and level with the size field.
            quitar->move(ancho - 1 - kAnchoQuitarCelda, 1);
            // Removing the last cell also removes its group, and removing the last group adds a
            // fresh one; all of that happens in the model, and the widgets follow through
            // sincronizar.
            connect(quitar, &QAbstractButton::clicked, this, [this] {
                const int g = modelo()->indiceGrupo(claveGrupo_);
                modelo()->_eliminarTallaDeGrupo(g, modelo()->indiceCelda(g, clave_));
            });
        }

        cantidad_ = new CampoEdicion(this);
        cantidad_->setObjectName(QStringLiteral("campoCantidad"));
        cantidad_->setAlignment(Qt::AlignCenter);
        cantidad_->setFont(ui::tema::fuente(15, QFont::Bold));
        cantidad_->setPista(QStringLiteral("0"), ui::tema::fuente(15, QFont::Bold), ui::kit::gris());
        cantidad_->setAccessibleName(QStringLiteral("Cantidad"));
        cantidad_->setInputMethodHints(Qt::ImhPreferNumbers);
        cantidad_->setText(celda.cantidadTexto);
        cantidad_->setGeometry(1, kAltoLineaTalla + 2, ancho - 2, kAltoCantidad);
        // A frameless edit: the keyboard's focus shows as the kit's ring over it.
        ui::kit::marcarFoco(cantidad_, 6);
        // A read-only quantity also leaves the Tab order, and its text turns grey.
        if (!cfg.cantidadEditable) {
            cantidad_->setReadOnly(true);
            cantidad_->setFocusPolicy(Qt::NoFocus);
            cantidad_->setColorTexto(ui::kit::grisMedio());
        }

        // Typing only stores the text; the size's id is set only by a pick (elegido).
        connect(talla_, &CampoSeleccion::textoEditado, this, [this](const QString& t) {
            const int g = modelo()->indiceGrupo(claveGrupo_);
            modelo()->escribirTalla(g, modelo()->indiceCelda(g, clave_), t);
        });
        connect(talla_, &CampoSeleccion::elegido, this, [this](const OpcionCatalogo& o) {
            const int g = modelo()->indiceGrupo(claveGrupo_);
            modelo()->elegirTalla(g, modelo()->indiceCelda(g, clave_), o);
            // The caret goes on to the quantity once the pick has settled; the timer dies with the cell.
            QTimer::singleShot(editor_->config().retardoFocoMs, cantidad_, [c = QPointer<CampoEdicion>(cantidad_)] {
                if (c)
                    c->setFocus(Qt::OtherFocusReason);
            });
        });
        // textEdited fires for user edits and not for setText, so filling the field in the
        // constructor writes nothing back to the model.
        connect(cantidad_, &QLineEdit::textEdited, this, [this](const QString& t) {
            const int g = modelo()->indiceGrupo(claveGrupo_);
            modelo()->escribirCantidad(g, modelo()->indiceCelda(g, clave_), t);
        });
    }

    quint64 clave() const { return clave_; }

    void actualizar(const TallaCantidadForm& celda, const QString& color)
    {
        // The options are read again on each update, so lists set on the model reach existing
        // cells at the next change.
        talla_->setOpciones(modelo()->tallas());
        // Every cell reads "Cantidad" on its own: the name says which colour and size it counts.
        QString nombre = QStringLiteral("Cantidad");
        // Example: colour " Rojo " and size "M" give "Cantidad de Rojo, talla M"; with no colour
        // it reads "Cantidad, talla M".
        if (!color.trimmed().isEmpty())
            nombre += QStringLiteral(" de ") + color.trimmed();
        if (!celda.tallaTexto.trimmed().isEmpty())
            nombre += QStringLiteral(", talla ") + celda.tallaTexto.trimmed();
        cantidad_->setAccessibleName(nombre);
        // Repaints only when the error mark changes.
        if (marcada_ != celda.hasError) {
            marcada_ = celda.hasError;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        ui::kit::pintarCaja(p, rect(), 8, Qt::white,
                            marcada_ ? ui::tema::color(ui::tema::rojoError) : ui::kit::lineaClara(),
                            marcada_ ? 1.5 : 1.0);
        // The divider between the size row and the quantity, at y = 33.
        p.fillRect(QRect(1, kAltoLineaTalla + 1, width() - 2, 1), ui::kit::lineaClara());
    }

private:
    EditorColorTallaModelo* modelo() const { return editor_->modelo(); }

    EditorColorTalla* editor_;
    quint64 claveGrupo_;
    quint64 clave_;
    CampoSeleccion* talla_;
    CampoEdicion* cantidad_;
    bool marcada_ = false;
};

// One colour-group card.
class EditorColorTalla::Tarjeta : public QWidget {
public:
    // Like the cell, the card holds its group's key and resolves the group's position on each
    // action.
    Tarjeta(EditorColorTalla* editor, const GrupoColorForm& grupo, QWidget* parent)
        : QWidget(parent), editor_(editor), clave_(grupo.clave)
    {
        const auto& cfg = editor->config();
        const bool angosto = editor->angosto();
        setObjectName(QStringLiteral("tarjetaGrupo"));
        auto* columna = new QVBoxLayout(this);
        // Room for the faint shadow around the card.
        columna->setContentsMargins(kSombra, kSombra, kSombra, kSombra + 1);
        columna->setSpacing(0);

        cabecera_ = new QWidget(this);
        cabecera_->setObjectName(QStringLiteral("cabeceraTarjeta"));
        cabecera_->setCursor(Qt::PointingHandCursor);
        // The filter turns taps on the header's empty areas into fold and unfold; see eventFilter.
        cabecera_->installEventFilter(this);
        auto* fila = new QHBoxLayout(cabecera_);
        fila->setContentsMargins(angosto ? 10 : 16, 8, angosto ? 6 : 10, 8);
        fila->setSpacing(angosto ? 6 : 10);
        insignia_ = new Insignia(cabecera_);
        fila->addWidget(insignia_);
        flecha_ = new ui::kit::Glifo(QStringLiteral("keyboard_arrow_down"), 20, ui::kit::grisMedio(), cabecera_);
        fila->addWidget(flecha_);
        // The narrow layout drops the header icon to save width.
        if (!angosto)
            fila->addWidget(new ui::kit::Glifo(cfg.iconoCabecera, 20, ui::kit::marca(0.7), cabecera_));

        color_ = new CampoSeleccion(CampoSeleccion::Estilo::Color, cabecera_);
        color_->setObjectName(QStringLiteral("campoColor"));
        color_->setPista(cfg.pistaColor);
        color_->setSoloLectura(!cfg.colorEditable);
        color_->setTexto(grupo.colorId ? grupo.colorTexto : QString());
        // Three layouts for the colour field: narrow takes all the free width, colorMitadDelAncho
        // shares it evenly with a blank stretch, and otherwise it is fixed at 250 with the rest
        // left blank.
        if (angosto) {
            fila->addWidget(color_, 1);
            // Widens the gap after the colour field by 8 minus the row spacing, which is 2 pixels
            // with the narrow spacing of 6.
            fila->addSpacing(8 - fila->spacing());
        } else if (cfg.colorMitadDelAncho) {
            fila->addWidget(color_, 1);
            fila->addStretch(1);
        } else {
            color_->setFixedWidth(250);
            fila->addWidget(color_);
            fila->addStretch(1);
        }

        subtotal_ = new QLabel(cabecera_);
        subtotal_->setObjectName(QStringLiteral("subtotalTarjeta"));
        subtotal_->setFont(ui::tema::fuente(14, QFont::DemiBold));
        QPalette pal = subtotal_->palette();
        pal.setColor(QPalette::WindowText, ui::kit::marca());
        subtotal_->setPalette(pal);
        fila->addWidget(subtotal_);

        // The line shows always, or in the wide layout only with SoloAncho, and never without a
        // remove-card button.
        const bool linea = cfg.lineaAntesDeQuitar == EditorColorTallaConfig::Linea::Siempre ||
                           (cfg.lineaAntesDeQuitar == EditorColorTallaConfig::Linea::SoloAncho && !angosto);
        if (linea && cfg.quitarGrupo)
            fila->addWidget(new LineaVertical(cabecera_));
        if (cfg.quitarGrupo) {
            auto* quitar = new ui::kit::BotonGlifo(QStringLiteral("close"), 20, ui::tema::color(ui::tema::rojoQuitar),
                                                   QStringLiteral("Quitar tarjeta"), cabecera_);
            quitar->setObjectName(QStringLiteral("quitarTarjeta"));
            quitar->setCapa(ui::kit::BotonGlifo::Capa::Propia);
            if (angosto)
                quitar->setTamano(QSize(24, 24));
            fila->addWidget(quitar);
            // Removing the only card leaves the model with a fresh group, so at least one card
            // stays on screen.
            connect(quitar, &QAbstractButton::clicked, this,
                    [this] { modelo()->_eliminarGrupo(modelo()->indiceGrupo(clave_)); });
        }
        columna->addWidget(cabecera_);

        cuerpo_ = new QWidget(this);
        cuerpo_->setObjectName(QStringLiteral("cuerpoTarjeta"));
        // Cells sit 8 pixels apart, both across and down.
        flujo_ = new FlujoLayout(cuerpo_, 8);
        flujo_->setContentsMargins(angosto ? 12 : 16, 14, angosto ? 12 : 16, 16);
        // The add tile is created once and goes back at the end of the flow each time the cells
        // are laid out again.
        if (cfg.agregarCelda) {
            agregar_ = botonAgregarTalla(cuerpo_);
            connect(agregar_, &QAbstractButton::clicked, this,
                    [this] { modelo()->_agregarTallaAlGrupo(modelo()->indiceGrupo(clave_)); });
        }
        columna->addWidget(cuerpo_);

        connect(color_, &CampoSeleccion::textoEditado, this,
                [this](const QString& t) { modelo()->escribirColor(modelo()->indiceGrupo(clave_), t); });
        connect(color_, &CampoSeleccion::elegido, this,
                [this](const OpcionCatalogo& o) { modelo()->elegirColor(modelo()->indiceGrupo(clave_), o); });
    }

    quint64 clave() const { return clave_; }

    void actualizar(const GrupoColorForm& grupo, int posicion)
    {
        // Positions count from 0 and the badge counts from 1.
        insignia_->setNumero(posicion + 1);
        color_->setOpciones(modelo()->colores());
        // The red mark on the colour field needs both the config switch and the group's error
        // flag, so the dispatch and movement forms never show it.
        color_->setMarcado(editor_->config().marcarGrupos && grupo.hasError);
        const qint64 subtotal = EditorColorTallaModelo::_calcularSubtotalGrupo(grupo);
        // "12 un." in the narrow layout, "Subtotal: 12 un." in the wide one.
        const QString cifra = QString::number(subtotal) + QStringLiteral(" un.");
        subtotal_->setText(editor_->angosto() ? cifra : QStringLiteral("Subtotal: ") + cifra);
        // Only a change of state touches the arrow, the body and the paint. The card starts
        // expanded, so a group that arrives folded flips on its first update.
        if (expandida_ != grupo.isExpanded) {
            expandida_ = grupo.isExpanded;
            flecha_->setNombre(expandida_ ? QStringLiteral("keyboard_arrow_down")
                                          : QStringLiteral("keyboard_arrow_right"));
            cuerpo_->setVisible(expandida_);
            update();
        }

        // Cells: keep the widget of every cell that is still there, in the model's order.
        QHash<quint64, Celda*> antes;
        for (auto* c : std::as_const(celdas_))
            antes.insert(c->clave(), c);
        QList<Celda*> ahora;
        for (const auto& celda : grupo.tallas) {
            // take removes each reused cell from antes, so only the cells whose keys are gone stay
            // behind.
            Celda* w = antes.take(celda.clave);
            if (!w)
                w = new Celda(editor_, clave_, celda, cuerpo_);
            w->actualizar(celda, grupo.colorTexto);
            ahora.append(w);
        }
        for (auto* viejo : std::as_const(antes)) {
            // Hidden at once so the flow skips it; the deletion itself waits for the event loop.
            viejo->hide();
            viejo->deleteLater();
        }
        // The layout is rebuilt only when membership or order changed, so typing leaves it alone
        // and focus and caret stay put. Deleting the layout items leaves the widgets alive, and
        // show() is needed because widgets created under a visible parent start hidden.
        if (ahora != celdas_) {
            while (flujo_->count() > 0)
                delete flujo_->takeAt(0);
            for (auto* w : std::as_const(ahora)) {
                flujo_->addWidget(w);
                w->show();
            }
            if (agregar_)
                flujo_->addWidget(agregar_);
            celdas_ = ahora;
        }
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // A tap on the header outside its controls folds or unfolds the card: the press must
        // reach the header itself (the controls keep theirs).
        if (o == cabecera_ && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease) &&
            static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            if (e->type() == QEvent::MouseButtonPress) {
                pulsada_ = true;
            } else if (std::exchange(pulsada_, false)) {
                modelo()->alternarExpandido(modelo()->indiceGrupo(clave_));
            }
            return true;
        }
        return QWidget::eventFilter(o, e);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Inset by the shadow margins (2, and 3 at the bottom), so the shadow has room around the
        // box.
        const QRectF caja = QRectF(rect()).adjusted(kSombra, kSombra, -kSombra, -kSombra - 1);
        ui::kit::pintarCaja(p, caja, 12, Qt::white, QColor(), 0, true);
        // The header band: top corners follow the card, lower ones square while expanded.
        const QRectF banda = QRectF(cabecera_->geometry()).adjusted(0.5, 0.5, -0.5, 0);
        QPainterPath camino;
        camino.addRoundedRect(caja.adjusted(0.5, 0.5, -0.5, -0.5), 11.5, 11.5);
        QPainterPath recorte;
        recorte.addRect(banda);
        // Filling the rounded card shape clipped to the header's rectangle rounds the band's top
        // corners, while the rectangle cuts its bottom straight.
        p.fillPath(camino.intersected(recorte), ui::tema::color(ui::tema::gris50));
        // The divider under the header shows only while the body is shown.
        if (expandida_)
            p.fillRect(QRectF(banda.left(), banda.bottom() - 1, banda.width(), 1), ui::kit::lineaClara());
        p.setPen(QPen(ui::kit::lineaClara(), 1));
        p.setBrush(Qt::NoBrush);
        // The outline is drawn last so the band's fill cannot cover it.
        p.drawRoundedRect(caja.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }

private:
    // Shadow margin on each side; the bottom gets one pixel more.
    static constexpr int kSombra = 2;
    EditorColorTallaModelo* modelo() const { return editor_->modelo(); }

    EditorColorTalla* editor_;
    quint64 clave_;
    QWidget* cabecera_;
    QWidget* cuerpo_;
    FlujoLayout* flujo_;
    Insignia* insignia_;
    ui::kit::Glifo* flecha_;
    CampoSeleccion* color_;
    QLabel* subtotal_;
    QAbstractButton* agregar_ = nullptr;
    QList<Celda*> celdas_;
    bool expandida_ = true;
    bool pulsada_ = false;
};

EditorColorTalla::EditorColorTalla(EditorColorTallaModelo* modelo, EditorColorTallaConfig config, bool angosto,
                                   QWidget* parent)
    : QWidget(parent), modelo_(modelo), config_(std::move(config)), angosto_(angosto), capa_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("editorColorTalla"));
    capa_->setContentsMargins(0, 0, 0, 0);
    capa_->setSpacing(config_.separacionTarjetas - 6); // the cards keep a few pixels for their shadow
    // The flag cambiado carries is not used here: every change, structural or not, syncs the whole
    // view again.
    connect(modelo_, &EditorColorTallaModelo::cambiado, this, &EditorColorTalla::sincronizar);
    // Builds the cards for whatever the model already holds.
    sincronizar();
}

EditorColorTalla::~EditorColorTalla() = default;

QWidget* EditorColorTalla::tarjeta(int g) const
{
    // g is a position in the model's order; a card deleted in the meantime comes back as nullptr
    // through its QPointer.
    if (g < 0 || g >= orden_.size())
        return nullptr;
    return tarjetas_.value(orden_[g]);
}

// Matches cards to groups by key, as Tarjeta::actualizar does for cells: keep, create or drop.
// Each card is updated with its current position, so badges renumber after a removal.
void EditorColorTalla::sincronizar()
{
    const auto& grupos = modelo_->grupos();
    // A copy, so take() can strip out the reused cards and leave only those to delete.
    QHash<quint64, QPointer<Tarjeta>> antes = tarjetas_;
    QHash<quint64, QPointer<Tarjeta>> ahora;
    QList<quint64> orden;
    for (int g = 0; g < grupos.size(); ++g) {
        const auto& grupo = grupos[g];
        QPointer<Tarjeta> t = antes.take(grupo.clave);
        if (!t)
            t = new Tarjeta(this, grupo, this);
        t->actualizar(grupo, g);
        ahora.insert(grupo.clave, t);
        orden.append(grupo.clave);
    }
    for (const auto& vieja : std::as_const(antes)) {
        // The QPointer skips cards that are already gone.
        if (vieja) {
            // Later: the press that removed it may still be on the call stack.
            capa_->removeWidget(vieja);
            vieja->hide();
            vieja->deleteLater();
        }
    }
    // Lays out again only on a change of order or membership: every card of the new order leaves
    // the layout and goes back in sequence, and show() reveals the new ones, which start hidden
    // under a visible editor.
    if (orden != orden_) {
        for (const auto& clave : std::as_const(orden))
            capa_->removeWidget(ahora.value(clave));
        for (const auto& clave : std::as_const(orden)) {
            capa_->addWidget(ahora.value(clave));
            ahora.value(clave)->show();
        }
        orden_ = orden;
    }
    tarjetas_ = ahora;
}

} // namespace ui
