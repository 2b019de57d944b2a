#pragma once
// "Etapas de producción": the active or inactive production stages in a list the user reorders by
// dragging, "Guardar orden" to keep the shown order, and the form that registers a stage.
#include "models/etapa_lista_model.h"
#include "ui/listas/lista_reordenable.h"
#include "ui/listas/pantalla_maestra.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>

class GestionEtapasScreen : public ui::PantallaMaestraDe<Etapa> {
    Q_OBJECT
public:
    explicit GestionEtapasScreen(QWidget* parent = nullptr);

private:
    // A finished drag (newIndex counted before the stage was taken out).
    void _onReorder(int oldIndex, int newIndex);
    static Config _configuracion(GestionEtapasScreen* s);
    void _mostrar();
    QWidget* _buildGridContent(bool ancho);
    QWidget* _buildGuardar(bool ancho);
    QCoro::Task<void> _guardarOrden();
    QWidget* _buildRowEtapa(const Etapa& etapa, int index);
    QWidget* _buildRowEtapaMobile(const Etapa& etapa, int index);
    void _redibujarFilas();
    void _actualizarGuardar();

    bool _ordenModificado = false;
    bool _isSaving = false;
    // Counts moves and loads: a save unmarks the order only when none came after it was sent.
    int cambios_ = 0;

    bool listaAncha_ = true;
    QPointer<ui::ListaReordenable> lista_;
    QPointer<QWidget> guardar_;
};
