#pragma once
// The frame and pieces of the read-only account views (the user's profile, the business): a
// white page that lays itself out by the window width (700), with, narrow, a top bar holding the
// centred title (and a back arrow when the view was pushed as a page); then the scrolling
// content: a head row (a tinted circle, the main name on up to two lines and a chip), section
// titles and framed cards of labelled rows. Every text from the back end is plain text.
//   class PerfilScreen : public ui::VistaCuenta {
//       QWidget* _contenido(bool ancho) override;   // built afresh at each build
//   };
#include "ui/tema/tema.h"

#include <QAbstractButton>
#include <QList>
#include <QMargins>
#include <QString>
#include <QWidget>

class QLabel;

namespace ui {

class BarraTitulo;
namespace kit {
class VigiaAncho;
}

class VistaCuenta : public QWidget {
    Q_OBJECT
public:
    static constexpr int kUmbral = 700;
    bool disposicionAncha() const { return ancho_; }

    // The head row. circulo: the circle's content (see letraCirculo, iconoCirculo).
    static QWidget* cabecera(QWidget* circulo, const QString& nombre, const QString& chip, QRgb tintaChip,
                             QRgb fondoChip, bool ancho);
    // A circle, 70 across (narrow) or 100 (wide), holding a letter or an icon in the brand colour.
    static QWidget* letraCirculo(const QString& letra, bool ancho);
    static QWidget* iconoCirculo(const QString& icono, int pixeles, bool ancho);
    static QLabel* tituloSeccion(const QString& titulo);
    // A framed card holding rows (it takes ownership).
    static QWidget* tarjeta(const QList<QWidget*>& filas);
    // A labelled value; the value's label is named nombreValor.
    static QWidget* fila(const QString& icono, const QString& etiqueta, const QString& valor,
                         const QString& nombreValor);
    // A row that reacts to a tap: icon, text and a forward arrow at the far end.
    static QAbstractButton* filaAccion(const QString& icono, const QString& texto);
    // The view's one centred message (no signed-in user, no business).
    static QWidget* mensaje(const QString& texto);

protected:
    VistaCuenta(const QString& tituloBarra, QWidget* parent = nullptr);
    // Builds the layout for the window's width (call at the end of the subclass's constructor).
    void _iniciar();
    // The scrolling content of a layout, read afresh from the signed-in user at each build.
    virtual QWidget* _contenido(bool ancho) = 0;
    // The content's padding.
    virtual QMargins _relleno(bool ancho) const;

    void showEvent(QShowEvent* e) override;

private:
    void build();
    void _revisarAncho();

    QString tituloBarra_;
    bool ancho_ = true;
    bool puedeVolver_ = false;
    bool volverLeido_ = false;
    kit::VigiaAncho* vigia_ = nullptr;
    QWidget* cuerpo_ = nullptr;
    BarraTitulo* barra_ = nullptr;
};

} // namespace ui
