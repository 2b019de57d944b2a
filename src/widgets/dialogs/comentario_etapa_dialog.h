#pragma once
// The comment of a production stage: a form card with a multi-line field limited to 200 characters
// and a counter. "Guardar" closes it with the trimmed text (a blank text keeps it open);
// "Cancelar" or a tap outside closes it with nothing.
#include "ui/formularios/formulario_kit.h"

#include <QString>
#include <optional>

class QLabel;
class QPlainTextEdit;

class ComentarioEtapaDialog : public ui::form::MarcoFormulario {
    Q_OBJECT
public:
    static constexpr int kLimite = 200;
    static constexpr int kAnchoTarjeta = 420;

    explicit ComentarioEtapaDialog(std::optional<QString> comentarioActual, QWidget* parent = nullptr);

private:
    void _guardar();

    QPlainTextEdit* campo_;
    QLabel* contador_;
};
