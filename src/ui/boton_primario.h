#pragma once
// The primary button: brand fill, white bold text, 48 high. While cargando it shows a white
// spinner in place of its text and takes no clicks.
//   auto* b = new ui::BotonPrimario(QStringLiteral("Guardar"), this);
//   connect(b, &QPushButton::clicked, this, [this] { _guardar(); });
//   b->setCargando(true);  ...  b->setCargando(false);
#include <QPushButton>

namespace ui {

class Spinner;

class BotonPrimario : public QPushButton {
    Q_OBJECT
public:
    explicit BotonPrimario(const QString& texto, QWidget* parent = nullptr);
    void setCargando(bool cargando);
    bool cargando() const { return cargando_; }
    // Fill colour (the brand colour unless set).
    void setColorFondo(const QColor& color);
    // Corner radius (12 unless set).
    void setRadio(int radio);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent*) override;

private:
    Spinner* spinner_;
    QColor fondo_;
    int radio_ = 12;
    bool cargando_ = false;
    bool habilitadoAntes_ = true;
};

} // namespace ui
