#pragma once
// What the list-screen template (PantallaMaestraDe) asks of the look it shows its records in: the
// master-detail (MaestroDetalle) or the catalogue's one list across the width (VistaCatalogo).
// The template runs the loads; the look shows the spinner, the rows and the tabs, and tells a tab
// switch and a press on its create action.
#include <QWidget>
#include <functional>

namespace ui {

class VistaListado : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual int tab() const = 0;
    // The width from which the create form shows as a dialog.
    virtual int umbral() const = 0;
    // A load: the spinner until llenar (for the latest load only).
    virtual int empezarCarga(bool mostrarCargando = true) = 0;
    virtual bool vigente(int generacion) const = 0;
    virtual bool llenar(int generacion, const std::function<void()>& cambiar) = 0;
    // Replaces the rows at once, outside a load (a local filter); nothing while a load runs.
    virtual void reemplazar(const std::function<void()>& cambiar) = 0;

signals:
    // After a switch: the selection and the search are already cleared (as the look's config says).
    void tabCambiada(int tab);
    void agregar();
};

} // namespace ui
