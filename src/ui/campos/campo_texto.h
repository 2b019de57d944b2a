#pragma once
// The one text field of the kit: a filled, rounded box with an optional leading icon, the text,
// and (password mode) an eye button at its end; the outline turns brand-coloured on focus and red
// with an error, and the error text shows under the box. Two looks:
//   - AspectoCampo::encima(): the caption above the box (forms: sign-up, settings, people);
//   - AspectoCampo::dentro(): a taller box, the caption (if any) inside it above the text (login).
//   auto* doc = new ui::CampoTexto(QStringLiteral("Nro. Documento"), QStringLiteral("credit_card"));
//   doc->setPista(QStringLiteral("12345678"));
//   doc->setLongitudMaxima(20);
//   doc->setError(QStringLiteral("Campo requerido"));   // setError({}) clears it
//   auto* clave = new ui::CampoTexto(QStringLiteral("Contraseña"), QStringLiteral("lock_outline"));
//   clave->setContrasena(true);   // "•" for each character, the eye at the end
// The field's accessible name is its caption, or its hint when it has no caption. The eye is
// reachable by Tab, toggles with a click, Space or Enter, and is named "Mostrar contraseña" /
// "Ocultar contraseña" after what it does.
#include "ui/tema/tema.h"

#include <QLineEdit>
#include <QMargins>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;

namespace ui {

namespace kit {
class BotonGlifo;
}

struct AspectoCampo {
    bool etiquetaEncima = true;
    // Caption.
    int pixelesEtiqueta = 12;
    int pesoEtiqueta = QFont::Bold;
    QRgb colorEtiqueta = tema::textoSecundario;
    bool etiquetaSigueFoco = false; // brand with focus, red with an error
    int separacionEtiqueta = 6;     // caption above: between the caption and the box
    // Box.
    int radio = 12;
    int alto = 0; // 0: as tall as the padding and the text make it
    QMargins relleno{16, 14, 16, 14};
    int margenDerechoOjo = 8; // right padding while the eye is shown
    int separacion = 12;
    QRgb fondo = tema::rellenoCampo;
    QRgb fondoSoloLectura = tema::rellenoCampo; // read-only without a picker (a computed value)
    QRgb borde = tema::gris200;
    double grosorFoco = 1.5;
    // Text.
    int pixelesTexto = 13;
    int pesoTexto = QFont::Medium;
    QRgb colorPista = tema::gris400;
    QRgb colorTexto = 0; // 0: the palette's text colour
    // Leading icon.
    int tamIcono = 18;
    QRgb colorIcono = tema::gris400;
    bool iconoSigueFoco = false;
    // Eye.
    int tamOjo = 18;
    QRgb colorOjo = tema::gris400;
    QString iconoOjoOculto = QStringLiteral("visibility");      // shown while the text is hidden
    QString iconoOjoVisible = QStringLiteral("visibility_off"); // shown while the text is shown
    // Error line.
    QRgb colorError = tema::rojoError;
    int separacionError = 6;

    // The caption above the box (the sign-up form's fields).
    static AspectoCampo encima();
    // The login's box: 52 high, icon and outline brand-coloured with focus.
    static AspectoCampo dentro();
};

class CampoTexto : public QWidget {
    Q_OBJECT
public:
    explicit CampoTexto(const QString& etiqueta, const QString& icono = {}, QWidget* parent = nullptr);
    CampoTexto(const QString& etiqueta, const QString& icono, const AspectoCampo& aspecto, QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return edit_; }
    QString texto() const { return edit_->text(); }
    void setTexto(const QString& texto) { edit_->setText(texto); }
    QString etiqueta() const;
    void setEtiqueta(const QString& etiqueta);
    QString pista() const { return edit_->placeholderText(); }
    void setPista(const QString& pista);
    void setIcono(const QString& icono);
    void setLongitudMaxima(int longitud) { edit_->setMaxLength(longitud); }
    // An empty text clears the error.
    void setError(const QString& error);
    QString error() const { return error_; }
    bool tieneError() const { return !error_.isEmpty(); }
    // Hidden text with the eye at the end; the eye flips it.
    void setContrasena(bool contrasena);
    // Says which password the eye shows where a form has two ("de confirmación"): added to its name.
    void setCualOjo(const QString& cual);
    bool contrasenaOculta() const { return edit_->echoMode() == QLineEdit::Password; }
    // The eye (nullptr before password mode was asked for).
    QToolButton* botonOjo() const;
    QLabel* etiquetaError() const { return errorEtiqueta_; }
    void setSoloLectura(bool soloLectura);
    // A read-only field that opens a picker: a click on the box, Enter or Space call it. The
    // choice it shows ends with an ellipsis where it is longer than the field.
    void setAlPulsar(std::function<void()> alPulsar);
    const AspectoCampo& aspecto() const { return aspecto_; }

signals:
    void textoCambiado(const QString& texto);
    void enviado();

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void _actualizarAspecto();
    void _actualizarNombre();
    void _alternarOjo();
    void _pintarEleccion();
    QRect _caja() const;

    AspectoCampo aspecto_;
    QLabel* etiqueta_;
    QWidget* cajaContenido_;
    QLabel* icono_;
    QLineEdit* edit_;
    kit::BotonGlifo* ojo_ = nullptr;
    QLabel* errorEtiqueta_;
    QString cualOjo_;
    QString nombreIcono_;
    QString error_;
    std::function<void()> alPulsar_;
    bool enfocado_ = false;
};

} // namespace ui
