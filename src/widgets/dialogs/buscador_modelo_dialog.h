#pragma once
// The model finder of the new-production form: a search field over the models it was given
// (by name or code, in any letter case) and one row per shown model. A tap on a row closes it
// with that model; a tap outside or Esc closes it with nothing.
#include "models/modelo_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>
#include <optional>

namespace ui {
class ListaMaestra;
template <typename T> class ModeloLista;
} // namespace ui

class BuscadorModeloDialog : public QWidget {
    Q_OBJECT
public:
    explicit BuscadorModeloDialog(QList<Modelo> modelos, QWidget* parent = nullptr);

    // Opens a fresh finder over modelos in contexto's navigator and waits for it.
    static QCoro::Task<std::optional<Modelo>> abrir(QWidget* contexto, QList<Modelo> modelos);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    void _elegir(int fila);

    ui::ModeloLista<Modelo>* modelos_;
    ui::ListaMaestra* lista_ = nullptr;
};
