/*
 * Builds the parts of a detail pane from caption and value text: the head, icon rows, the badge
 * and the footer's pairs. Each value is tied to its caption by rotular, so a screen reader names
 * it by its own text with the caption as its label, and envolver makes values wrap to the pane's
 * width. Rows, badge and footer are made without a parent and get one when a layout takes them;
 * montar then stacks a scrolling content area over the footer.
 */
#include "ui/textos/filas_detalle.h"

#include "ui/botones/glifo.h"
#include "ui/superficies/tile.h"
#include "ui/tema/colores.h"
#include "ui/tema/tema.h"
#include "ui/textos/texto_recortado.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace ui::kit;

namespace ui::detalle {

namespace {

// A value that wraps within the pane's width; a long unbroken one is cut at the pane's edge
// instead of widening the pane. The policy keeps the height-for-width that word wrap sets: a
// label without it gets its preferred height, taller than its lines in a wide pane (the text
// floats below its caption) and shorter than them in a narrow one.
void envolver(QLabel* v)
{
    v->setWordWrap(true);
    QSizePolicy politica(QSizePolicy::Ignored, QSizePolicy::Preferred);
    politica.setHeightForWidth(true);
    v->setSizePolicy(politica);
}

} // namespace

QVBoxLayout* columna(QWidget* contenido)
{
    auto* l = new QVBoxLayout(contenido);
    l->setContentsMargins(32, 28, 32, 16);
    l->setSpacing(12);
    return l;
}

QLabel* valorSeleccionable(const QString& texto, int pixeles, QFont::Weight peso, const QColor& color)
{
    auto* v = etiqueta(texto, pixeles, peso, color);
    envolver(v);
    // Selectable by mouse and keyboard; the I-beam cursor shows that the text can be selected.
    v->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    v->setCursor(Qt::IBeamCursor);
    return v;
}

void cabecera(QVBoxLayout* l, const QString& caption, const QString& titulo)
{
    auto* c = etiqueta(caption, 12, QFont::Medium, gris());
    c->setObjectName(QStringLiteral("captionDetalle"));
    l->addWidget(c);
    auto* t = valorSeleccionable(titulo, 24, QFont::Bold, casiNegro());
    t->setObjectName(QStringLiteral("tituloDetalle"));
    rotular(c, t);
    l->addWidget(t);
}

void cabeceraConInsignia(QVBoxLayout* l, const QString& caption, const QString& titulo, const QString& icono,
                         const QString& insignia)
{
    cabecera(l, caption, titulo);
    l->addWidget(_buildDocumentBadge(icono, insignia), 0, Qt::AlignLeft);
    l->addSpacing(8);
    l->addWidget(linea(Qt::Horizontal, lineaSuave(), l->parentWidget()));
    l->addSpacing(4);
}

void filaSiRegistrado(QVBoxLayout* l, const QString& icono, const QString& caption, const QString& valor)
{
    // Only an empty string or exactly "No registrado" is skipped; a value of spaces or "no
    // registrado" in lower case still makes a row.
    if (valor.isEmpty() || valor == QLatin1String("No registrado"))
        return;
    l->addWidget(_buildDataRow(icono, caption, valor));
}

QWidget* _buildMeta(const QString& caption, const QString& valor)
{
    auto* w = new QWidget();
    w->setObjectName(QStringLiteral("meta"));
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    auto* c = etiqueta(caption, 11, QFont::DemiBold, gris(), w);
    l->addWidget(c);
    auto* v = etiqueta(valor, 13, QFont::Bold, marca(), w);
    v->setObjectName(QStringLiteral("valorMeta"));
    // The Ignored width policy lets a long name or date wrap within its half of the footer instead
    // of pushing the other pair aside.
    envolver(v);
    // Beside a pair whose value wraps to more lines, this one stays under its caption.
    v->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    rotular(c, v);
    l->addWidget(v);
    return w;
}

QWidget* _buildDataRow(const QString& icono, const QString& caption, const QString& valor)
{
    auto* w = new QWidget();
    w->setObjectName(QStringLiteral("filaDato"));
    auto* f = new QHBoxLayout(w);
    f->setContentsMargins(0, 8, 0, 8);
    f->setSpacing(16);
    // Top-aligned so the icon stays beside the caption when the value wraps to several lines.
    f->addWidget(new Glifo(icono, 22, gris(), w), 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    auto* c = etiqueta(caption, 12, QFont::Medium, gris(), w);
    col->addWidget(c);
    auto* v = valorSeleccionable(valor, 15, QFont::Medium, casiNegro());
    v->setObjectName(QStringLiteral("valorDato"));
    rotular(c, v);
    col->addWidget(v);
    // Stretch 1 gives the text column the width the icon leaves, which is the width the value
    // wraps to.
    f->addLayout(col, 1);
    return w;
}

QWidget* _buildDocumentBadge(const QString& icono, const QString& texto)
{
    auto* caja = new Tile();
    caja->setObjectName(QStringLiteral("badge"));
    caja->setAspecto(ui::tema::color(ui::tema::gris100), lineaClara(), 8);
    auto* l = new QHBoxLayout(caja);
    l->setContentsMargins(10, 6, 12, 6);
    l->setSpacing(8);
    l->addWidget(new Glifo(icono, 16, gris(), caja));
    // The badge's text undoes envolver's wrap and Ignored width: it keeps its whole one-line
    // width, so the badge grows with its text; the left alignment in cabeceraConInsignia keeps the
    // badge from stretching.
    auto* t = valorSeleccionable(texto, 13, QFont::DemiBold, grisOscuro());
    t->setWordWrap(false);
    t->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    t->setObjectName(QStringLiteral("textoBadge"));
    l->addWidget(t);
    return caja;
}

QWidget* _buildFooter(const QString& registradoPor, const QString& fechaRegistro)
{
    auto* pie = new QWidget();
    pie->setObjectName(QStringLiteral("pieDetalle"));
    auto* col = new QVBoxLayout(pie);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(linea(Qt::Horizontal, lineaSuave(), pie));
    auto* f = new QHBoxLayout;
    f->setContentsMargins(32, 16, 32, 20);
    f->setSpacing(24);
    f->addWidget(_buildMeta(QStringLiteral("Registrado por"), registradoPor), 1);
    f->addWidget(_buildMeta(QStringLiteral("Fecha de registro"), fechaRegistro), 1);
    col->addLayout(f);
    return pie;
}

void montar(QWidget* vista, QWidget* contenido, QWidget* pie, int franja)
{
    conFondo(vista, Qt::white);
    auto* l = new QVBoxLayout(vista);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    // Stretch 1 gives the scroll area all spare height, so the footer keeps its own height at the
    // bottom and stays in view however long the content is.
    l->addWidget(ui::kit::desplazable(contenido, {}, vista), 1);
    l->addWidget(pie);
    // Zero or less adds nothing; a positive franja leaves a blank strip below the footer.
    if (franja > 0)
        l->addSpacing(franja);
}

} // namespace ui::detalle
