#pragma once
// The filled text field: a caption above the text inside a filled box, an optional leading icon,
// an outline that turns brand-coloured (2 px) on focus and red with an error, and the error text
// under the box.
//   auto* doc = new ui::CampoTexto(QStringLiteral("Usuario"), QStringLiteral("person"), this);
//   doc->lineEdit()->setMaxLength(12);
//   doc->setError(QStringLiteral("Ingrese su usuario"));   // setError({}) clears it
//   auto* clave = new ui::CampoTexto(QStringLiteral("Contraseña"), QStringLiteral("lock"));
//   clave->setContrasena(true);   // hidden text with a show/hide button at the end
// The field's accessible name is its caption.
#include <QLineEdit>
#include <QString>
#include <QWidget>

class QLabel;
class QToolButton;

namespace ui {

class CampoTexto : public QWidget {
    Q_OBJECT
public:
    explicit CampoTexto(const QString& etiqueta, const QString& icono = {}, QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return edit_; }
    QString texto() const { return edit_->text(); }
    void setTexto(const QString& texto) { edit_->setText(texto); }
    QString etiqueta() const;
    void setEtiqueta(const QString& etiqueta);
    void setPista(const QString& pista) { edit_->setPlaceholderText(pista); }
    void setIcono(const QString& icono);
    // An empty text clears the error.
    void setError(const QString& error);
    QString error() const { return error_; }
    bool tieneError() const { return !error_.isEmpty(); }
    // Hidden text with a visibility toggle ("Mostrar contraseña" / "Ocultar contraseña").
    void setContrasena(bool contrasena);
    void setSoloLectura(bool soloLectura);

signals:
    void textoCambiado(const QString& texto);
    void enviado();

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void _actualizarAspecto();
    QRect _caja() const;

    QLabel* etiqueta_;
    QLabel* icono_;
    QLineEdit* edit_;
    QToolButton* ojo_ = nullptr;
    QLabel* errorEtiqueta_;
    QWidget* cajaContenido_;
    QString nombreIcono_;
    QString error_;
    bool enfocado_ = false;
};

} // namespace ui
