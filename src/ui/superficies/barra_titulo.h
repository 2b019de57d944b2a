#pragma once
// The title bar of a narrow page: an optional back arrow that closes the page's route, the title
// (at the start or centred) and actions at the end.
//   auto* barra = new ui::BarraTitulo(QStringLiteral("Mi Perfil"), {.centrado = true});
//   barra->setVolver(ui::abiertaComoPagina(this));
//   barra->agregarAccion(botonGuardar);
#include "ui/tema/tema.h"

#include <QList>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QLabel;

namespace ui {

// Whether w is the widget of its navigator's top route with another route under it: a screen
// pushed as a page of its own (not one embedded in another screen). Read it while that route is
// the top one (a show event of the screen).
bool abiertaComoPagina(const QWidget* w);

struct AspectoBarra {
    QRgb fondo = tema::blanco;
    QRgb tinta = tema::textoPrincipal; // title and back arrow
    int pixeles = 18;
    bool centrado = false;
    int alto = 56;
};

class BarraTitulo : public QWidget {
    Q_OBJECT
public:
    using Aspecto = AspectoBarra;

    explicit BarraTitulo(const QString& titulo, Aspecto aspecto = {}, QWidget* parent = nullptr);

    QLabel* titulo() const { return titulo_; }
    // Shows or hides the back arrow ("Volver"), which pops the route that holds the bar.
    void setVolver(bool volver);
    QAbstractButton* botonVolver() const;
    // Appends an action at the end (the bar takes ownership); hiding or showing it re-lays the bar.
    void agregarAccion(QWidget* accion);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void _colocar();

    Aspecto aspecto_;
    QAbstractButton* volver_;
    QLabel* titulo_;
    QList<QWidget*> acciones_;
};

} // namespace ui
