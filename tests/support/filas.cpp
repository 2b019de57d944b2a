#include "filas.h"

#include "ui/textos/texto_recortado.h"

#include <QAbstractItemView>
#include <QAccessibleInterface>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>

namespace {

// The view's accessible list. The toolkit's own table (views without rows of their own) is told
// that its model may have changed: without an active screen reader Qt sends it no model events,
// and its cached rows would still show the earlier model.
QAccessibleInterface* tabla(QAbstractItemView* vista)
{
    QAccessibleInterface* i = vista ? QAccessible::queryAccessibleInterface(vista) : nullptr;
    if (!i)
        return nullptr;
    if (i->tableInterface()) {
        QAccessibleTableModelChangeEvent reinicio(vista, QAccessibleTableModelChangeEvent::ModelReset);
        i->tableInterface()->modelChange(&reinicio);
    }
    return i;
}

QAccessibleInterface* celda(QAbstractItemView* vista, int fila)
{
    QAccessibleInterface* t = tabla(vista);
    if (!t || fila < 0 || fila >= t->childCount())
        return nullptr;
    return t->child(fila);
}

} // namespace

QStringList textosFilas(QAbstractItemView* vista, QAccessible::Text tipo)
{
    QStringList out;
    QAccessibleInterface* t = tabla(vista);
    if (!t)
        return out;
    const int n = t->childCount();
    for (int f = 0; f < n; ++f)
        if (QAccessibleInterface* c = t->child(f))
            out << c->text(tipo);
    return out;
}

QString textoFila(QAbstractItemView* vista, int fila, QAccessible::Text tipo)
{
    QAccessibleInterface* c = celda(vista, fila);
    return c ? c->text(tipo) : QString();
}

QAccessible::State estadoFila(QAbstractItemView* vista, int fila)
{
    QAccessibleInterface* c = celda(vista, fila);
    return c ? c->state() : QAccessible::State();
}

int buscarFila(QAbstractItemView* vista, const QString& texto)
{
    const QStringList nombres = textosFilas(vista);
    for (int f = 0; f < nombres.size(); ++f)
        if (nombres.at(f) == texto || nombres.at(f).split(QStringLiteral(", ")).contains(texto))
            return f;
    return -1;
}

QRect rectFila(QAbstractItemView* vista, int fila)
{
    if (!vista || !vista->model() || fila < 0 || fila >= vista->model()->rowCount(vista->rootIndex()))
        return {};
    const QModelIndex i = vista->model()->index(fila, 0, vista->rootIndex());
    vista->scrollTo(i);
    return vista->visualRect(i);
}

bool pulsarFila(QAbstractItemView* vista, int fila)
{
    const QRect r = rectFila(vista, fila);
    if (r.isEmpty())
        return false;
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, r.center());
    return true;
}

bool pulsarFila(QAbstractItemView* vista, const QString& texto) { return pulsarFila(vista, buscarFila(vista, texto)); }

bool accionFila(QAbstractItemView* vista, int fila, const QString& accion)
{
    QAccessibleInterface* c = celda(vista, fila);
    QAccessibleActionInterface* a = c ? c->actionInterface() : nullptr;
    if (!a || !a->actionNames().contains(accion))
        return false;
    a->doAction(accion);
    return true;
}

int cantidadFilas(const QWidget* lista) { return static_cast<int>(filasReordenables(lista).size()); }

QList<QWidget*> filasReordenables(const QWidget* lista)
{
    QList<QWidget*> out;
    if (!lista)
        return out;
    // A removed row is hidden at once and deleted later.
    for (QWidget* m : lista->findChildren<QWidget*>(QStringLiteral("manijaArrastre"))) {
        if (!m->isVisibleTo(lista))
            continue;
        QWidget* fila = m;
        while (fila && fila->parentWidget() != lista)
            fila = fila->parentWidget();
        if (fila)
            out << fila;
    }
    std::stable_sort(out.begin(), out.end(), [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    return out;
}

QWidget* filaReordenable(const QWidget* lista, int fila) { return filasReordenables(lista).value(fila); }

QWidget* manijaFila(const QWidget* lista, int fila)
{
    const QWidget* f = filaReordenable(lista, fila);
    return f ? f->findChild<QWidget*>(QStringLiteral("manijaArrastre")) : nullptr;
}

QList<EtapaMostrada> planMostrado(const QWidget* lista)
{
    QList<EtapaMostrada> out;
    const QRegularExpression prefijo(QStringLiteral("^filaEtapa_"));
    for (const QWidget* fila : filasReordenables(lista)) {
        EtapaMostrada e;
        if (const QList<QWidget*> etapa = fila->findChildren<QWidget*>(prefijo); !etapa.isEmpty())
            e.id = etapa.first()->objectName().mid(QStringLiteral("filaEtapa_").size());
        // A label, or a text elided to its width (the whole text is what it reads out).
        if (const auto* d = fila->findChild<QLabel*>(QStringLiteral("descripcion")))
            e.descripcion = d->text();
        else if (const auto* r = fila->findChild<ui::kit::TextoRecortado*>(QStringLiteral("descripcion")))
            e.descripcion = r->texto();
        // A text that does not read as a date gives an invalid one, which matches no day.
        if (const auto* f = fila->findChild<QLabel*>(QStringLiteral("fechaProgramada")))
            e.fecha = QLocale(QLocale::Spanish, QLocale::Spain).toDate(f->text(), QStringLiteral("dd MMMM yyyy"));
        out << e;
    }
    return out;
}

QWidget* panelOpciones(const QWidget* campo)
{
    const QWidget* ventana = campo ? campo->window() : nullptr;
    if (!ventana)
        return nullptr;
    // Each picker of the window keeps its own panel; only the open one shows.
    for (QWidget* p : ventana->findChildren<QWidget*>(QStringLiteral("listaOpciones"), Qt::FindDirectChildrenOnly))
        if (p->isVisible())
            return p;
    return nullptr;
}

QListView* vistaOpciones(const QWidget* campo)
{
    QWidget* p = panelOpciones(campo);
    return p ? p->findChild<QListView*>() : nullptr;
}

QStringList textosOpciones(const QWidget* campo)
{
    QStringList out;
    const QListView* v = vistaOpciones(campo);
    if (!v || !v->model())
        return out;
    for (int r = 0; r < v->model()->rowCount(); ++r)
        out << v->model()->index(r, 0).data().toString();
    return out;
}

int opcionResaltada(const QWidget* campo)
{
    // The highlighted entry is the one the list reports selected, as it paints it.
    QListView* v = vistaOpciones(campo);
    QAccessibleInterface* lista = v ? tabla(v) : nullptr;
    for (int r = 0; lista && r < lista->childCount(); ++r)
        if (QAccessibleInterface* fila = lista->child(r); fila && fila->state().selected)
            return r;
    return -1;
}
