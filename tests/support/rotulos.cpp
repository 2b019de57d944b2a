/*
 * Walks the accessibility tree from a widget and reports label relations and name/text mismatches
 * as strings. paresRotulados builds the "caption=value" strings that valorRotulado searches by
 * prefix. nombresDistintosDelTexto compares each element's accessible name with what its QLabel or
 * TextoRecortado shows.
 */
#include "rotulos.h"

#include "ui/textos/texto_recortado.h"

#include <QAccessible>
#include <QLabel>
#include <QWidget>
#include <functional>
#include <optional>

namespace {

void recorrer(QAccessibleInterface* i, const std::function<void(QAccessibleInterface*)>& f)
{
    // An invisible element cuts off its whole subtree: its children are never visited, even when
    // they are not marked invisible themselves.
    if (!i || i->state().invisible)
        return;
    f(i);
    for (int k = 0; k < i->childCount(); ++k)
        recorrer(i->child(k), f);
}

// What the element shows, for the kinds of value the views use.
std::optional<QString> textoMostrado(QObject* o)
{
    if (auto* l = qobject_cast<QLabel*>(o))
        return l->text();
    if (auto* t = qobject_cast<ui::kit::TextoRecortado*>(o))
        return t->texto();
    return std::nullopt;
}

} // namespace

QStringList paresRotulados(QWidget* raiz)
{
    QStringList out;
    recorrer(QAccessible::queryAccessibleInterface(raiz), [&out](QAccessibleInterface* i) {
        // The first member of each relation is the labelling element. An element labelled by
        // several captions yields one pair per caption.
        for (const auto& r : i->relations(QAccessible::Label))
            out << r.first->text(QAccessible::Name) + QLatin1Char('=') + i->text(QAccessible::Name);
    });
    return out;
}

QString valorRotulado(QWidget* raiz, const QString& caption)
{
    const QString prefijo = caption + QLatin1Char('=');
    // Matching on the caption plus '=' keeps "Talla" from matching "Tallas=M". The first matching
    // pair in tree order wins.
    for (const QString& p : paresRotulados(raiz))
        if (p.startsWith(prefijo))
            return p.mid(prefijo.size());
    return QStringLiteral("<ninguno>");
}

QStringList nombresDistintosDelTexto(QWidget* raiz)
{
    QStringList out;
    recorrer(QAccessible::queryAccessibleInterface(raiz), [&out](QAccessibleInterface* i) {
        const std::optional<QString> t = textoMostrado(i->object());
        // Elements of other kinds give nullopt and are never compared. An empty shown text still
        // counts and is compared with the name.
        if (t && i->text(QAccessible::Name) != *t)
            out << i->text(QAccessible::Name) + QStringLiteral("≠") + *t;
    });
    return out;
}
