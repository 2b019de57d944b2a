#pragma once
// The colour-by-size quantity editor: one card per colour group of an EditorColorTallaModelo,
// each with its colour field, subtotal and wrapping size-and-quantity cells. What the user may
// change is set per document by EditorColorTallaConfig; the widgets of each group and cell are
// kept across redraws, so texts, caret and focus survive every change of the model.
#include "ui/campos/editor_color_talla_modelo.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace ui {

struct EditorColorTallaConfig {
    enum class Linea { Nunca, SoloAncho, Siempre };

    bool colorEditable = true;
    bool tallaEditable = true;
    bool cantidadEditable = true;
    bool quitarGrupo = true;
    bool quitarCelda = true;
    bool agregarCelda = true;
    // Whether a save marks a group without a colour (the dispatch only refuses it).
    bool marcarGrupos = true;
    // The thin line before the remove-card button.
    Linea lineaAntesDeQuitar = Linea::SoloAncho;
    QString iconoCabecera = QStringLiteral("palette");
    QString pistaColor = QStringLiteral("Seleccionar Color");
    // Wide layout: the colour field 250 wide, or sharing the free width with a blank half.
    bool colorMitadDelAncho = false;
    int anchoCelda = 100;
    int anchoCeldaAngosta = 110;
    int separacionTarjetas = 16;
    // Delay before the focus moves to the quantity after a size pick.
    int retardoFocoMs = 50;

    static EditorColorTallaConfig pedido();
    static EditorColorTallaConfig corte();
    static EditorColorTallaConfig despacho();
    // The movement form: prefilled (colour and size locked, no add tile) or free with pickers;
    // cells 100 wide in both layouts, cards 24 apart, the colour field beside a blank half.
    static EditorColorTallaConfig movimiento(bool prellenado);
};

class EditorColorTalla : public QWidget {
    Q_OBJECT
public:
    EditorColorTalla(EditorColorTallaModelo* modelo, EditorColorTallaConfig config, bool angosto,
                     QWidget* parent = nullptr);
    ~EditorColorTalla() override;

    EditorColorTallaModelo* modelo() const { return modelo_; }
    const EditorColorTallaConfig& config() const { return config_; }
    bool angosto() const { return angosto_; }
    // The card of the group at position g (nullptr when there is none).
    QWidget* tarjeta(int g) const;

private:
    void sincronizar();

    class Tarjeta;
    class Celda;
    EditorColorTallaModelo* modelo_;
    EditorColorTallaConfig config_;
    bool angosto_;
    QVBoxLayout* capa_;
    QHash<quint64, QPointer<Tarjeta>> tarjetas_;
    QList<quint64> orden_;
};

} // namespace ui
