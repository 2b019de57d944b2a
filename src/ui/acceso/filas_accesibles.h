#pragma once
// A list view's rows as assistive technology reads and works them: the view is a List whose
// children are its rows in view order (ListItem, named by Qt::AccessibleTextRole, else the
// displayed text; described by Qt::AccessibleDescriptionRole), each offering the actions its owner
// gives: press (what a click does), toggle (the row's own action) and showMenu (its menu).
//
//   new ui::FilasAccesibles(vista, [this](const QModelIndex& i) { _elegir(i.row()); });
//
// Indexes are the view's own (after any proxy), in column 0. The object lives as the view's child.
#include <QModelIndex>
#include <QObject>
#include <functional>

class QAbstractItemView;

namespace ui {

class FilasAccesibles : public QObject {
    Q_OBJECT
public:
    struct Acciones {
        std::function<void(const QModelIndex& fila)> pulsar;
        // The row's own action, offered where puedeAlternar says so (unset: every row).
        std::function<void(const QModelIndex& fila)> alternar;
        std::function<bool(const QModelIndex& fila)> puedeAlternar;
        // The row's menu, offered where conMenu says so (unset: every row).
        std::function<void(const QModelIndex& fila)> menu;
        std::function<bool(const QModelIndex& fila)> conMenu;
        // The row shown as chosen; unset: the view's selection.
        std::function<bool(const QModelIndex& fila)> seleccionada;
    };

    FilasAccesibles(QAbstractItemView* vista, Acciones acciones);
    // Rows whose only action is the press.
    FilasAccesibles(QAbstractItemView* vista, std::function<void(const QModelIndex& fila)> pulsar);

    const Acciones& acciones() const { return acciones_; }
    // The rows' actions of that view, or nullptr when it has none.
    static FilasAccesibles* de(const QObject* vista);

private:
    Acciones acciones_;
};

} // namespace ui
