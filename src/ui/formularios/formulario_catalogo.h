#pragma once
// The pattern of the one-field create forms of the simple catalogues (garment type, size, colour,
// stage), in the form frame. From 700 wide a card with a close button, "Cancelar" and the save
// button; below, a bottom sheet's body with a drag handle and one full-width save button. Save
// (the button or Enter) sends the trimmed text through the subclass's register call; a refusal
// shows its message and keeps the form open, a success closes it with true and shows the
// success text.
//   class NuevaTallaSheet : public ui::FormularioCatalogo {
//       QCoro::Task<servicios::Respuesta> _registrar(QString d) override
//       { return TallasService::instance().registrarTalla(d); }
//   };
#include "services/resultado.h"
#include "ui/formularios/formulario_kit.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QLabel;

namespace ui {

class BotonPrimario;
class CampoTexto;

class FormularioCatalogo : public form::MarcoFormulario {
    Q_OBJECT
public:
    static constexpr int kUmbral = 700;

    struct Config {
        QString nombre; // objectName
        QString titulo;
        QString etiqueta; // the caption above the field
        QString pista;
        QString icono;
        int maximo = 50;
        bool mayusculas = false;  // asks an on-screen keyboard for capitals (the text stays as typed)
        bool campoGrande = false; // 24 px bold, spaced and centred, in a taller box
        QString etiquetaGuardar;
        bool cerrarEnCirculo = true; // the wide close icon in a light grey circle
        QString textoVacio;          // info toast on an empty field
        QString textoError;          // under the field
        QString textoExito;          // success toast
    };

    const Config& config() const { return config_; }
    CampoTexto* campo() const { return campo_; }

protected:
    FormularioCatalogo(Config config, QWidget* parent = nullptr);
    // The register call of the catalogue, given the trimmed text.
    virtual QCoro::Task<servicios::Respuesta> _registrar(QString descripcion) = 0;

private:
    QCoro::Task<void> _guardar();
    void _aplicarDisposicion();

    Config config_;
    bool isSaving_ = false;
    QWidget* asa_ = nullptr;
    QLabel* titulo_ = nullptr;
    QAbstractButton* cerrar_ = nullptr;
    CampoTexto* campo_ = nullptr;
    QAbstractButton* cancelar_ = nullptr;
    BotonPrimario* guardar_ = nullptr;
    QWidget* empuje_ = nullptr;
};

} // namespace ui
