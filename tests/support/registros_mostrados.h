#pragma once
// The records a list view shows, read through the view: its rows, in its order (after any filter
// proxy), followed down to the records of the list model underneath.
#include "ui/listas/lista_maestra.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QList>

template <typename T> QList<T> registrosMostrados(const QAbstractItemView* vista)
{
    QList<T> out;
    const QAbstractItemModel* modelo = vista ? vista->model() : nullptr;
    if (!modelo)
        return out;
    for (int r = 0; r < modelo->rowCount(); ++r) {
        QModelIndex i = modelo->index(r, 0);
        while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(i.model()))
            i = proxy->mapToSource(i);
        if (const auto* filas = dynamic_cast<const ui::ModeloLista<T>*>(i.model()))
            out << filas->fila(i.row());
    }
    return out;
}
