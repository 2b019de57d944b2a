#pragma once
// The pieces the create forms share: the caption above a field, the filled field look, digits-only
// input, a closed-choice picker, the one close button, and the frame that draws a form as a card (wide)
// or as content on the navigator's sheet surface (narrow) by the form's own width rule.
//   auto* marco = new ui::form::MarcoFormulario(700, 750, this);   // threshold, card's max height
//   marco->raiz()->addWidget(...);
//   auto* nombre = ui::form::campo(QStringLiteral("Nombre *"), QStringLiteral("Nombre"),
//                                  QStringLiteral("person_outline"), 200, QStringLiteral("Nombre"));
#include "ui/campos/campo_texto.h"
#include "ui/tema/tema.h"

#include <QColor>
#include <QList>
#include <QScrollArea>
#include <QString>
#include <QWidget>
#include <optional>
#include <utility>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;

namespace ui {
class BotonPrimario;
class CampoSeleccion;
class Spinner;
namespace kit {
class BotonGlifo;
class VigiaAncho;
} // namespace kit
} // namespace ui

namespace ui::form {

// The caption above a field: bold, small, 54 % black, slightly indented.
QLabel* etiquetaCampo(const QString& texto, QWidget* parent = nullptr);

// The field look: filled 0xFFF6F6F8, radius 10, a light grey outline, brand 1.5 while focused,
// red accent with its error text under it, grey hint and icon.
AspectoCampo aspectoCampo();

// A text field in that look under a caption; the line edit is named "campo" + nombre and the
// error label "error" + nombre. maximo cuts what is typed or pasted.
CampoTexto* campo(const QString& caption, const QString& pista, const QString& icono, int maximo, const QString& nombre,
                  const AspectoCampo& aspecto = aspectoCampo());

// A small grey icon at the end of a field's box.
void iconoFinal(CampoTexto* c, const QString& icono);

// The e-mail rule of the forms: an "@", a "." and the last "." after the first "@".
bool correoValido(const QString& correo);

// Drops every character that is not a digit, typed or pasted (after the length cut).
void soloDigitos(QLineEdit* edit);

// A closed choice in a 48-high field, the same picker as the forms' others (a spinner in its
// place while loading), red-edged with its error under it. Entries are (id, description) pairs.
class Desplegable : public QWidget {
    Q_OBJECT
public:
    explicit Desplegable(const QString& nombre, QWidget* parent = nullptr);
    void setCargando(bool cargando);
    void setOpciones(const QList<std::pair<QString, QString>>& opciones);
    void setActual(const std::optional<QString>& id);
    std::optional<QString> actual() const { return actual_; }
    void setError(const QString& error);
    QString error() const { return error_; }
    ui::CampoSeleccion* campo() const { return campo_; }
    QLabel* etiquetaError() const { return errorEtiqueta_; }

signals:
    void elegido(const QString& id);

private:
    ui::CampoSeleccion* campo_;
    QStackedLayout* pila_;
    QWidget* cargando_;
    QLabel* errorEtiqueta_;
    QList<std::pair<QString, QString>> opciones_;
    std::optional<QString> actual_;
    QString error_;
};

// The small grey drag handle (40 by 4) at the top of a sheet; a sheet's own list takes a lighter grey.
class Asa : public QWidget {
public:
    explicit Asa(QWidget* parent = nullptr, QRgb color = tema::asa);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QRgb color_;
};

// The look of a form's scroll area: no frame, no Tab stop, no horizontal bar, the card's ground
// showing through, and the rest of the height taken.
void ajustarDesplazable(QScrollArea* area);

// A scroll area as tall as its content; the frame caps the whole form instead.
class CuerpoDesplazable : public QScrollArea {
public:
    CuerpoDesplazable();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 80}; }
    // setWidget() turns the content's background on; the card's white must show through.
    void setContenido(QWidget* w);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

// The look of a close button. Without a side: a round hover layer in the cross's colour, the
// icon's box and no more, a Tab stop only. With one: a box of that side on fondo (rounded by
// radio, round at 0) that darkens under the pointer.
struct AspectoCerrar {
    QColor color;
    int pixeles = 20;
    int lado = 0;
    QColor fondo = Qt::transparent;
    double radio = 0;
};

// The "Cerrar" x of every form, dialog, sheet and toast (its tooltip and accessible name).
ui::kit::BotonGlifo* botonCerrar(const AspectoCerrar& aspecto, QWidget* parent = nullptr);
// A grey text button "Cancelar" that pops the form's route.
QPushButton* botonCancelar(QWidget* formulario, const QString& nombre);
// The same as a flat push button (14 medium, at least 96 by 44).
QPushButton* botonCancelarPlano(QWidget* formulario, const QString& nombre, QRgb color);

// The white frame of a form: wide (from the threshold, or a window that cannot be measured) a
// card, all corners rounded, with a soft shadow and a height cap; narrow, the full width and no
// paint of its own: it asks for the navigator's sheet surface under it, and its height is capped
// to a share of the window the form is shown in. The content goes into
// raiz(); anchoCambiado() is emitted whenever the window crosses the threshold.
class MarcoFormulario : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAnchoTarjeta = 500;

    // What sets one form's frame apart from another's; the defaults are the create forms'.
    struct Opciones {
        int umbral = 700;
        int anchoTarjeta = kAnchoTarjeta;
        // The look the form was built for (a form laid out once by the opener's rule), kept while
        // the window crosses the threshold; unset, the threshold decides. The height still
        // follows the window.
        std::optional<bool> anchoFijo;
        // Wide: the card's height cap; with fraccionAltoAncho the card is that share of the
        // window's height instead, whatever its content (the room around it comes on top).
        int altoMaximoAncho = QWIDGETSIZE_MAX;
        double fraccionAltoAncho = 0;
        // Wide: the card's height cap as a share of the window's height (0: altoMaximoAncho).
        double fraccionTopeAncho = 0;
        // Wide: room around the card, inside the frame, for a shadow the form paints there.
        QMargins holguraAncho{};
        // Narrow: the cap as a share of the window's height (0: the content's own height).
        double fraccionAltoEstrecho = 0.9;
        // Narrow: the sheet is as tall as that cap whatever its content.
        bool altoFijoEstrecho = false;
        // Narrow: shown as a page, with no sheet surface under it; the frame fills itself white
        // and asks for the window's height.
        bool paginaEstrecha = false;
        double radioTarjeta = 16;
        // The card's shadow; a blur of 0 draws none.
        double sombraDifuminado = 25;
        int sombraBajada = 10;
        int sombraAlfa = 38;
        // The content's margins: wide on every side; narrow at the sides and the bottom, and at
        // the top.
        int margenAncho = 32;
        int margenEstrecho = 24;
        int margenArribaEstrecho = 12;
        // The parts' looks.
        AspectoCerrar cerrar{QColor::fromRgba(tema::pizarra500), 18, 32, QColor::fromRgba(tema::gris100), 16};
        bool cancelarPlano = false;
        int anchoMinimoGuardar = 140;
    };

    MarcoFormulario(int umbral, int altoMaximoAncho, QWidget* parent = nullptr);
    MarcoFormulario(const Opciones& opciones, QWidget* parent = nullptr);

    bool esAncho() const { return ancho_; }
    QVBoxLayout* raiz() const { return raiz_; }

    // The standard parts, named by suffix ("Cliente": "tituloCliente", "cerrarCliente",
    // "cancelarCliente", "guardarCliente"). Narrow: the handle above the title, no close button,
    // no "Cancelar", the save button across the width (50 high); wide: the close button at the
    // title's end, "Cancelar" and the save button (44 high) at the right.
    struct Partes {
        QWidget* asa = nullptr;
        QLabel* titulo = nullptr;
        QLabel* subtitulo = nullptr;
        QToolButton* cerrar = nullptr;
        QPushButton* cancelar = nullptr;
        ui::BotonPrimario* guardar = nullptr;
    };
    // The parts go into w (the whole frame's content) rather than straight into raiz().
    void ponerEn(QWidget* w);
    void ponerCabecera(const QString& titulo, const QString& subtitulo, bool subtituloEstrecho, const QString& nombre);
    // The fields in a scrolling area that takes the rest of the height.
    CuerpoDesplazable* ponerCuerpo(QWidget* contenido);
    void ponerAcciones(const QString& guardarAncho, const QString& guardarEstrecho, const QString& nombre);
    const Partes& partes() const { return partes_; }
    // The buttons keep the wide look in the narrow one too ("Cancelar" beside a 44-high button).
    void setAccionesFijas(bool fijas)
    {
        accionesFijas_ = fijas;
        _aplicarAspecto();
    }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int ancho) const override;

signals:
    void anchoCambiado(bool ancho);

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    int _altoVentana() const;
    int _altoMaximo() const;
    void _aplicarAspecto();

    Opciones op_;
    Partes partes_;
    QString guardarAncho_, guardarEstrecho_;
    bool subtituloEstrecho_ = true;
    bool accionesFijas_ = false;
    QSpacerItem* empuje_ = nullptr;
    QVBoxLayout* destino_ = nullptr;
    bool ancho_ = true;
    ui::kit::VigiaAncho* vigia_ = nullptr;
    QVBoxLayout* raiz_ = nullptr;
};

} // namespace ui::form
