/*
 * Implements the untyped part of the list-screen template. The constructor sets the objectName and
 * lower-cases the console names. _montar fills the screen with the view and sends the view's
 * agregar signal to _agregar. _agregar opens one create form at a time and, once it closes,
 * reloads by the Recarga rule; failures go to the console.
 */
#include "ui/listas/pantalla_maestra.h"

#include "net/consola.h"
#include "ui/formularios/formulario.h"

#include <QVBoxLayout>

namespace ui {

PantallaMaestra::PantallaMaestra(const MaestroDetalle::Config& config, QWidget* parent)
    : QWidget(parent), nuevo_(config.textoAgregar.toLower()), registros_(config.nombre.toLower())
{
    setObjectName(QStringLiteral("gestion") + config.nombre + QStringLiteral("Screen"));
}

void PantallaMaestra::_montar(VistaListado* vista, Formulario formulario, std::function<void()> recargar)
{
    formulario_ = std::move(formulario);
    recargar_ = std::move(recargar);
    vista_ = vista;
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(vista_);
    connect(vista_, &VistaListado::agregar, this, [this] { _agregar(); });
}

void PantallaMaestra::_avisarFallo(const std::exception& e) const
{
    net::consola(QStringLiteral("Error cargando ") + registros_ + QStringLiteral(": ") + QString::fromUtf8(e.what()));
}

QCoro::Task<void> PantallaMaestra::_agregar()
{
    // One form at a time.
    if (abriendo_)
        co_return;
    QPointer self(this);
    abriendo_ = true;
    try {
        const int umbral = vista_->umbral();
        const bool dialogo = formularioComoDialogo(this, umbral);
        OpcionesFormulario op;
        op.dialogo.anchoDialogo = formulario_.anchoDialogo;
        auto abierto = abrirFormulario(this, formulario_.crear(), umbral, op);
        const ResultadoRuta r = co_await std::move(abierto);
        // The screen may have been destroyed while the form was open; then no member may be
        // touched.
        if (!self)
            co_return;
        abriendo_ = false;
        // A closed form counts as a registration only if it returned a value that converts to
        // true.
        const bool registro = r && r->toBool();
        switch (formulario_.recarga) {
        case Recarga::Siempre: recargar_(); break;
        case Recarga::TrasRegistro:
            if (registro)
                recargar_();
            break;
        case Recarga::TrasRegistroEnDialogo:
            // Outside a dialog (the narrow sheet or page) this always reloads; in a dialog, only
            // after a registration.
            if (!dialogo || registro)
                recargar_();
            break;
        }
    } catch (const std::exception& e) {
        // The flag is reset only if the screen still exists, so a later tap can open the form
        // again.
        if (self)
            abriendo_ = false;
        net::consola(QStringLiteral("Error abriendo ") + nuevo_ + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
}

} // namespace ui
